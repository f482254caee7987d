/*
 * Runs a property page in a modal sheet on the calling thread and gives a second thread the means
 * to find and work the dialogs that open. Static initialization comes first: it sets up the common
 * controls, the application object and the sheet services. One shared key capture links both
 * sides, because the services switch it on for a dialog and the application's message filter feeds
 * it. The waiting functions poll against a deadline, while clicks and keys are posted so that the
 * thread owning the dialog handles them.
 */
#include "PageHost.h"

#include "config/sheet/SheetServices.h"
#include "platform/framework/CWinApp.h"

#include <commctrl.h>

namespace {

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("keytoolpages_tests") {}
    // TRUE means the capture has consumed the message, so the dialog does not act on the key
    // itself. Everything else takes the framework's normal path.
    BOOL ProcessMessageFilter(int code, LPMSG msg) override
    {
        if (TestKeyCapture().Filter(msg))
            return TRUE;
        return CWinApp::ProcessMessageFilter(code, msg);
    }
};

TestApp& App()
{
    static TestApp app;
    return app;
}

// The lambda runs for its side effects before main; the bool only gives it a place to run.
const bool installed = [] {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    App();
    SheetServices services;
    services.SetKeyCapture = [](int mode, HWND dialog) { TestKeyCapture().SetKeyCapture(mode, dialog); };
    services.DefaultFontFace = [] { return "Courier New"; };
    InstallSheetServices(services);
    return true;
}();

struct Search {
    int childId;
    HWND found;
    HWND exclude;
};

// Returning FALSE ends the enumeration at the first match. The 16-byte buffer may cut long class
// names, but a cut name has 15 characters and cannot equal the 7-character dialog class.
BOOL CALLBACK FindDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    char cls[16] = {};
    GetClassNameA(window, cls, sizeof cls);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (window != search->exclude && process == GetCurrentProcessId() && std::string(cls) == "#32770" &&
        IsWindowVisible(window) &&
        GetDlgItem(window, search->childId)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The check comes before the clock, so it runs at least once even with a zero timeout. Unsigned
// subtraction survives the tick counter's wrap: start 0xFFFFFFF0 and now 0x10 give 0x20, or 32 ms.
template <typename Check>
bool Poll(DWORD timeoutMs, Check check)
{
    const DWORD start = GetTickCount();
    while (!check()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(10);
    }
    return true;
}

}  // namespace

KeyCapture& TestKeyCapture()
{
    static KeyCapture capture;
    return capture;
}

PageSheet::PageSheet(CPropertyPage* page, std::function<void()> act, int button)
    : CTKXPropertySheet(0), m_act(std::move(act)), m_button(button)
{
    AddPage(page);
}

BOOL PageSheet::ContinueModal()
{
    const BOOL go = CTKXPropertySheet::ContinueModal();
    if (go && !m_done) {
        // Set before the action runs, so a repeated call cannot start it twice.
        m_done = true;
        if (m_act)
            m_act();
        if (m_button >= 0)
            PostMessage(PSM_PRESSBUTTON, m_button);
    }
    return go;
}

namespace {

HWND WaitFor(int childId, DWORD timeoutMs, HWND exclude)
{
    Search search{childId, nullptr, exclude};
    Poll(timeoutMs, [&] {
        // The result is ignored because EnumWindows also returns FALSE when the callback stops it
        // on a match.
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

}  // namespace

HWND WaitForDialog(int childId, DWORD timeoutMs)
{
    return WaitFor(childId, timeoutMs, nullptr);
}

HWND WaitForMessageBox(std::string* text, DWORD timeoutMs, HWND owner)
{
    HWND box = WaitFor(0xFFFF, timeoutMs, owner);
    if (box && text)
        *text = WindowText(GetDlgItem(box, 0xFFFF));
    return box;
}

// A null window gives an empty string, and text beyond 1023 characters is cut.
std::string WindowText(HWND window)
{
    char text[1024] = {};
    if (window)
        GetWindowTextA(window, text, sizeof text);
    return text;
}

// A missing control uses up the whole deadline and gives an empty string. After a timeout the text
// is read even if the control is still hidden.
std::string WaitForVisibleText(HWND dialog, int childId, DWORD timeoutMs)
{
    HWND control = GetDlgItem(dialog, childId);
    Poll(timeoutMs, [&] { return control && IsWindowVisible(control); });
    return WindowText(control);
}

void PostClick(HWND dialog, int buttonId)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

void PostKey(HWND dialog, UINT message, UINT vk, bool extended)
{
    // Bit 0 is a repeat count of one and bit 24 marks an extended key. A key-up also sets bits 30
    // and 31, so an extended key-up carries 0xC1000001.
    LPARAM lParam = 1 | (extended ? (1 << 24) : 0);
    if (message == WM_KEYUP || message == WM_SYSKEYUP)
        lParam |= (1u << 30) | (1u << 31);
    PostMessageA(dialog, message, vk, lParam);
}

bool WaitGone(HWND window, DWORD timeoutMs)
{
    return Poll(timeoutMs, [&] { return !IsWindow(window); });
}

std::string TempFile(const char* name)
{
    char dir[MAX_PATH] = {};
    GetTempPathA(sizeof dir, dir);
    // GetTempPathA ends the directory with a backslash, so the name is appended directly.
    return std::string(dir) + name;
}

void AnswerOpenFile(const std::string& path)
{
    // The name field of the system's open-file dialog.
    constexpr int FileNameField = 0x47c;
    HWND dialog = WaitForDialog(FileNameField);
    if (!dialog)
        return;
    SetDlgItemTextA(dialog, FileNameField, path.c_str());
    PostClick(dialog, IDOK);
    WaitGone(dialog);
}
