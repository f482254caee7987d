// Trace client: the side of the trace protocol that every emulator carries.
// Lines go to the trace viewer ("QuorvinTrace:WClass") as WM_COPYDATA with a
// TraceRecord, and are mirrored to the debugger output.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// Number of a trace source. Any 32-bit value may arrive from outside; the
// named ones are the sources this system knows.
using TraceSourceId = int32_t;

constexpr TraceSourceId TraceSourceNone = -1;
constexpr TraceSourceId TraceSourceViewer = 0;
constexpr TraceSourceId TraceSourceQelSock = 1;
constexpr TraceSourceId TraceSourceVudtlNet = 2;
constexpr TraceSourceId TraceSourceKrn5250 = 3;
constexpr TraceSourceId TraceSourceSessionServer = 4;
constexpr TraceSourceId TraceSourceDisplay = 5;
constexpr TraceSourceId TraceSourcePrinter = 6;
constexpr TraceSourceId TraceSourceKrn5250T = 7;
constexpr TraceSourceId TraceSourceMark = 8;
constexpr TraceSourceId TraceSourceVudDspt = 9;
constexpr TraceSourceId TraceSourceQelAppc = 10;
constexpr TraceSourceId TraceSourceQelSnas = 11;
constexpr TraceSourceId TraceSourceDdeServer = 12;
constexpr TraceSourceId TraceSourceDllServer = 13;
constexpr TraceSourceId TraceSourceShellExtension = 14;
constexpr TraceSourceId TraceSourceVudDsptL = 15;
constexpr TraceSourceId TraceSourceKrn5250L = 16;
constexpr TraceSourceId TraceSourceIbmTwinax = 17;
constexpr TraceSourceId TraceSourceVondraTwinax = 18;
constexpr TraceSourceId TraceSourceTagOnly = 19;

// Debugger-output prefix of a source ("KOLVAR TRACE: "), and the viewer's
// four-character tag ("DISP"). Unknown ids get "UNKNOWN TRACE: " and "UNKN".
const char* TraceSourcePrefix(TraceSourceId id);
const char* TraceSourceTag(TraceSourceId id);

// Commands of a TraceRecord.
constexpr int32_t TraceCommandLine = 1;
constexpr int32_t TraceCommandStart = 2;
constexpr int32_t TraceCommandStop = 3;
constexpr int32_t TraceCommandPing = 4;

// Destinations besides a single source id.
constexpr int32_t TraceDestinationAll = -1;
constexpr int32_t TraceDestinationViewer = 0;

// Option bits carried by a start command.
constexpr uint32_t TraceOptionTrace = 0x01;
constexpr uint32_t TraceOptionSystemDebug = 0x02;
constexpr uint32_t TraceOptionQelDumps = 0x04;
constexpr uint32_t TraceOptionDebugStrings = 0x08;
constexpr uint32_t TraceOptionAsciiConvert = 0x10;
// Applied when a viewer is already running at start-up.
constexpr uint32_t TraceDefaultOptions =
    TraceOptionTrace | TraceOptionQelDumps | TraceOptionDebugStrings;

// COPYDATASTRUCT.dwData of a trace record.
constexpr ULONG_PTR TraceCopyDataKind = 1;
constexpr size_t TraceTextSize = 256;

// A hung viewer must not freeze the sender: each line waits at most this long.
constexpr UINT TraceSendTimeoutMs = 5000;

extern const char TraceViewerClass[];   // "QuorvinTrace:WClass"
extern const char DisplayClientClass[]; // "QuorvinClient:WClass"

#pragma pack(push, 1)
struct TraceRecord
{
    int32_t Command;
    int32_t Destination;
    int32_t Origin;
    uint32_t Options;
    // Not terminated when the line fills it: read it with TraceRecordText.
    char Text[TraceTextSize];
};
#pragma pack(pop)
static_assert(sizeof(TraceRecord) == 272, "trace record is 272 bytes on the wire");
static_assert(offsetof(TraceRecord, Options) == 12, "options at offset 12");
static_assert(offsetof(TraceRecord, Text) == 16, "text at offset 16");

// A zeroed line record (command 1, destination the viewer) holding at most
// 256 characters of text.
TraceRecord MakeTraceLineRecord(TraceSourceId origin, const char* text);

// Copies the record out of a WM_COPYDATA payload; false unless it is of the
// trace kind, at least 272 bytes long and has data.
bool ReadTraceRecord(const COPYDATASTRUCT* cds, TraceRecord* out);

// Length of the record's text, never past its 256 bytes.
size_t TraceRecordTextLength(const TraceRecord& record);

// The program's trace client state (one per program, user-interface thread).
struct TraceClientState
{
    bool Active = false;
    bool DebugStrings = false;
    uint32_t Options = 0;
    HWND TracerWindow = nullptr;
    TraceSourceId SourceId = TraceSourceNone;
};
TraceClientState& TraceState();

// At start-up: when a viewer runs, tracing starts with the default options.
void TraceDetect(TraceSourceId id);

// For every WM_COPYDATA of the emulator's window; TRUE when it was a trace
// record for this program (or for another one), FALSE when it is not a trace
// record or not a command the clients obey.
BOOL TraceOnCopyData(TraceSourceId id, HWND sender, const COPYDATASTRUCT* cds);

// printf-style trace line; silent (and 0) unless Debug Strings is on.
int TracePrintf(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;
BOOL TraceEnabled();
void Trace(const char* text);
void TraceOut(TraceSourceId id, const char* text);
void TraceSend(HWND target, TraceSourceId id, const char* text);

// Traces and/or shows a Win32 error with its system text and number.
void ReportSystemError(const char* context, DWORD code, BOOL messageBox, BOOL trace);

// Copies a printf format into a buffer of the given size (TracePrintf's holds
// 127 characters), never cutting a conversion in two: a cut one is dropped.
void CopyTraceFormat(const char* format, char* buffer, size_t size);
