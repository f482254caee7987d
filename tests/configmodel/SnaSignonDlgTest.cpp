// The sign-on dialog, driven from a second thread while the test thread
// runs it modally, as a user would type into it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "config/manager/SnaSignonDlg.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

// Runs the sign-on dialog modally on the test thread while a second thread plays the user, finding
// its windows, typing and pressing OK. The second thread starts before the dialog exists, so the
// helpers poll until a window with the right caption is visible. What it sees goes into variables
// of the test and is checked after DoModal has returned and the thread has been joined.
const char* const kCaption = "SNA Server Signon Information";
const char* const kNeedsUser =
    "If you choose not to display the signon dialog when connecting to the SNA network then you must enter a "
    "User ID.";

// Waits for a visible top-level window of the thread with that caption.
HWND WaitForWindow(DWORD thread, const char* caption, DWORD timeoutMs = 10000)
{
    // The callback takes no captures, so that it converts to a plain function pointer; this struct
    // carries the search terms in and the window out through the LPARAM.
    struct Search { DWORD thread; const char* caption; HWND found; } search{thread, caption, nullptr};
    // The unsigned subtraction gives the right elapsed time even when the tick count wraps to
    // zero.
    for (DWORD start = GetTickCount(); GetTickCount() - start < timeoutMs; Sleep(20)) {
        EnumThreadWindows(thread, [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char text[256] = {};
            GetWindowTextA(w, text, sizeof text);
            if (IsWindowVisible(w) && std::string(text) == s->caption) {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
    }
    return nullptr;
}

std::string Text(HWND window)
{
    char text[256] = {};
    SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// WM_CHAR goes through the edit's own input handling, so upper case and the length limit apply as
// they do for real keys. SendMessageA returns after the dialog's thread has handled a character,
// so the text is complete when this returns.
void Type(HWND edit, const char* text)
{
    for (const char* c = text; *c; ++c)
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)), 1);
}

// The message box of the thread that is not the dialog, its text and OK.
std::string AnswerBox(DWORD thread, HWND dialog)
{
    // The short wait of 50 ms is repeated for up to ten seconds.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
        HWND box = WaitForWindow(thread, "Quorvin Client", 50);
        if (!box || box == dialog)
            continue;
        std::string text;
        EnumChildWindows(box, [](HWND child, LPARAM p) -> BOOL {
            char cls[16] = {};
            GetClassNameA(child, cls, sizeof cls);
            char text[512] = {};
            GetWindowTextA(child, text, sizeof text);
            // Static controls without text are passed over, so the message is what remains.
            if (_stricmp(cls, "Static") == 0 && text[0])
                *reinterpret_cast<std::string*>(p) = text;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&text));
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return text;
    }
    return "<no box>";
}

// The two flags start at the opposite of what the test expects, so a user thread that never finds
// the dialog fails the checks.
struct Observed {
    bool okEnabledAtStart = true;
    bool okEnabledAfterName = false;
    std::string systemName, userId;
    bool systemLimitedTo8 = false;
    std::string boxText;
};

TEST(SnaSignonDlg, TypingIsUpperCaseAndAUserIdIsNeededWithoutPrompt)
{
    UseProductCaption();
    // The id is taken here because the user thread would get its own, which has no dialog.
    const DWORD thread = GetCurrentThreadId();
    Observed seen;
    std::thread user([&] {
        HWND dialog = WaitForWindow(thread, kCaption);
        if (!dialog)
            return;
        HWND ok = GetDlgItem(dialog, IDOK);
        HWND name = GetDlgItem(dialog, IDC_SIGNON_SYSTEM_NAME);
        HWND userId = GetDlgItem(dialog, IDC_SIGNON_USER_ID);
        seen.okEnabledAtStart = IsWindowEnabled(ok) != FALSE;
        // Nine characters are typed in lower case; the ninth must be dropped and the rest shown as
        // AS400ABC.
        Type(name, "as400abcx");
        seen.okEnabledAfterName = IsWindowEnabled(ok) != FALSE;
        seen.systemName = Text(name);
        SendMessageA(GetDlgItem(dialog, IDC_SIGNON_PROMPT), BM_SETCHECK, BST_UNCHECKED, 0);
        // OK is posted because it opens a message box. A sent message would not return until the
        // box was answered, and it is this same thread that answers it.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        seen.boxText = AnswerBox(thread, dialog);
        // The refused OK left the dialog open, so the user ID is filled in and OK is pressed
        // again.
        Type(userId, "user1");
        Type(GetDlgItem(dialog, IDC_SIGNON_PASSWORD), "secret");
        seen.userId = Text(userId);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CSnaSignonDlg dialog;
    INT_PTR result = dialog.DoModal();
    // The join comes before the checks, so the user thread has finished writing to the shared
    // values.
    user.join();

    EXPECT_FALSE(seen.okEnabledAtStart);
    EXPECT_TRUE(seen.okEnabledAfterName);
    EXPECT_EQ("AS400ABC", seen.systemName);   // the edit stops at 8
    EXPECT_EQ(kNeedsUser, seen.boxText);
    EXPECT_EQ("USER1", seen.userId);
    ASSERT_EQ(IDOK, result);
    EXPECT_EQ("AS400ABC", dialog.m_SystemName);
    EXPECT_EQ("USER1", dialog.m_UserID);
    EXPECT_EQ("SECRET", dialog.m_Password);
    EXPECT_EQ(0, dialog.m_Prompt);
}

TEST(SnaSignonDlg, GivenValuesAreShownAndPromptNeedsNoUserId)
{
    UseProductCaption();
    const DWORD thread = GetCurrentThreadId();
    std::atomic<bool> okEnabled{false};
    std::string shownName;
    std::thread user([&] {
        HWND dialog = WaitForWindow(thread, kCaption);
        if (!dialog)
            return;
        okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
        shownName = Text(GetDlgItem(dialog, IDC_SIGNON_SYSTEM_NAME));
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CSnaSignonDlg dialog;
    dialog.m_SystemName = "AS400A";
    // A new dialog has the prompt switched on, and that is why OK is accepted below with an empty
    // user ID.
    EXPECT_EQ(1, dialog.m_Prompt);
    INT_PTR result = dialog.DoModal();
    user.join();
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ("AS400A", shownName);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("", dialog.m_UserID);
}

}  // namespace
