// The retry rule and the path of new session files.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "BoxWatcher.h"
#include "TestFolder.h"
#include "common/ResourceMessageBox.h"
#include "display/document/SessionPath.h"
#include "display/document/SessionDefaults.h"
#include "display/document/SessionSave.h"

namespace {

// Feeds SaveWithRetry a write that fails a set number of times and a prompt that plays back stored
// answers, then compares the result, the counts and the final error with a table. A second test
// takes the same rule through SaveSessionConfig and real message boxes by making the target file
// read-only. The last two tests check the system error texts and how BuildSessionPath turns a
// session name into a file path. The scripted prompt is a plain function, so it shares its counter
// and answers through globals that must be reset before each table row.
struct Script {
    int failures;             // writes that fail before one succeeds
    std::vector<int> answers; // the user's answers, in order
    BOOL saved;
    int writes;
    int prompts;
};

int g_prompts = 0;
std::vector<int> g_answers;

int ScriptedPrompt(const char* path, DWORD error)
{
    EXPECT_STREQ(path, "x.qzd");
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
    // Once the stored answers run out the prompt cancels, so a retry rule that asks too often ends
    // with a wrong count instead of looping forever.
    int answer = g_prompts < static_cast<int>(g_answers.size()) ? g_answers[g_prompts] : IDCANCEL;
    ++g_prompts;
    return answer;
}

}  // namespace

TEST(SaveRetry, WritesAgainAtOnceThenAsksWhileTheUserRetries)
{
    // The first failure is retried without a prompt. With 4 failures, writes 1 and 2 fail, then
    // three IDRETRY answers lead to writes 3, 4 and 5, and the fifth succeeds: 5 writes, 3
    // prompts.
    const Script scripts[] = {
        {0, {}, TRUE, 1, 0},
        {1, {}, TRUE, 2, 0},
        {2, {IDCANCEL}, FALSE, 2, 1},
        {2, {IDRETRY}, TRUE, 3, 1},
        {4, {IDRETRY, IDRETRY, IDRETRY}, TRUE, 5, 3},
        {9, {IDRETRY, IDCANCEL}, FALSE, 3, 2},
    };
    for (const Script& s : scripts) {
        int writes = 0;
        g_prompts = 0;
        g_answers = s.answers;
        DWORD error = 0;
        auto write = [&](DWORD* code) {
            if (writes++ < s.failures) {
                *code = ERROR_DISK_FULL;
                return FALSE;
            }
            return TRUE;
        };
        EXPECT_EQ(SaveWithRetry(write, "x.qzd", ScriptedPrompt, &error), s.saved) << s.failures;
        EXPECT_EQ(writes, s.writes) << s.failures;
        EXPECT_EQ(g_prompts, s.prompts) << s.failures;
        // A save that succeeds after failures must report 0, not the code left by an earlier
        // attempt.
        EXPECT_EQ(error, s.saved ? 0u : static_cast<DWORD>(ERROR_DISK_FULL)) << s.failures;
    }
}

TEST(SaveRetry, AFileThatCannotBeWrittenIsReportedUntilTheUserCancels)
{
    MessageBoxSettings box;
    box.productName = "Quorvin Client";
    SetMessageBoxSettings(box);
    TestFolder folder;
    std::string path = folder.File("locked.qzd");
    WriteTextFile(path, "[Session]\r\nHostLinkName=KEEP\r\n");
    // The read-only attribute makes each write fail with ERROR_ACCESS_DENIED, the 5 in the
    // expected box text.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    SessionConfig config = DefaultSessionConfig("Courier");
    {
        BoxWatcher watcher({IDRETRY, IDCANCEL});
        EXPECT_FALSE(SaveSessionConfig(path.c_str(), &config, folder.File("kolvarin.ini").c_str()));
        const std::vector<SeenBox>& seen = watcher.Seen();
        // The silent second attempt shows no box, so IDRETRY followed by IDCANCEL gives exactly
        // two.
        ASSERT_EQ(seen.size(), 2u);
        for (const SeenBox& b : seen) {
            EXPECT_EQ(b.caption, "Quorvin Client");
            EXPECT_EQ(b.text, "Unable to save " + path + ".\nError: (5) " + SaveErrorText(ERROR_ACCESS_DENIED));
            EXPECT_TRUE(b.visibleButton[IDRETRY]);
            EXPECT_TRUE(b.visibleButton[IDCANCEL]);
            EXPECT_FALSE(b.visibleButton[IDOK]);
        }
    }
    // Nobody to ask: the failure goes back to the caller.
    DWORD error = 0;
    EXPECT_FALSE(SaveSessionHostLink(path.c_str(), &config, nullptr, nullptr, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // The failed saves must leave the old contents whole, neither emptied nor partly written.
    EXPECT_EQ(ReadTextFile(path), "[Session]\r\nHostLinkName=KEEP\r\n");

    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SaveSessionConfig(path.c_str(), &config, nullptr, nullptr));
    // The settings outlive this test, so the product name is put back to the default for the tests
    // after it.
    SetMessageBoxSettings(MessageBoxSettings{});
}

TEST(SaveRetry, ErrorTextComesFromTheSystem)
{
    std::string known = SaveErrorText(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(known.empty());
    EXPECT_NE(known, "Unknown error");
    EXPECT_EQ(SaveErrorText(0x2000FFFFu), "Unknown error");
}

TEST(SessionPath, NewFilesGoToTheHomeOrStartUpDirectory)
{
    struct Case {
        const char* name;
        BOOL display;
        const char* home;
        const char* startup;
        const char* path;
    } cases[] = {
        {"DSP01", TRUE, "C:\\Home", "c:\\prog\\", "c:\\home\\dsp01.qzd"},
        {"DSP01", FALSE, "c:\\home\\", "c:\\prog\\", "c:\\home\\dsp01.qzp"},
        {"Prt 2", FALSE, "", "c:\\Prog", "c:\\prog\\prt 2.qzp"},
        {"..\\..\\windows\\win", TRUE, "c:\\home", "", "c:\\home\\.._.._windows_win.qzd"},
        {"a/b:c*d?e\"f<g>h|i", TRUE, "c:\\home", "", "c:\\home\\a_b_c_d_e_f_g_h_i.qzd"},
        {"..", TRUE, "c:\\home", "", "c:\\home\\__.qzd"},
    };
    for (const Case& c : cases) {
        CPathName path;
        // The home directory wins, and the start-up one is used when home is empty. A missing
        // trailing backslash is added, the result is lower-cased, and the display flag picks .qzd
        // over .qzp. Characters that a file name can't hold become underscores, so
        // "..\..\windows\win" stays inside the folder as ".._.._windows_win"; a name of just ".."
        // becomes "__".
        BuildSessionPath(c.name, c.display, c.home, c.startup, &path);
        EXPECT_EQ(path.GetPath(), c.path) << c.name;
    }
}
