// The real program with real keys: sign on at the demo host with the keys a
// user presses, a macro recorded from them, the Function Keys bar's Enter
// button, ALT+T and ALT+C.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>

#include "RealInput.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace kolvarintest {
namespace {

// The text of every pane of the main window's status bar.
std::vector<std::string> StatusPanes(HWND main, DWORD processId)
{
    std::vector<std::string> panes;
    HWND bar = FindWindowExA(main, nullptr, STATUSCLASSNAMEA, nullptr);
    if (!bar)
        return panes;
    const int parts = static_cast<int>(SendWithTimeout(bar, SB_GETPARTS, 0, 0));
    RemoteBuffer remote(processId, 512);
    for (int i = 0; i < parts; ++i) {
        const LRESULT length = LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, i, 0));
        char text[512] = {};
        if (length > 0 && length < 512 &&
            SendWithTimeout(bar, SB_GETTEXTA, i, reinterpret_cast<LPARAM>(remote.Address())))
            remote.Read(text, static_cast<size_t>(length));
        panes.emplace_back(text, static_cast<size_t>(length > 0 && length < 512 ? length : 0));
    }
    return panes;
}

bool HasPane(HWND main, DWORD processId, const std::string& text)
{
    for (const std::string& pane : StatusPanes(main, processId))
        if (pane == text)
            return true;
    return false;
}

// Whether a part of the host screen, in screen cells (1-based, inclusive),
// shows anything but its background: read off the display as a user sees it.
bool CellsShowSomething(HWND view, int row, int firstColumn, int lastColumn)
{
    RECT client;
    GetClientRect(view, &client);
    POINT origin = {0, 0};
    ClientToScreen(view, &origin);
    const double width = (client.right - client.left) / 80.0;
    const double height = (client.bottom - client.top) / 24.0;
    HDC screen = GetDC(nullptr);
    const int top = origin.y + static_cast<int>((row - 1) * height);
    const int left = origin.x + static_cast<int>((firstColumn - 1) * width);
    const int right = origin.x + static_cast<int>(lastColumn * width);
    const COLORREF background = GetPixel(screen, left, top);
    bool something = false;
    for (int y = top; y < top + static_cast<int>(height) && !something; ++y)
        for (int x = left; x < right && !something; ++x)
            something = GetPixel(screen, x, y) != background;
    ReleaseDC(nullptr, screen);
    return something;
}

class KolvarinKeys : public KolvarinTest {
protected:
    void SetUp() override
    {
        if (!XdotoolAvailable())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
        KolvarinTest::SetUp();
        InstallDemo();
    }

    // Waits, pumping, until a pane of the status bar reads the text.
    bool WaitForPane(HWND main, const std::string& text)
    {
        const DWORD start = GetTickCount();
        while (!HasPane(main, m_program->Id(), text)) {
            if (GetTickCount() - start > kWaitMs)
                return false;
            PumpMessagesFor(30);
        }
        return true;
    }

    // A click in the middle of the main window, on the host screen, gives
    // the view the keyboard focus as a user's click does.
    bool FocusScreen(HWND main)
    {
        SetForegroundWindow(main);
        RECT rect;
        GetWindowRect(main, &rect);
        char click[96];
        std::snprintf(click, sizeof click, "mousemove --sync %ld %ld click 1", (rect.left + rect.right) / 2,
                      (rect.top + rect.bottom) / 2);
        return Keys(click);
    }

    bool Keys(const std::string& arguments)
    {
        XdotoolRun run(arguments);
        return run.WaitFinished();
    }

    // The program connected to the demo host, its sign-on screen shown;
    // nullptr when it did not come so far.
    HWND StartAtSignOn(const char* sessionName)
    {
        const std::string session = SessionFile(sessionName, "HostLinkName=DEMODSP\r\nActive=1\r\n");
        Start("\"" + session + "\"");
        HWND main = MainWindow();
        if (!main || !WaitForCall("GantrellOpenSession(") || !WaitForPane(main, "06-053"))
            return nullptr;
        return main;
    }
};

TEST_F(KolvarinKeys, SignOnWithRealKeys)
{
    HWND main = StartAtSignOn("Keys.qzd");
    ASSERT_NE(main, nullptr) << "no sign-on screen with its cursor at 06-053";
    SetForegroundWindow(main);

    ASSERT_TRUE(Keys("type --delay 40 qsecofr"));
    ASSERT_TRUE(Keys("key Return"));   // Field Exit: on to the password
    ASSERT_TRUE(WaitForPane(main, "07-053"));
    ASSERT_TRUE(Keys("type --delay 40 secret"));
    ASSERT_TRUE(WaitForPane(main, "07-059"));
    EXPECT_TRUE(SaveScreenshot("/tmp/qv_keys_signon.png"));
    RECT frame;
    GetWindowRect(main, &frame);
    HWND view = WindowFromPoint({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
    EXPECT_TRUE(CellsShowSomething(view, 7, 17, 24)) << "the label \"Password\" on the same row";
    EXPECT_TRUE(CellsShowSomething(view, 6, 53, 59)) << "the user name";
    EXPECT_FALSE(CellsShowSomething(view, 7, 53, 58)) << "the password shows";

    ASSERT_TRUE(Keys("key 105"));   // the right CONTROL: Enter
    EXPECT_TRUE(WaitForPane(main, "20-007")) << "the main menu's cursor";

    std::vector<int> sent = SentScanCodes(CallLog());
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{0xD7, 0x68}));
    CloseProgram(main);
}

TEST_F(KolvarinKeys, RecordingTypedKeysAndRightControlSavesTheirLines)
{
    HWND main = StartAtSignOn("Record.qzd");
    ASSERT_NE(main, nullptr) << "no sign-on screen with its cursor at 06-053";
    PostMessageA(main, WM_COMMAND, ID_MACRO_RECORD, 0);
    ASSERT_TRUE(WaitForPane(main, "REC"));
    SetForegroundWindow(main);

    const size_t before = SentScanCodes(CallLog()).size();
    ASSERT_TRUE(Keys("type --delay 40 ab"));
    ASSERT_TRUE(Keys("key 105"));   // the right CONTROL: Enter
    // Stop only once the Enter has gone out, behind the keys in the queue.
    const DWORD start = GetTickCount();
    std::vector<int> sent = SentScanCodes(CallLog());
    while ((sent.size() < before + 2 || sent.back() != 0x68) && GetTickCount() - start < kWaitMs) {
        PumpMessagesFor(30);
        sent = SentScanCodes(CallLog());
    }
    ASSERT_GE(sent.size(), before + 2);
    EXPECT_EQ(std::vector<int>(sent.end() - 2, sent.end()), (std::vector<int>{0xD7, 0x68}));

    PostMessageA(main, WM_COMMAND, ID_MACRO_STOP_RECORD, 0);
    const std::string name = m_work + "keys";
    ASSERT_TRUE(ChooseInFileDialog(*m_program, name));
    const DWORD saving = GetTickCount();
    while (ReadAll(name + ".QZM").empty() && GetTickCount() - saving < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_EQ(ReadAll(name + ".QZM"), "SEND a\r\nSEND b\r\nHOSTKEY (Enter)\r\n");
    CloseProgram(main);
}

TEST_F(KolvarinKeys, FunctionKeysBarEnterSendsEnter)
{
    HWND main = StartAtSignOn("Bar.qzd");
    ASSERT_NE(main, nullptr) << "no sign-on screen with its cursor at 06-053";

    // The bar with the Enter button (command 32787), shown if it is not.
    HWND bar = nullptr;
    int index = -1;
    for (HWND child = FindWindowExA(main, nullptr, TOOLBARCLASSNAMEA, nullptr); child && index < 0;
         child = FindWindowExA(main, child, TOOLBARCLASSNAMEA, nullptr)) {
        std::vector<BarButton> buttons = ReadToolbar(child, m_program->Id());
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].command == 32787) {
                bar = child;
                index = static_cast<int>(i);
            }
    }
    ASSERT_NE(bar, nullptr) << "no bar carries the Enter button";
    if (!IsWindowVisible(bar)) {
        PostMessageA(main, WM_COMMAND, 0xE805, 0);   // View Function Keys
        const DWORD start = GetTickCount();
        while (!IsWindowVisible(bar) && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(30);
    }
    SetForegroundWindow(main);
    const RECT button = ButtonRect(bar, m_program->Id(), index);
    const size_t before = SentScanCodes(CallLog()).size();
    char click[96];
    std::snprintf(click, sizeof click, "mousemove --sync %ld %ld click 1", (button.left + button.right) / 2,
                  (button.top + button.bottom) / 2);
    ASSERT_TRUE(Keys(click));

    const DWORD start = GetTickCount();
    while (SentScanCodes(CallLog()).size() < before + 2 && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    std::vector<int> sent = SentScanCodes(CallLog());
    ASSERT_GE(sent.size(), before + 2);
    EXPECT_EQ(std::vector<int>(sent.begin() + static_cast<long>(before), sent.end()),
              (std::vector<int>{0xD7, 0x68}));
    CloseProgram(main);
}

TEST_F(KolvarinKeys, AltTAndAltCBringBackTheBoxesForGood)
{
    WriteSettings("Save=1\r\nSplashOFF=1\r\nShowToolbox=0\r\nShowHostKeybox=0\r\n");
    const std::string session = SessionFile("Boxes.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(FocusScreen(main));
    // ALT+T and ALT+C are taken before the menu sees them; ALT+H, still
    // with ALT held, then opens the Help menu: the keys before it are done.
    ASSERT_TRUE(Keys("keydown alt key t key c key h keyup alt"));
    ASSERT_NE(WaitForVisibleWindow(*m_program, "#32768"), nullptr) << "the Help menu did not open";
    ASSERT_TRUE(Keys("key Escape Escape"));
    CloseProgram(main);
    ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    EXPECT_EQ(Profile(SettingsFile(), "Main", "ShowToolbox"), "1");
    EXPECT_EQ(Profile(SettingsFile(), "Main", "ShowHostKeybox"), "1");
}

}  // namespace
}  // namespace kolvarintest
