// The restart prompt, with a double in place of ExitWindowsEx (a real one
// would end the whole Wine session).
#include <gtest/gtest.h>

#include <vector>

#include "config/manager/WindowsRestart.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

const char* const kRestart =
    "To complete this operation you must restart Windows.\nPlease ensure that you remove any floppy disks from "
    "drive A,\nDo you want to restart windows now?";
const char* const kConnected =
    "To complete this operation you must restart Windows.\nYou are still connected to the host.\nPlease ensure "
    "you have logged off before restarting windows.\nDo you want to restart windows now?";

// Reads the token of the process, so it sees the privilege wherever the prompt enabled it
// process-wide. A failed query or a privilege missing from the token both give false.
bool ShutdownPrivilegeEnabled()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    LUID shutdown;
    LookupPrivilegeValueA(nullptr, SE_SHUTDOWN_NAME, &shutdown);
    std::vector<char> buffer(4096);
    DWORD size = 0;
    bool enabled = false;
    if (GetTokenInformation(token, TokenPrivileges, buffer.data(), static_cast<DWORD>(buffer.size()), &size)) {
        auto* privileges = reinterpret_cast<TOKEN_PRIVILEGES*>(buffer.data());
        for (DWORD i = 0; i < privileges->PrivilegeCount; ++i)
            if (privileges->Privileges[i].Luid.LowPart == shutdown.LowPart &&
                privileges->Privileges[i].Luid.HighPart == shutdown.HighPart)
                enabled = (privileges->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
    }
    CloseHandle(token);
    return enabled;
}

struct RestartCall {
    UINT flags;
    bool privilegeEnabled;
};
std::vector<RestartCall> g_calls;
BOOL g_restartResult = TRUE;

BOOL WINAPI RecordRestart(UINT flags, DWORD)
{
    // The privilege has to be sampled during the call: the prompt puts it back before returning,
    // so a later look would show only the old state.
    g_calls.push_back({flags, ShutdownPrivilegeEnabled()});
    // A refusal must leave an error code behind, as the real function does, because the caller
    // reports the failure.
    if (!g_restartResult)
        SetLastError(ERROR_ACCESS_DENIED);
    return g_restartResult;
}

BOOL Connected() { return TRUE; }

class WindowsRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProductCaption();
        g_calls.clear();
        g_restartResult = TRUE;
        previous = SetExitWindowsFunction(RecordRestart);
    }
    void TearDown() override
    {
        SetExitWindowsFunction(previous);
        SetSessionConnectedQuery(nullptr);
    }
    ExitWindowsFunction previous = nullptr;
};

TEST_F(WindowsRestart, CancelRestartsNothing)
{
    BoxWatcher boxes({IDCANCEL});
    PromptWindowsRestart();
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(kRestart, seen[0].text);
    EXPECT_TRUE(seen[0].visibleButton[IDOK]);
    EXPECT_TRUE(seen[0].visibleButton[IDCANCEL]);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(WindowsRestart, AConnectedSessionIsNamed)
{
    SetSessionConnectedQuery(Connected);
    BoxWatcher boxes({IDCANCEL});
    PromptWindowsRestart();
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(kConnected, seen[0].text);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(WindowsRestart, OkAsksARebootWithThePrivilegeEnabled)
{
    const bool before = ShutdownPrivilegeEnabled();
    // The first OK accepts the restart and the second dismisses the closing box. The double
    // returns TRUE without ending the process, so the prompt carries on to that box even after a
    // successful call.
    BoxWatcher boxes({IDOK, IDOK});
    PromptWindowsRestart();
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(static_cast<UINT>(EWX_REBOOT), g_calls[0].flags);
    EXPECT_TRUE(g_calls[0].privilegeEnabled);
    EXPECT_EQ(before, ShutdownPrivilegeEnabled());
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(texts::RestartCancelled, seen[1].text);
}

TEST_F(WindowsRestart, ARefusedRestartIsReportedBefore6221)
{
    g_restartResult = FALSE;
    // One more answer than in the successful case: prompt, then the report of the failed call,
    // then the closing box.
    BoxWatcher boxes({IDOK, IDOK, IDOK});
    PromptWindowsRestart();
    const auto& seen = boxes.Seen();
    ASSERT_EQ(1u, g_calls.size());
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("PromptWindowsRestart: ExitWindowsEx", seen[1].caption);
    EXPECT_EQ(texts::RestartCancelled, seen[2].text);
}

}  // namespace
