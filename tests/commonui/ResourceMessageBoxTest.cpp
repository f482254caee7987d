/*
 * Shows real message boxes, lets a BoxWatcher answer them, and checks caption, text, buttons,
 * return value and any WM_QUIT left in the thread's queue. The watcher must be created before the
 * call under test, since that call blocks until its box is answered. The fixture sets the product
 * name used in captions and empties the queue of quit messages around each test, because a
 * leftover one would end a later message loop.
 */
#include "common/ResourceMessageBox.h"

#include "BoxWatcher.h"
#include "CommonUiRes.h"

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
        // The filter takes out WM_QUIT alone and leaves other messages queued. With several, the
        // last exit code counts.
        while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
            code = static_cast<int>(msg.wParam);
        return code;
    }
};

TEST_F(ResourceMessageBoxTest, StopIconAsksToExitAndYesQuitsWithTheMessageId)
{
    // Two answers for two boxes: OK for the message itself, Yes for the question about exiting
    // that follows a stop icon.
    BoxWatcher watcher({IDOK, IDYES});
    // The result is the answer to the first box; Yes to the question shows up as the posted quit
    // message instead.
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
    // MB_OK is 0, so these are the same flags as a bare MB_ICONSTOP.
    EXPECT_EQ(ResourceMessageBox(MB_OK | MB_ICONSTOP, IDS_NO_TIMER), IDOK);
    EXPECT_EQ(watcher.Seen().size(), 2u);
    // The question was asked, but No posts no quit message, so the drain finds nothing and gives
    // -1.
    EXPECT_EQ(DrainQuit(), -1);
}

TEST_F(ResourceMessageBoxTest, OtherIconsReturnTheAnswerWithoutAQuestion)
{
    for (int answer : {IDOK, IDCANCEL}) {
        // A new watcher for each answer, so that each box is counted alone and the returned button
        // can be compared with the one pressed.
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
    // The flags ask for Yes and No with a stop icon, but the failure notice replaces them: one box
    // without a Yes button, IDOK as the result, and no question about exiting.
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
    // The prefix "Long: " takes 6 characters, so 505 of the 700 letters fit: 6 + 505 = 511.
    EXPECT_EQ(seen[0].text, "Long: " + std::string(505, 'x'));
}

TEST_F(ResourceMessageBoxTest, TheBoxIsOwnedByTheActiveWindowAndFocusReturnsToIt)
{
    HWND owner = CreateWindowExA(0, "EDIT", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    // The box takes the active window as its owner, so the window must be active and focused
    // before the call.
    SetActiveWindow(owner);
    SetFocus(owner);
    {
        BoxWatcher watcher({IDOK}, owner);
        ResourceMessageBox(MB_OK, IDS_SIGN_OFF);
        ASSERT_EQ(watcher.Seen().size(), 1u);
        // A modal box disables its owner while it is open; after it closes the window must be
        // enabled and have the focus again.
        EXPECT_FALSE(watcher.Seen()[0].probeEnabled);
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner);
    DestroyWindow(owner);
}

TEST_F(ResourceMessageBoxTest, WithoutAnActiveWindowTheBoxIsTaskModal)
{
    // WS_EX_NOACTIVATE together with SW_SHOWNA shows the window without activating it, which keeps
    // the thread without an active window.
    HWND other = CreateWindowExA(WS_EX_NOACTIVATE, "STATIC", "other", WS_OVERLAPPEDWINDOW, 250, 10, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ShowWindow(other, SW_SHOWNA);
    if (GetActiveWindow() != nullptr) {
        // GTEST_SKIP returns from the test at once, so the window has to be destroyed before it.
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
    // Static so that the hook's lambda can reach it without a capture; reset below so that a
    // repeated run in the same process starts from 0.
    static int calls;
    calls = 0;
    MessageBoxSettings settings;
    // SetMessageBoxSettings is given a whole new structure, so the name from SetUp must be filled
    // in again.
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
    // The position in the list is the cause number: 0 is no error, 13 a full disk, and 15 lies
    // past the fourteen named errors and gets the unknown text.
    const char* const causes[] = {
        "No error occurred.",
        "An unspecified error occurred.",
        "The file could not be located.",
        "All or part of the path is invalid.",
        "The permitted number of open files was exceeded.",
        "The file could not be accessed.",
        "There was an attempt to use an invalid file handle.",
        "The current working directory cannot be removed.",
        "There are no more directory entries.",
        "There was an error trying to set the file pointer.",
        "There was a hardware error.",
        "SHARE.EXE was not loaded, or a shared region was locked.",
        "There was an attempt to lock a region that was already locked.",
        "The disk is full.",
        "The end of file was reached.",
        "UNKNOWN CAUSE",
    };
    // Every text is checked on its own elsewhere; here the box they go into.
    for (int cause : {0, 13, 15}) {
        BoxWatcher watcher({IDOK});
        EXPECT_EQ(ReportFileError("C:\\Sessions\\host.qzd", cause), IDOK);
        const auto& seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u) << cause;
        EXPECT_EQ(seen[0].text, std::string("File Error:\nC:\\Sessions\\host.qzd\n") + causes[cause]) << cause;
        EXPECT_TRUE(seen[0].visibleButton[IDOK]);
        EXPECT_FALSE(seen[0].visibleButton[IDCANCEL]);
    }
    // A file error asks no question about exiting and so posts no quit message.
    EXPECT_EQ(DrainQuit(), -1);
}

} // namespace
