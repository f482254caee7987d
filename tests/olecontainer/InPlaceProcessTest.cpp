// The display emulator active in place in a real container under Wine's
// ole32: the container's frame gets the server's six-entry toolbar in the
// border space it granted and the resize bar around the object; ESC in the
// session's view ends UI activation, the container then ends in-place
// activation, and the server program ends with its object.
#include "tests/kolvarin/KolvarinFixture.h"

#include <string>
#include <vector>

namespace kolvarintest {
namespace {

constexpr UINT kToolbarId = 0xE800;    // AFX_IDW_TOOLBAR
constexpr UINT kResizeBarId = 0xE803;  // AFX_IDW_RESIZE_BAR
constexpr UINT kViewId = 0xE900;       // AFX_IDW_PANE_FIRST
constexpr int kAboutProductId = 2000;  // the about box's product line
// Where the container puts the object in its site window.
constexpr RECT kPosition = {20, 20, 660, 420};

// A visible dialog of a process with that caption, within the deadline.
HWND WaitForDialog(DWORD processId, const std::string& caption)
{
    const DWORD start = GetTickCount();
    do {
        struct Search {
            DWORD processId;
            const std::string* caption;
            HWND found;
        } search{processId, &caption, nullptr};
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                char name[16] = {};
                GetClassNameA(window, name, sizeof name);
                if (owner != s->processId || !IsWindowVisible(window) || std::string(name) != "#32770" ||
                    WindowText(window) != *s->caption)
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        PumpMessagesFor(50);
    } while (GetTickCount() - start < kWaitMs);
    return nullptr;
}

// The container's line for a step, or "<missing>".
std::string Result(const std::string& path, const std::string& name)
{
    std::string value = "<missing>";
    for (const std::string& line : ReadLines(path)) {
        if (line.compare(0, name.size() + 1, name + "=") == 0)
            value = line.substr(name.size() + 1);  // the last one counts
    }
    return value;
}

class OleInPlace : public KolvarinTest {};

TEST_F(OleInPlace, ActivationPutsTheToolbarAndResizeBarInTheContainerAndEscapeEndsIt)
{
    InstallDemo();
    // A normal start writes the server's registry entries.
    Start();
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    CloseProgram(main);
    ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    WriteSettings("Save=0\r\nSplashOFF=1\r\n");

    const std::string resultFile = m_work + "inplace.txt";
    TestProcess container("oleinplace.exe", "\"" + resultFile + "\"");
    ASSERT_TRUE(container.Started()) << container.Error();

    HWND frame = nullptr, toolbar = nullptr;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < kWaitMs && Result(resultFile, "ready") != "yes")
        PumpMessagesFor(50);
    frame = FindWindowA("QvInPlaceContainer", nullptr);
    ASSERT_NE(frame, nullptr) << ReadAll(resultFile);
    toolbar = GetDlgItem(frame, kToolbarId);
    ASSERT_NE(toolbar, nullptr) << ReadAll(resultFile);
    EXPECT_EQ(Result(resultFile, "doverb"), "0x00000000");
    EXPECT_EQ(Result(resultFile, "objectwindow"), "in site");

    // The toolbar is the server's, with its six entries.
    DWORD server = 0;
    GetWindowThreadProcessId(toolbar, &server);
    EXPECT_NE(server, container.Id());
    EXPECT_TRUE(IsWindowVisible(toolbar));
    const std::vector<BarButton> buttons = ReadToolbar(toolbar, server);
    const int expected[] = {57635, 57634, 57637, 0, 57664, 57669};
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].command, expected[i]) << "button " << i;
        EXPECT_EQ((buttons[i].style & BTNS_SEP) != 0, i == 3) << "button " << i;
    }
    // It stands in the strip of border space the container granted at the top.
    RECT bar;
    GetWindowRect(toolbar, &bar);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(Result(resultFile, "borderspace"), "0," + std::to_string(bar.bottom - bar.top) + ",0,0");
    EXPECT_EQ(Result(resultFile, "activeobject"), "set");

    // The resize bar lies around the object's place in the site window.
    HWND resize = FindDescendant(frame, kResizeBarId);
    ASSERT_NE(resize, nullptr);
    EXPECT_TRUE(IsWindowVisible(resize));
    HWND site = GetParent(GetParent(resize));
    RECT around;
    GetWindowRect(resize, &around);
    MapWindowPoints(nullptr, site, reinterpret_cast<POINT*>(&around), 2);
    RECT wanted = kPosition;
    InflateRect(&wanted, 6, 6);
    EXPECT_TRUE(EqualRect(&around, &wanted)) << around.left << "," << around.top << "," << around.right << ","
                                             << around.bottom;

    // A click on About goes to the server's frame, not to the container.
    RECT about = ButtonRect(toolbar, server, 4);
    MapWindowPoints(nullptr, toolbar, reinterpret_cast<POINT*>(&about), 2);
    const LPARAM middle = MAKELPARAM((about.left + about.right) / 2, (about.top + about.bottom) / 2);
    PostMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    PostMessageA(toolbar, WM_LBUTTONUP, 0, middle);
    HWND aboutBox = WaitForDialog(server, kProduct);  // the about box carries the product's name
    ASSERT_NE(aboutBox, nullptr) << ReadAll(resultFile);
    EXPECT_NE(GetDlgItem(aboutBox, kAboutProductId), nullptr) << MessageBoxText(aboutBox);
    Press(aboutBox, IDOK);
    const DWORD pressed = GetTickCount();
    while (IsWindow(aboutBox) && GetTickCount() - pressed < kWaitMs)
        PumpMessagesFor(20);
    ASSERT_FALSE(IsWindow(aboutBox));

    // ESC in the session's view.
    HWND view = FindDescendant(GetParent(resize), kViewId);
    ASSERT_NE(view, nullptr);
    PostMessageA(view, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(view, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    ASSERT_TRUE(container.WaitForExit(kWaitMs)) << ReadAll(resultFile);
    EXPECT_EQ(Result(resultFile, "gaveup"), "<missing>");
    EXPECT_EQ(Result(resultFile, "onuideactivate"), "yes");
    EXPECT_EQ(Result(resultFile, "menu"), "own");
    EXPECT_EQ(Result(resultFile, "activeobject"), "none");
    EXPECT_EQ(Result(resultFile, "inplacedeactivate"), "0x00000000");
    EXPECT_EQ(Result(resultFile, "oninplacedeactivate"), "yes");
    EXPECT_EQ(Result(resultFile, "close"), "0x00000000");
    EXPECT_EQ(Result(resultFile, "done"), "yes");
    EXPECT_FALSE(IsWindow(toolbar));

    // The server ends with its object.
    if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, server)) {
        EXPECT_EQ(WaitForSingleObject(process, kWaitMs), WAIT_OBJECT_0);
        CloseHandle(process);
    }
}

}  // namespace
}  // namespace kolvarintest
