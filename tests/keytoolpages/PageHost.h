// Hosts one session-sheet page in a property sheet of this test program and
// drives the dialogs the page opens from a second thread, as a user would:
// the thread finds the dialog, posts keys and button presses to it and reads
// what it shows. Every wait has a deadline, so a window that never comes
// fails the test instead of hanging it.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "common/TKXPropertySheet.h"
#include "display/keyboard/KeyCapture.h"

// The application's key capture, as the display emulator's filter runs it:
// inside a dialog's own loop every key message goes to the capture first.
KeyCapture& TestKeyCapture();

// Runs `act` once the sheet's modal loop runs, then presses `button`.
class PageSheet : public CTKXPropertySheet {
public:
    PageSheet(CPropertyPage* page, std::function<void()> act, int button = PSBTN_OK);
    BOOL ContinueModal() override;

private:
    std::function<void()> m_act;
    int m_button;
    bool m_done = false;
};

// A visible dialog of this process that holds a control with `childId`;
// nullptr after the deadline.
HWND WaitForDialog(int childId, DWORD timeoutMs = 10000);
// A visible message box (a dialog with the static text 0xFFFF other than
// `owner`, whose labels have that id too); its text.
HWND WaitForMessageBox(std::string* text, DWORD timeoutMs = 10000, HWND owner = nullptr);
// Waits until the control is visible (or the deadline passes); its text.
std::string WaitForVisibleText(HWND dialog, int childId, DWORD timeoutMs = 10000);
std::string WindowText(HWND window);
// A click on a dialog's button, posted so the dialog's own loop handles it.
void PostClick(HWND dialog, int buttonId);
void PostKey(HWND dialog, UINT message, UINT vk, bool extended = false);
// Waits for the window to be gone.
bool WaitGone(HWND window, DWORD timeoutMs = 10000);

// A file of the temporary directory.
std::string TempFile(const char* name);
// The open-file dialog: the path typed into its name field, then Open.
void AnswerOpenFile(const std::string& path);

// Runs `drive` on a second thread for the length of a scope.
class Driver {
public:
    explicit Driver(std::function<void()> drive) : m_thread(std::move(drive)) {}
    ~Driver() { Join(); }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

inline Driver DriveOpenFile(const std::string& path)
{
    return Driver([path] { AnswerOpenFile(path); });
}
