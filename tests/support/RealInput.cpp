/*
 * Turns a Unix command into a small shell script whose last line creates a mark file, and starts
 * it through CreateProcess. The process handles are closed at once, so the mark alone tells
 * Finished and WaitFinished that the command is over. The destructor deletes both files, so an
 * object should live until its command has finished.
 */
#include "RealInput.h"

#include <cstdio>

namespace {

std::string WindowsPath(const std::string& unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

bool FileExists(const std::string& unixPath)
{
    return GetFileAttributesA(WindowsPath(unixPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

UnixRun::UnixRun(const std::string& commandLine)
{
    static LONG counter = 0;
    char stem[64];
    // The process id separates test processes and the counter separates runs within one: the first
    // run of process 40 uses /tmp/qv_unixrun_40_1.sh and the same stem with .done.
    std::snprintf(stem, sizeof stem, "/tmp/qv_unixrun_%lu_%ld", GetCurrentProcessId(),
                  InterlockedIncrement(&counter));
    m_script = std::string(stem) + ".sh";
    m_mark = std::string(stem) + ".done";
    // A mark left under the same name would make this run look finished before it began.
    DeleteFileA(WindowsPath(m_mark).c_str());

    FILE* f = std::fopen(WindowsPath(m_script).c_str(), "wb");
    if (!f)
        return;
    // The mark is written whether or not the command succeeded, which is why SaveScreenshot also
    // looks for the picture.
    std::fprintf(f, "%s\n: > '%s'\n", commandLine.c_str(), m_mark.c_str());
    std::fclose(f);

    std::string command = "/bin/sh " + m_script;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return;
    if (pi.hProcess)
        CloseHandle(pi.hProcess);
    if (pi.hThread)
        CloseHandle(pi.hThread);
    m_started = true;
}

UnixRun::~UnixRun()
{
    DeleteFileA(WindowsPath(m_script).c_str());
    DeleteFileA(WindowsPath(m_mark).c_str());
}

bool UnixRun::Finished() const
{
    return FileExists(m_mark);
}

bool UnixRun::WaitFinished(DWORD timeoutMs) const
{
    if (!m_started)
        return false;
    for (DWORD start = GetTickCount(); !Finished();) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

bool SaveScreenshot(const std::string& unixPath)
{
    UnixRun run("/usr/bin/import -window root '" + unixPath + "'");
    return run.WaitFinished(20000) && FileExists(unixPath);
}

bool XdotoolAvailable()
{
    return FileExists("/usr/bin/xdotool");
}
