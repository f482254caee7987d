#include "common/ResourceMessageBox.h"

#include "BoxWatcher.h"
#include "CommonUiRes.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char kProduct[] = "Quorvin Client";

class ResourceMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBoxSettings settings;
        settings.productName = kProduct;
        SetMessageBoxSettings(settings);
        DrainQuit();
    }
    void TearDown() override
    {
        SetMessageBoxSettings(MessageBoxSettings{});
        DrainQuit();
    }
    // The exit code of a WM_QUIT that the helper posted, or -1.
    static int DrainQuit()
    {
        MSG msg;
        int code = -1;
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            code = static_cast<int>(msg.wParam);
        return code;
    }
};

TEST_F(ResourceMessageBoxTest, StopIconAsksToExitAndYesQuitsWithTheMessageId)
{
    BoxWatcher watcher({IDOK, IDYES});
    EXPECT_EQ(ResourceMessageBox(MB_ICONSTOP, IDS_NO_TIMER), IDOK);
    const auto& seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, kProduct);
    EXPECT_EQ(seen[0].text, "Unable to get a timer.  All timers in Windows have been taken.");
    EXPECT_EQ(seen[1].caption, kProduct);
    EXPECT_EQ(seen[1].text, "There has been a fatal error. \r\n  Do you wish to exit Quorvin Client?");
    EXPECT_TRUE(seen[1].visibleButton[IDYES]);
    EXPECT_TRUE(seen[1].visibleButton[IDNO]);
    EXPECT_EQ(DrainQuit(), IDS_NO_TIMER);
}

TEST_F(ResourceMessageBoxTest, NoToTheQuestionKeepsTheProgramRunning)
{
    BoxWatcher watcher({IDOK, IDNO});
    EXPECT_EQ(ResourceMessageBox(MB_OK | MB_ICONSTOP, IDS_NO_TIMER), IDOK);
    EXPECT_EQ(watcher.Seen().size(), 2u);
    EXPECT_EQ(DrainQuit(), -1);
}

TEST_F(ResourceMessageBoxTest, OtherIconsReturnTheAnswerWithoutAQuestion)
{
    for (int answer : {IDOK, IDCANCEL}) {
        BoxWatcher watcher({answer});
        EXPECT_EQ(ResourceMessageBox(MB_OKCANCEL | MB_ICONEXCLAMATION, IDS_SIGN_OFF), answer);
        const auto& seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "Please ensure that you have signed off from the host before disconnecting "
                                "this session.\nOK to disconnect?");
        EXPECT_TRUE(seen[0].visibleButton[IDCANCEL]);
    }
    EXPECT_EQ(DrainQuit(), -1);
}

TEST_F(ResourceMessageBoxTest, AMissingStringSaysSoWithItsNumber)
{
    BoxWatcher watcher({IDOK});
    EXPECT_EQ(ResourceMessageBox(MB_YESNO | MB_ICONSTOP, 5999), IDOK);
    const auto& seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, kProduct);
    EXPECT_EQ(seen[0].text, "------->  LoadString() failed.  #5999");
    EXPECT_FALSE(seen[0].visibleButton[IDYES]);
    EXPECT_EQ(DrainQuit(), -1);
}

TEST_F(ResourceMessageBoxTest, ALongFormattedTextIsCutAt511Characters)
{
    std::string argument(700, 'x');
    BoxWatcher watcher({IDOK});
    ResourceMessageBox(MB_OK, IDS_LONG_TEXT, argument.c_str());
    const auto& seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Long: " + std::string(505, 'x'));
}

TEST_F(ResourceMessageBoxTest, TheBoxIsOwnedByTheActiveWindowAndFocusReturnsToIt)
{
    HWND owner = CreateWindowExA(0, "EDIT", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetActiveWindow(owner);
    SetFocus(owner);
    {
        BoxWatcher watcher({IDOK}, owner);
        ResourceMessageBox(MB_OK, IDS_SIGN_OFF);
        ASSERT_EQ(watcher.Seen().size(), 1u);
        EXPECT_FALSE(watcher.Seen()[0].probeEnabled);
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner);
    DestroyWindow(owner);
}

TEST_F(ResourceMessageBoxTest, WithoutAnActiveWindowTheBoxIsTaskModal)
{
    HWND other = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "other", WS_OVERLAPPEDWINDOW, 250, 10, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ShowWindow(other, SW_SHOWNA);
    if (GetActiveWindow() != nullptr) {
        DestroyWindow(other);
        GTEST_SKIP() << "a window of this thread is active";
    }
    {
        BoxWatcher watcher({IDOK}, other);
        ResourceMessageBox(MB_OK, IDS_SIGN_OFF);
        ASSERT_EQ(watcher.Seen().size(), 1u);
        // Task-modal: every top-level window of the thread is disabled.
        EXPECT_FALSE(watcher.Seen()[0].probeEnabled);
    }
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}

TEST_F(ResourceMessageBoxTest, TheBeforeBoxHookRunsFirst)
{
    static int calls;
    calls = 0;
    MessageBoxSettings settings;
    settings.productName = kProduct;
    settings.beforeBox = [] { ++calls; };
    SetMessageBoxSettings(settings);
    BoxWatcher watcher({IDOK});
    ProductMessageBox("plain text", MB_OK);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].text, "plain text");
    EXPECT_EQ(watcher.Seen()[0].caption, kProduct);
}

TEST_F(ResourceMessageBoxTest, AFileErrorShowsThePathAndTheCauseOnThreeLines)
{
    const struct
    {
        int cause;
        const char* text;
    } cases[] = {{0, "No error occurred."}, {13, "The disk is full."}, {15, "UNKNOWN CAUSE"}};
    // Every text is checked on its own elsewhere; here the box they go into.
    for (const auto& c : cases) {
        const int cause = c.cause;
        BoxWatcher watcher({IDOK});
        EXPECT_EQ(ReportFileError("C:\\Sessions\\host.qzd", cause), IDOK);
        const auto& seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u) << cause;
        EXPECT_EQ(seen[0].text, std::string("File Error:\nC:\\Sessions\\host.qzd\n") + c.text) << cause;
        EXPECT_TRUE(seen[0].visibleButton[IDOK]);
        EXPECT_FALSE(seen[0].visibleButton[IDCANCEL]);
    }
    EXPECT_EQ(DrainQuit(), -1);
}

TEST_F(ResourceMessageBoxTest, AFileExceptionIsReportedByItsCause)
{
    CFileException disk(CFileException::diskFull, ERROR_DISK_FULL, "A:\\macro.qzm");
    BoxWatcher watcher({IDOK});
    ReportFileError(CString("A:\\macro.qzm"), &disk);
    ASSERT_EQ(watcher.Seen().size(), 1u);
    EXPECT_EQ(watcher.Seen()[0].text, "File Error:\nA:\\macro.qzm\nThe disk is full.");
}

TEST_F(ResourceMessageBoxTest, StringsComeFromTheCurrentResourceModule)
{
    // A module without the string table: the helper says the string is missing.
    HMODULE other = LoadLibraryExA("comctl32.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(other, nullptr);
    AfxSetResourceHandle(other);
    {
        BoxWatcher watcher({IDOK});
        ResourceMessageBox(MB_OK, IDS_SIGN_OFF);
        ASSERT_EQ(watcher.Seen().size(), 1u);
        EXPECT_EQ(watcher.Seen()[0].text, "------->  LoadString() failed.  #6034");
    }
    AfxSetResourceHandle(nullptr);
    FreeLibrary(other);
}

// Runs commonui_show fatal, answering its question with `answer`; returns
// the program's exit code.
DWORD RunFatalProgram(int answer, std::vector<SeenBox>& seen)
{
    std::string command = "commonui_show.exe fatal";
    STARTUPINFOA si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return static_cast<DWORD>(-1);
    DWORD code = static_cast<DWORD>(-2);
    {
        BoxWatcher watcher(pi.dwThreadId, {IDOK, answer});
        for (int i = 0; i < 1000 && watcher.Count() < 2; ++i)
            Sleep(20);
        PostThreadMessageA(pi.dwThreadId, WM_APP, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0)
            TerminateProcess(pi.hProcess, 1);
        else
            GetExitCodeProcess(pi.hProcess, &code);
        seen = watcher.Seen();
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

TEST(ResourceMessageBoxProcessTest, YesToTheFatalQuestionEndsTheProgramWithTheMessageId)
{
    std::vector<SeenBox> seen;
    EXPECT_EQ(RunFatalProgram(IDYES, seen), static_cast<DWORD>(IDS_NO_TIMER));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, kProduct);
    EXPECT_EQ(seen[1].text, "There has been a fatal error. \r\n  Do you wish to exit Quorvin Client?");
}

TEST(ResourceMessageBoxProcessTest, NoLeavesTheProgramRunning)
{
    std::vector<SeenBox> seen;
    EXPECT_EQ(RunFatalProgram(IDNO, seen), 5u); // still running when asked
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
