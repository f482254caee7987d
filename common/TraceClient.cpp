/*
 * Carries trace lines from this program to a viewer window and obeys trace commands sent back. One
 * shared TraceClientState decides what goes out: TraceDetect or a start record switches it on, a
 * stop record switches it off. TracePrintf formats a line and hands it to Trace, which adds the
 * program's source id; TraceOut then checks the state, and TraceSend packs the text into a
 * TraceRecord for WM_COPYDATA. TraceOnCopyData handles incoming records and answers through
 * TraceSend. ReportSystemError feeds Win32 errors into the same path.
 */
#include "common/TraceClient.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

const char TraceViewerClass[] = "QuorvinTrace:WClass";
const char DisplayClientClass[] = "QuorvinClient:WClass";

namespace {

struct SourceNames
{
    const char* Prefix;
    const char* Tag;
};

// The row number is the TraceSourceId, so the rows must keep the order of the ids: id 5 gives
// "KOLVAR TRACE: " and "DISP".
const SourceNames kSourceNames[] = {
    {"TRACER TRACE: ", "TRC "},   {"QELSOCK TRACE: ", "QELT"},
    {"VUDTLNET TRACE: ", "VUDT"}, {"KRN5250 TRACE: ", "KRNS"},
    {"Gantrell TRACE: ", "GTRL"}, {"KOLVAR TRACE: ", "DISP"},
    {"BRIMOR TRACE: ", "PRT "},   {"KRN5250T TRACE: ", "KRNT"},
    {"UNKNOWN TRACE: ", "MARK"},  {"VUDDSPT TRACE: ", "VUDS"},
    {"QELAPPC TRACE: ", "QELL"},  {"QELSNAS TRACE: ", "QELS"},
    {"DDESERVER TRACE: ", "DDE "}, {"DLLSERVER TRACE: ", "DLL "},
    {"SHELLEX TRACE: ", "SHEX"},  {"VUDDSPTL TRACE: ", "VUDL"},
    {"KRN5250L TRACE: ", "KRNL"}, {"IBMTWIN TRACE: ", "IBM "},
    {"VONDRA TRACE: ", "VND "},   {"UNKNOWN TRACE: ", "UNIN"},
};
const SourceNames kUnknownSource = {"UNKNOWN TRACE: ", "UNKN"};

const SourceNames& NamesOf(TraceSourceId id)
{
    // Ids can come from outside, so both ends are checked: -1 and 20 lie outside the 20 rows and
    // get the unknown names.
    if (id >= 0 && static_cast<size_t>(id) < sizeof(kSourceNames) / sizeof(kSourceNames[0]))
        return kSourceNames[id];
    return kUnknownSource;
}

// Formatting buffers are static so that a line costs no allocation.
char g_format[128];
char g_line[736];

bool IsTraceViewerWindow(HWND window)
{
    // A class name longer than 63 characters arrives cut, which still cannot equal the shorter
    // viewer name.
    char name[64] = {};
    if (!window || GetClassNameA(window, name, sizeof(name)) == 0)
        return false;
    // Window class names compare without case, as the system registers them.
    return _stricmp(name, TraceViewerClass) == 0;
}

bool IsConversionEnd(char c)
{
    return std::strchr("diouxXeEfFgGaAcspnCS", c) != nullptr;
}

} // namespace

const char* TraceSourcePrefix(TraceSourceId id)
{
    return NamesOf(id).Prefix;
}

const char* TraceSourceTag(TraceSourceId id)
{
    return NamesOf(id).Tag;
}

TraceRecord MakeTraceLineRecord(TraceSourceId origin, const char* text)
{
    TraceRecord record;
    // All 272 bytes go to another window, so the unused part of Text is zeroed first. A text of
    // 256 characters or more fills the field and leaves no terminator.
    std::memset(&record, 0, sizeof(record));
    record.Command = TraceCommandLine;
    record.Destination = TraceDestinationViewer;
    record.Origin = origin;
    record.Options = 0;
    if (text)
        std::memcpy(record.Text, text, strnlen(text, TraceTextSize));
    return record;
}

bool ReadTraceRecord(const COPYDATASTRUCT* cds, TraceRecord* out)
{
    // A longer payload is accepted, but only its first 272 bytes are read. The copy stays usable
    // after the message, whose data is valid only while it is being handled.
    if (!cds || cds->dwData != TraceCopyDataKind || cds->cbData < sizeof(TraceRecord) ||
        !cds->lpData)
        return false;
    std::memcpy(out, cds->lpData, sizeof(TraceRecord));
    return true;
}

size_t TraceRecordTextLength(const TraceRecord& record)
{
    return strnlen(record.Text, TraceTextSize);
}

TraceClientState& TraceState()
{
    static TraceClientState state;
    return state;
}

void CopyTraceFormat(const char* format, char* buffer, size_t size)
{
    if (size == 0)
        return;
    // One byte is held back for the terminator; a null format gives an empty string.
    size_t n = format ? strnlen(format, size - 1) : 0;
    if (n)
        std::memcpy(buffer, format, n);
    // A conversion cut off at the end would read an argument the caller
    // never meant for it; drop it whole.
    for (size_t i = 0; i < n;) {
        if (buffer[i] != '%') {
            ++i;
            continue;
        }
        // Remembers where the conversion begins, so that it can be cut off there. With size 6, "ab
        // %5d" is first shortened to "ab %5"; the scan from the '%' at index 3 reaches the end
        // without a conversion letter, so n becomes 3 and "ab " is left.
        size_t start = i++;
        if (i < n && buffer[i] == '%') {
            ++i;
            continue;
        }
        while (i < n && !IsConversionEnd(buffer[i]))
            ++i;
        if (i >= n) {
            n = start;
            break;
        }
        ++i;
    }
    buffer[n] = '\0';
}

void TraceSend(HWND target, TraceSourceId id, const char* text)
{
    if (!target)
        return;
    TraceRecord record = MakeTraceLineRecord(id, text);
    COPYDATASTRUCT cds;
    cds.dwData = TraceCopyDataKind;
    // The full record is sent whatever the length of the text, because ReadTraceRecord refuses
    // anything shorter.
    cds.cbData = sizeof(record);
    cds.lpData = &record;
    HWND client = FindWindowA(DisplayClientClass, nullptr);
    DWORD_PTR result = 0;
    // The viewer stores the line before it returns; a hung one only costs
    // the time-out, and the line is dropped.
    SendMessageTimeoutA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(client),
                        reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, TraceSendTimeoutMs,
                        &result);
}

void TraceOut(TraceSourceId id, const char* text)
{
    TraceClientState& s = TraceState();
    // Options of 0 silence the output even while Active is true, as after a start command without
    // option bits. The debugger copy depends on the same test.
    if (!s.Active || !s.TracerWindow || s.Options == 0)
        return;
    TraceSend(s.TracerWindow, id, text);
    OutputDebugStringA(TraceSourcePrefix(id));
    OutputDebugStringA(text ? text : "");
    OutputDebugStringA("\n");
}

void Trace(const char* text)
{
    TraceClientState& s = TraceState();
    // SourceId stays TraceSourceNone until TraceDetect finds a viewer or TraceOnCopyData is first
    // called; lines before that are dropped.
    if (s.Active && s.SourceId != TraceSourceNone)
        TraceOut(s.SourceId, text);
}

BOOL TraceEnabled()
{
    return TraceState().DebugStrings ? TRUE : FALSE;
}

int TracePrintf(const char* format, ...)
{
    if (!TraceState().DebugStrings)
        return 0;
    // Formatting reads the shortened copy, not the caller's format; arguments left over from a
    // dropped conversion are ignored.
    CopyTraceFormat(format, g_format, sizeof(g_format));
    va_list args;
    va_start(args, format);
    int n = vsnprintf(g_line, sizeof(g_line), g_format, args);
    va_end(args);
    if (n < 0) {
        g_line[0] = '\0';
        n = 0;
    } else if (static_cast<size_t>(n) >= sizeof(g_line)) {
        // vsnprintf returns the length it wanted. A line of 1000 characters is cut to 735, and 735
        // is what the caller gets.
        n = sizeof(g_line) - 1;
    }
    Trace(g_line);
    return n;
}

void TraceDetect(TraceSourceId id)
{
    HWND viewer = FindWindowA(TraceViewerClass, nullptr);
    if (!viewer)
        return;
    TraceClientState& s = TraceState();
    s.TracerWindow = viewer;
    s.Active = true;
    s.DebugStrings = true;
    s.Options = TraceDefaultOptions;
    s.SourceId = id;
    // Comes last because Trace and TraceOut test the fields set above.
    Trace("Tracer Detected, Default Options Applied");
}

BOOL TraceOnCopyData(TraceSourceId id, HWND sender, const COPYDATASTRUCT* cds)
{
    TraceClientState& s = TraceState();
    // Set before the payload is looked at, so even a WM_COPYDATA of another kind gives the program
    // its source id.
    s.SourceId = id;
    TraceRecord record;
    if (!ReadTraceRecord(cds, &record))
        return FALSE;
    if (record.Destination != TraceDestinationAll && record.Destination != id)
        return TRUE;

    char reply[64];
    switch (record.Command) {
    case TraceCommandStart:
        // Only the trace viewer may switch tracing on; any other window
        // would otherwise receive every line this program traces.
        if (!IsTraceViewerWindow(sender))
            return TRUE;
        s.Options = record.Options;
        s.TracerWindow = sender;
        s.Active = true;
        // With options 0x05, lines from Trace still go out while TracePrintf stays silent, as bit
        // 0x08 is missing.
        s.DebugStrings = (record.Options & TraceOptionDebugStrings) != 0;
        snprintf(reply, sizeof(reply), "Trace ON, Trace Wnd: %X, Options: %X",
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(sender)),
                 static_cast<unsigned>(record.Options));
        break;
    case TraceCommandStop:
        s.Active = false;
        s.Options = 0;
        s.TracerWindow = nullptr;
        s.DebugStrings = false;
        snprintf(reply, sizeof(reply), "Trace OFF");
        break;
    case TraceCommandPing:
        snprintf(reply, sizeof(reply), "PING Return");
        break;
    default:
        return FALSE;
    }
    // The reply bypasses TraceOut, which would drop it once a stop command has cleared the state.
    TraceSend(sender, id, reply);
    return TRUE;
}

void ReportSystemError(const char* context, DWORD code, BOOL messageBox, BOOL trace)
{
    const char* ctx = context ? context : "";
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores a newly allocated block in text, hence
    // the cast of its address and the LocalFree at the end. FORMAT_MESSAGE_IGNORE_INSERTS leaves
    // marks like %1 as they are, since no arguments are passed.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                             reinterpret_cast<LPSTR>(&text), 0, nullptr);
    // Without a system text the error is still worth reporting: its number
    // is all the user and the trace will have.
    char fallback[64];
    if (n == 0 || !text) {
        if (text)
            LocalFree(text);
        text = nullptr;
        snprintf(fallback, sizeof(fallback), "Unknown system error %lu (0x%08lX).",
                 static_cast<unsigned long>(code), static_cast<unsigned long>(code));
    }
    const char* message = text ? text : fallback;
    // The trace line goes first, because MessageBoxA does not return until the user closes the
    // box.
    if (trace)
        TracePrintf("%s: System Error (%ld): %s\n", ctx, static_cast<long>(code), message);
    if (messageBox)
        MessageBoxA(nullptr, message, ctx, MB_SETFOREGROUND | MB_TASKMODAL);
    if (text)
        LocalFree(text);
}
