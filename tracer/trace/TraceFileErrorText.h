#pragma once
// What the viewer tells the user about a trace file it cannot write: the
// framework's file-exception cause as text.

// The text of a cause code (0 to 14), else "UNKNOWN CAUSE".
const char* TraceFileErrorCauseText(int cause);
