#pragma once
// Process tests: one program from build/bin started for the test's scope.
// The destructor closes it and makes sure it is gone (terminated after the
// time-out, and killed with its job if the test itself dies).
#include <windows.h>

#include <string>
#include <vector>

class TestProcess {
public:
    // Starts the program next to the running test executable, in that directory.
    explicit TestProcess(const std::string& exeName, const std::string& arguments = "");
    // Starts the program of that folder, in that folder.
    TestProcess(const std::string& exeName, const std::string& arguments, const std::string& directory);
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    bool Started() const { return m_process != nullptr; }
    const std::string& Error() const { return m_error; }
    DWORD Id() const { return m_id; }
    bool IsRunning() const;

    // The process's visible-or-not top-level windows.
    std::vector<HWND> TopLevelWindows() const;
    // A top-level window of this process with that class (and title, when
    // given); nullptr after the time-out. Messages keep flowing meanwhile.
    HWND WaitForWindow(const char* className, const char* title = nullptr, DWORD timeoutMs = 15000) const;
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    // Posts WM_CLOSE to its top-level windows and waits; terminates it after
    // the time-out. True when it ended on its own.
    bool Close(DWORD timeoutMs = 15000);

    static std::string BinDirectory();

private:
    HANDLE m_process = nullptr;
    HANDLE m_job = nullptr;
    DWORD m_id = 0;
    std::string m_error;
};

// Waits up to timeoutMs, dispatching this thread's messages meanwhile.
void PumpMessagesFor(DWORD timeoutMs);
// SendMessageTimeout; ok tells whether the message was answered in time.
LRESULT SendWithTimeout(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs = 10000,
                        bool* ok = nullptr);
// WM_COPYDATA from window `from`; false when not answered in time.
bool SendCopyData(HWND target, HWND from, ULONG_PTR kind, const void* data, DWORD size, LRESULT* result = nullptr,
                  DWORD timeoutMs = 10000);
std::string WindowText(HWND wnd, DWORD timeoutMs = 10000);
