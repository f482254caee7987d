// The service security dialog with the rights calls replaced: the level it
// shows for what it is given or reads, the group it cannot find here, and
// the level its OK writes.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "config/manager/ServiceSecurityDlg.h"
#include "resources/kolvarin/DriverManagerIds.h"

namespace {

int g_readLevel = 0;
int g_written = 0;
std::string g_readService, g_writtenService;

int ReadLevel(const char* service)
{
    g_readService = service;
    return g_readLevel;
}

BOOL WriteLevel(const char* service, int level)
{
    g_writtenService = service;
    g_written = level;
    return TRUE;
}

std::string Text(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct Seen {
    int checked = 0;
    std::string groupBox, group;
    bool groupEnabled = true;
};

struct SecurityCase {
    int given;     // the opener's level, -1 to read it
    int read;      // what the service reports
    int checked;   // the radio button shown
    int click;     // the radio button the user picks, 0 none
    int written;   // the level OK writes
};

class ServiceSecurity : public ::testing::TestWithParam<SecurityCase> {
protected:
    void SetUp() override
    {
        m_before = SetServiceRightsCalls({&ReadLevel, &WriteLevel});
        g_written = 0;
        g_readService.clear();
    }
    void TearDown() override { SetServiceRightsCalls(m_before); }
    ServiceRightsCalls m_before;
};

TEST_P(ServiceSecurity, ShowsTheLevelAndOkWritesTheChoice)
{
    const SecurityCase& c = GetParam();
    g_readLevel = c.read;
    Seen seen;
    const DWORD thread = GetCurrentThreadId();
    std::thread user([&] {
        HWND dialog = nullptr;
        for (DWORD start = GetTickCount(); !dialog && GetTickCount() - start < 10000; Sleep(20)) {
            HWND found = FindWindowA("#32770", "Device Driver Service Security");
            if (found && IsWindowVisible(found) && GetWindowThreadProcessId(found, nullptr) == thread)
                dialog = found;
        }
        if (!dialog)
            return;
        for (int id : {IDC_SECURITY_ADMINISTRATORS, IDC_SECURITY_GROUP, IDC_SECURITY_EVERYONE})
            if (SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                seen.checked = id;
        seen.groupBox = Text(GetDlgItem(dialog, IDC_SECURITY_GROUP_BOX));
        seen.group = Text(GetDlgItem(dialog, IDC_SECURITY_GROUP));
        seen.groupEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_SECURITY_GROUP)) != FALSE;
        if (c.click)
            SendMessageA(GetDlgItem(dialog, c.click), BM_CLICK, 0, 0);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CServiceSecurityDlg dialog("VBTDNT", c.given);
    const INT_PTR result = dialog.DoModal();
    user.join();
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(seen.checked, c.checked);
    EXPECT_EQ(seen.groupBox, "Access to VBTDNT is limited to:");
    // This system has no such group: it is named, and cannot be chosen.
    EXPECT_EQ(seen.group, "Group: Quorvin Series User\\");
    EXPECT_FALSE(seen.groupEnabled);
    EXPECT_EQ(g_readService, c.given == -1 ? "VBTDNT" : "");
    EXPECT_EQ(g_writtenService, "VBTDNT");
    EXPECT_EQ(g_written, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ServiceSecurity,
    ::testing::Values(
        // An unreadable descriptor reads 3: administrators only.
        SecurityCase{-1, 3, IDC_SECURITY_ADMINISTRATORS, 0, 3},
        SecurityCase{-1, 1, IDC_SECURITY_EVERYONE, 0, 1},
        SecurityCase{-1, 2, IDC_SECURITY_GROUP, 0, 2},
        // The installation opens it on administrators for an open level.
        SecurityCase{3, 1, IDC_SECURITY_ADMINISTRATORS, IDC_SECURITY_EVERYONE, 1},
        SecurityCase{1, 3, IDC_SECURITY_EVERYONE, IDC_SECURITY_ADMINISTRATORS, 3}));

}  // namespace
