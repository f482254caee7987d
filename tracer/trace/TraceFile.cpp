/*
 * Does the disk work of the trace file in single steps that leave no handle open in between. The
 * create and append calls open through OpenFile and write through WriteAll, both of which turn a
 * failure into an error code the caller can pass straight on.
 */
#include "tracer/trace/TraceFile.h"
#include "tracer/trace/ViewerVersion.h"

#include "platform/win32/Handles.h"

const char kTraceFileVersionLine[] = "*** Emulation Trace Version: " QV_VIEWER_VERSION;

namespace {

// Readers (a text editor looking at the log) may share the file meanwhile.
DWORD OpenFile(const std::string& path, DWORD disposition, FileHandle& file)
{
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle decides, not GetLastError alone, which is ERROR_ALREADY_EXISTS after a successful
    // OPEN_ALWAYS on an existing file. The code is read before Reset, which may change it.
    const DWORD error = handle == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    file.Reset(handle);
    return error;
}

DWORD WriteAll(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr))
        return GetLastError();
    // WriteFile can succeed with fewer bytes written; that is reported as a full disk.
    return written == bytes.size() ? 0 : ERROR_DISK_FULL;
}

}  // namespace

std::string FormatTraceFileLine(const char* tag, const std::string& text)
{
    std::string line = tag;
    line += ", ";
    line += text;
    line += "\r\n";
    return line;
}

DWORD DeleteTraceFile(const std::string& path)
{
    if (DeleteFileA(path.c_str()))
        return 0;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND ? 0 : error;
}

DWORD CreateTraceFile(const std::string& path)
{
    FileHandle file;
    if (DWORD error = OpenFile(path, CREATE_ALWAYS, file))
        return error;
    return WriteAll(file.Get(), std::string(kTraceFileVersionLine) + "\r\n");
}

DWORD AppendTraceFileLine(const std::string& path, const char* tag, const std::string& text)
{
    FileHandle file;
    if (DWORD error = OpenFile(path, OPEN_EXISTING, file))
        return error;
    if (SetFilePointer(file.Get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) {
        // 0xFFFFFFFF can also be the low half of a real position, so only the error code tells a
        // failure from it.
        const DWORD error = GetLastError();
        if (error != NO_ERROR)
            return error;
    }
    return WriteAll(file.Get(), FormatTraceFileLine(tag, text));
}

DWORD OpenTraceFileForAppend(const std::string& path)
{
    FileHandle file;
    return OpenFile(path, OPEN_ALWAYS, file);
}

DWORD MoveTraceFile(const std::string& from, const std::string& to)
{
    return MoveFileA(from.c_str(), to.c_str()) ? 0 : GetLastError();
}
