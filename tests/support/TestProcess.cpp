/*
 * Starts a program, tracks it by process handle and id, and talks to its windows with bounded
 * waits. Waiting for exit, for a window or for plain time goes through WaitPumping, which keeps
 * this thread's messages moving so that the program's sends to test windows are answered. Close
 * asks first and terminates last, and the destructor uses it before the process and job handles
 * are released.
 */
#include "TestProcess.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Milliseconds left of a time-out that started at start (tick counter wrap-safe).
DWORD Left(DWORD start, DWORD timeoutMs)
{
    // Unsigned subtraction survives the wrap: from start 0xFFFFFFF0 to a count of 0x10 it gives 32
    // ms, so a time-out of 50 has 18 left.
    const DWORD elapsed = GetTickCount() - start;
    return elapsed >= timeoutMs ? 0 : timeoutMs - elapsed;
}

// Waits for handle (or just time, with nullptr) while dispatching messages.
bool WaitPumping(HANDLE handle, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        // The queue is emptied before each wait because MsgWaitForMultipleObjects wakes only for
        // newly arrived input, not for messages that were already seen and left there.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const DWORD left = Left(start, timeoutMs);
        // The last look at the handle lets a time-out of 0 serve as a poll. Without a handle the
        // result is false, which here only means that the time is up.
        if (left == 0)
            return handle && WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
        const DWORD result = MsgWaitForMultipleObjects(handle ? 1 : 0, handle ? &handle : nullptr, FALSE, left,
                                                       QS_ALLINPUT);
        // With a handle, a message wakes the wait as WAIT_OBJECT_0 + 1; without one, it is
        // WAIT_OBJECT_0 itself. Hence the test of handle, so that a message is not taken for the
        // end of the wait.
        if (handle && result == WAIT_OBJECT_0)
            return true;
        if (result == WAIT_FAILED)
            return false;
    }
}

struct FindArgs {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND wnd, LPARAM lParam)
{
    auto args = reinterpret_cast<FindArgs*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(wnd, &owner);
    if (owner == args->processId)
        args->found.push_back(wnd);
    return TRUE;
}

}  // namespace

std::string TestProcess::BinDirectory()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir(path, length);
    return dir.substr(0, dir.find_last_of("\\/"));
}

TestProcess::TestProcess(const std::string& exeName, const std::string& arguments)
    : TestProcess(exeName, arguments, BinDirectory())
{
}

TestProcess::TestProcess(const std::string& exeName, const std::string& arguments, const std::string& dir)
{
    const std::string exe = dir + "\\" + exeName;
    std::string commandLine = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    // CreateProcess takes the command line as a writable buffer, so it gets a copy with its own
    // terminating zero.
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Suspended until it is in the job: a child process started before that would stay outside the
    // job.
    if (!CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                        dir.c_str(), &startup, &info)) {
        const DWORD error = GetLastError();
        m_error = "CreateProcess " + exe + " failed: " + std::to_string(error);
        return;
    }
    // Tied to a job that kills it should this test die before cleaning up.
    m_job = CreateJobObjectA(nullptr, nullptr);
    if (m_job) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        // Without a usable job the program still runs, and the destructor's Close is then what
        // ends it.
        if (!SetInformationJobObject(m_job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
            !AssignProcessToJobObject(m_job, info.hProcess)) {
            CloseHandle(m_job);
            m_job = nullptr;
        }
    }
    ResumeThread(info.hThread);
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    m_id = info.dwProcessId;
}

TestProcess::~TestProcess()
{
    if (m_process) {
        if (IsRunning())
            Close(10000);
        CloseHandle(m_process);
    }
    // Closed after the orderly Close, because closing the last job handle kills whatever is still
    // in the job, such as child processes the program left behind.
    if (m_job)
        CloseHandle(m_job);
}

bool TestProcess::IsRunning() const
{
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

std::vector<HWND> TestProcess::TopLevelWindows() const
{
    // After a failed start m_id is 0, so the windows are enumerated only when there is a process.
    FindArgs args{m_id, {}};
    if (m_process)
        EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&args));
    return args.found;
}

HWND TestProcess::WaitForWindow(const char* className, const char* title, DWORD timeoutMs) const
{
    const DWORD start = GetTickCount();
    do {
        for (HWND wnd : TopLevelWindows()) {
            char cls[256] = "";
            GetClassNameA(wnd, cls, sizeof cls);
            if (className && lstrcmpiA(cls, className) != 0)
                continue;
            // The class is compared first, so the title is asked only of matching windows. Each
            // question can take up to 2 seconds if the window does not answer, and the overall
            // time-out is checked only after the whole round.
            if (title && WindowText(wnd, 2000) != title)
                continue;
            return wnd;
        }
        if (!IsRunning())
            return nullptr;
        WaitPumping(nullptr, 50);
    } while (Left(start, timeoutMs) > 0);
    return nullptr;
}

bool TestProcess::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const
{
    if (!m_process)
        return false;
    if (!WaitPumping(m_process, timeoutMs))
        return false;
    if (exitCode)
        GetExitCodeProcess(m_process, exitCode);
    return true;
}

bool TestProcess::Close(DWORD timeoutMs)
{
    if (!IsRunning())
        return true;
    // Hidden windows get WM_CLOSE too. A program that stays open, for instance behind a question
    // box, is terminated once the time is up.
    for (HWND wnd : TopLevelWindows())
        PostMessageA(wnd, WM_CLOSE, 0, 0);
    if (WaitForExit(timeoutMs))
        return true;
    TerminateProcess(m_process, 1);
    // TerminateProcess returns before the process is gone, so its end is awaited here.
    WaitForSingleObject(m_process, 5000);
    return false;
}

void PumpMessagesFor(DWORD timeoutMs)
{
    WaitPumping(nullptr, timeoutMs);
}

LRESULT SendWithTimeout(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, bool* ok)
{
    DWORD_PTR result = 0;
    // Zero means no answer, and result then stays 0. Since 0 can also be a real answer, callers
    // that must tell the two apart need ok.
    const bool answered =
        SendMessageTimeoutA(wnd, message, wParam, lParam, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
    if (ok)
        *ok = answered;
    return static_cast<LRESULT>(result);
}

bool SendCopyData(HWND target, HWND from, ULONG_PTR kind, const void* data, DWORD size, LRESULT* result,
                  DWORD timeoutMs)
{
    COPYDATASTRUCT copy = {kind, size, const_cast<void*>(data)};
    bool ok = false;
    const LRESULT answer = SendWithTimeout(target, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                                           reinterpret_cast<LPARAM>(&copy), timeoutMs, &ok);
    if (result)
        *result = answer;
    return ok;
}

std::string WindowText(HWND wnd, DWORD timeoutMs)
{
    char text[512] = "";
    bool ok = false;
    // The answer is the number of characters copied without the terminating zero, so longer titles
    // are cut to 511.
    const LRESULT length = SendWithTimeout(wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                                           timeoutMs, &ok);
    return ok ? std::string(text, static_cast<size_t>(std::max<LRESULT>(length, 0))) : std::string();
}
