// The driver manager over a private store: no more lines than it keeps
// handles for, Add Card only for a driver with a free slot, and the refresh
// its parent gets after an installation attempt.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "config/manager/DriverManagerDlg.h"
#include "resources/kolvarin/DriverManagerIds.h"
#include "tests/sessionserver/GantrellTestStore.h"
#include "tests/support/TestProcess.h"

namespace {

std::vector<std::string> ListLines(HWND list)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
    }
    return lines;
}

// A visible dialog of that thread with that caption; nullptr after the time-out.
HWND WaitForDialog(DWORD thread, const char* caption)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
        HWND found = FindWindowA("#32770", caption);
        if (found && IsWindowVisible(found) && GetWindowThreadProcessId(found, nullptr) == thread)
            return found;
    }
    return nullptr;
}

struct Enabling {
    bool remove = false, addCard = false, security = false;
};

// Selects the line as the user does and reads the buttons it enables.
Enabling SelectLine(HWND dialog, const std::string& line)
{
    HWND list = GetDlgItem(dialog, IDC_DRIVER_LIST);
    const int index = static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(line.c_str())));
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DRIVER_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    Enabling seen;
    seen.remove = IsWindowEnabled(GetDlgItem(dialog, IDC_REMOVE_DRIVER)) != FALSE;
    seen.addCard = IsWindowEnabled(GetDlgItem(dialog, IDC_ADD_CARD)) != FALSE;
    seen.security = IsWindowEnabled(GetDlgItem(dialog, IDC_DRIVER_SECURITY)) != FALSE;
    return seen;
}

std::string Described(int n)
{
    char text[32] = {};
    wsprintfA(text, "Driver %02d", n);
    return text;
}

TEST(DriverManagerList, TwentyOfTwentyOneDriversAreListedAndAFullDriverCannotTakeACard)
{
    GantrellTestStore store;
    // One update, as an installation makes it: the server takes them all in.
    GantrellBeginDriverUpdate();
    for (int n = 0; n < 21; ++n)
        store.WriteFile("DRV" + std::to_string(n) + ".CFG",
                        "[Driver]\r\nDll=KRN5250T.DLL\r\nDescription=" + Described(n) + "\r\n");
    GantrellEndDriverUpdate();
    std::vector<std::string> inServerOrder;
    GantrellDriver full = 0;
    for (GantrellDriver d = GantrellNextDriver(0); d; d = GantrellNextDriver(d)) {
        char text[kGantrellDescriptionSize + 1] = {};
        ASSERT_EQ(GantrellGetDriverDescription(d, text), 0);
        inServerOrder.push_back(text);
        if (inServerOrder.size() == 2)
            full = d;
    }
    ASSERT_EQ(inServerOrder.size(), 21u);
    // A TN5250 driver has one slot: with its card it has none free.
    ASSERT_TRUE(GantrellTestStore::AddCard(full, 0, "Method"));

    std::vector<std::string> listed;
    Enabling ofFull, ofFree;
    Enabling before{true, true, true};
    const DWORD thread = GetCurrentThreadId();
    std::thread user([&] {
        HWND dialog = WaitForDialog(thread, "New Connection Method");
        if (!dialog)
            return;
        listed = ListLines(GetDlgItem(dialog, IDC_DRIVER_LIST));
        before.remove = IsWindowEnabled(GetDlgItem(dialog, IDC_REMOVE_DRIVER)) != FALSE;
        before.addCard = IsWindowEnabled(GetDlgItem(dialog, IDC_ADD_CARD)) != FALSE;
        before.security = IsWindowEnabled(GetDlgItem(dialog, IDC_DRIVER_SECURITY)) != FALSE;
        ofFull = SelectLine(dialog, inServerOrder[1]);
        ofFree = SelectLine(dialog, inServerOrder[0]);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    CDriverManagerDlg manager;
    EXPECT_EQ(manager.DoModal(), IDCANCEL);
    user.join();

    // The first twenty in the server's order; the list box does not sort.
    EXPECT_EQ(listed, std::vector<std::string>(inServerOrder.begin(), inServerOrder.begin() + 20));
    EXPECT_FALSE(before.remove || before.addCard || before.security);
    EXPECT_TRUE(ofFull.remove);
    EXPECT_FALSE(ofFull.addCard);
    EXPECT_TRUE(ofFree.remove);
    EXPECT_TRUE(ofFree.addCard);
    // This system has the security functions.
    EXPECT_TRUE(ofFree.security);
}

// The manager's parent: counts the refresh messages it is sent.
class RefreshCounter : public CWnd {
public:
    int refreshes = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const UINT refresh = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");
        if (message == refresh)
            ++refreshes;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

void Click(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void WaitUntilGone(HWND window)
{
    for (DWORD start = GetTickCount(); IsWindow(window) && GetTickCount() - start < 10000;)
        Sleep(20);
}

TEST(DriverManagerRefresh, AnInstallationAttemptRefreshesTheParentAFindCancelledDoesNot)
{
    GantrellTestStore store;
    const std::string bin = TestProcess::BinDirectory();
    const std::string disk = bin.substr(0, bin.find_last_of("\\/") + 1) + "testdriverdisk\\TESTS.QZI";
    RefreshCounter parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    int afterCancelledFind = -1;
    bool installShown = false;
    const DWORD thread = GetCurrentThreadId();
    std::thread user([&] {
        HWND manager = WaitForDialog(thread, "New Connection Method");
        if (!manager)
            return;
        Click(manager, IDC_ADD_DRIVER);
        HWND find = WaitForDialog(thread, "Find Device Driver Disk");
        if (find) {
            Click(find, IDCANCEL);
            WaitUntilGone(find);
        }
        afterCancelledFind = parent.refreshes;
        Click(manager, IDC_ADD_DRIVER);
        find = WaitForDialog(thread, "Find Device Driver Disk");
        if (find) {
            SendMessageA(GetDlgItem(find, IDC_DRIVER_DISK_PATH), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(disk.c_str()));
            Click(find, IDOK);
        }
        // OK without a chosen driver: an attempt that installs nothing.
        HWND install = WaitForDialog(thread, "Install Driver");
        installShown = install != nullptr;
        if (install) {
            Click(install, IDOK);
            WaitUntilGone(install);
        }
        Click(manager, IDCANCEL);
    });
    CDriverManagerDlg manager(&parent);
    EXPECT_EQ(manager.DoModal(), IDCANCEL);
    user.join();
    parent.DestroyWindow();

    EXPECT_EQ(afterCancelledFind, 0);
    EXPECT_TRUE(installShown);
    EXPECT_EQ(parent.refreshes, 1);
}

}  // namespace
