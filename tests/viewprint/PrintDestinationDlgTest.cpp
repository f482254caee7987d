// The print-destination dialog run modally while a second thread looks at
// it and presses its buttons as a user would; the mail rule's search.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>

#include "platform/framework/MailAvailability.h"
#include "display/view/PrintDestinationDlg.h"
#include "resources/kolvarin/PrintDestinationIds.h"

namespace {

// Runs the real print-destination dialog and checks what it shows and returns. DoModal blocks the
// test thread, so RunDialog starts a second thread that finds the window by this caption, fills a
// Seen record, clicks a choice and presses a button. The test reads the record after that thread
// has been joined. MapiSetting changes the WIN.INI value on which the mail choice depends and puts
// it back afterwards, and the last test covers where the mail library is searched for.
const char* const kCaption = "Print Emulator Configuration";

HWND WaitForDialog(DWORD thread)
{
    struct Search {
        HWND found;
    } search{nullptr};
    // Polls every 20 ms for up to 10 seconds and returns null on time-out. The unsigned
    // subtraction stays correct when the tick counter wraps.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(20)) {
        EnumThreadWindows(
            thread,
            [](HWND w, LPARAM p) -> BOOL {
                char text[128] = {};
                GetWindowTextA(w, text, sizeof text);
                // A dialog handles its initialisation before it is shown, so waiting for a visible
                // window means its controls are already set up.
                if (IsWindowVisible(w) && std::string(text) == kCaption) {
                    reinterpret_cast<Search*>(p)->found = w;
                    // FALSE ends the enumeration at the first match; the result travels through
                    // the LPARAM because a callback without captures cannot reach the local
                    // directly.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
    }
    return nullptr;
}

std::string Text(HWND dialog, int id)
{
    char text[128] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

struct Seen {
    // Stays false when the window never appears, which tells that case apart from a dialog with
    // wrong contents.
    bool found = false;
    std::string radios[4];
    bool printerChecked = false;
    bool mailEnabled = false;
    bool groupShown = false;
};

// Runs the dialog; the user looks, clicks `choose` (0 none) and then presses `button`.
INT_PTR RunDialog(CPrintDestinationDlg& dialog, Seen& seen, int choose, int button)
{
    // Taken before the thread starts, since inside the lambda the same call would give the second
    // thread's own id.
    const DWORD thread = GetCurrentThreadId();
    std::thread user([&] {
        HWND w = WaitForDialog(thread);
        if (!w)
            return;
        seen.found = true;
        for (int i = 0; i < 4; ++i)
            seen.radios[i] = Text(w, IDC_DEST_PRINTER + i);
        seen.printerChecked = IsDlgButtonChecked(w, IDC_DEST_PRINTER) == BST_CHECKED;
        seen.mailEnabled = IsWindowEnabled(GetDlgItem(w, IDC_DEST_MAIL)) != FALSE;
        seen.groupShown = FindWindowExA(w, nullptr, "Button", "Print Destination") != nullptr;
        // Sent rather than posted, so the choice is in effect before the button press is queued.
        if (choose)
            SendMessageA(GetDlgItem(w, choose), BM_CLICK, 0, 0);
        // Posted, so this thread does not wait on a handler that closes the window.
        PostMessageA(w, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    const INT_PTR result = dialog.DoModal();
    // The thread writes through references to this function's variables and the caller's record,
    // so it must finish before either is used or goes away.
    user.join();
    return result;
}

// WIN.INI's [MAIL] MAPI for the test's length, then as it was.
class MapiSetting {
public:
    explicit MapiSetting(const char* value)
    {
        // The default "\x01" marks a missing key: if it comes back, there was no value to keep.
        m_had = GetProfileStringA("MAIL", "MAPI", "\x01", m_old, sizeof m_old) > 0 && m_old[0] != '\x01';
        WriteProfileStringA("MAIL", "MAPI", value);
    }
    // A null value deletes the key, which restores the state in which it did not exist.
    ~MapiSetting() { WriteProfileStringA("MAIL", "MAPI", m_had ? m_old : nullptr); }

private:
    char m_old[64] = {};
    bool m_had = false;
};

}  // namespace

TEST(PrintDestinationDlg, OkGivesTheChosenDestinationAndMailIsOfferedWithMapi)
{
    MapiSetting mapi("1");
    ASSERT_TRUE(MailAvailable()) << "Wine's MAPI32.DLL is in its system directory";
    // A click of 0 leaves the dialog as it opened, so OK must then give the printer, value 0.
    const struct {
        int click;
        int expected;
    } cases[] = {{0, 0}, {IDC_DEST_FILE, 1}, {IDC_DEST_MAIL, 2}, {IDC_DEST_CLIPBOARD, 3}};
    for (const auto& c : cases) {
        CPrintDestinationDlg dialog;
        Seen seen;
        ASSERT_EQ(IDOK, RunDialog(dialog, seen, c.click, IDOK));
        ASSERT_TRUE(seen.found);
        EXPECT_EQ("Printer", seen.radios[0]);
        EXPECT_EQ("File", seen.radios[1]);
        EXPECT_EQ("MAPI Mail", seen.radios[2]);
        EXPECT_EQ("Clipboard", seen.radios[3]);
        EXPECT_TRUE(seen.groupShown);
        // Holds for every row because the second thread looks before it clicks.
        EXPECT_TRUE(seen.printerChecked);
        EXPECT_TRUE(seen.mailEnabled);
        EXPECT_EQ(c.expected, dialog.Destination);
    }
}

TEST(PrintDestinationDlg, CancelGivesNoDestination)
{
    CPrintDestinationDlg dialog;
    Seen seen;
    EXPECT_EQ(IDCANCEL, RunDialog(dialog, seen, IDC_DEST_CLIPBOARD, IDCANCEL));
    EXPECT_TRUE(seen.found);
    // The clipboard was clicked before Cancel, so this shows that the choice is taken over on OK
    // and not on the click.
    EXPECT_EQ(CPrintDestinationDlg::Printer, dialog.Destination);
}

TEST(PrintDestinationDlg, MailIsGreyedWhenWinIniSaysNoMapi)
{
    // The null entry removes the key altogether, so a missing setting is covered as well as an
    // explicit 0.
    for (const char* value : {"0", static_cast<const char*>(nullptr)}) {
        MapiSetting mapi(value);
        EXPECT_FALSE(MailAvailable());
        CPrintDestinationDlg dialog;
        Seen seen;
        ASSERT_EQ(IDOK, RunDialog(dialog, seen, 0, IDOK));
        EXPECT_FALSE(seen.mailEnabled) << (value ? value : "no value");
    }
}

// A library in the current directory does not count; the same library
// beside the program does.
TEST(MailAvailability, TheLibraryIsLookedForWhereTheProgramLoadsIt)
{
    const char* const name = "QVPLANTED.DLL";
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    const std::string dir = std::string(temp) + "qv_mapi_cwd";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string planted = dir + "\\" + name;
    {
        // An empty file is enough, because the search asks whether the file exists and does not
        // load it.
        HANDLE f = CreateFileA(planted.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, f);
        CloseHandle(f);
    }
    char oldCwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, oldCwd);
    ASSERT_TRUE(SetCurrentDirectoryA(dir.c_str()));
    char found[MAX_PATH];
    // Both searches run while the directory is current. Their results are kept and checked after
    // the old directory is back, so a failed check cannot leave the process there.
    const bool searchPathFinds = SearchPathA(nullptr, name, nullptr, MAX_PATH, found, nullptr) > 0;
    const bool foundFromCwd = LibraryFoundWhereLoaded(name);
    SetCurrentDirectoryA(oldCwd);
    EXPECT_TRUE(searchPathFinds) << "the system's search path takes the current directory";
    EXPECT_FALSE(foundFromCwd);

    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string beside(program);
    // Cuts the path after the last separator, so the name replaces the program's file name in the
    // same directory.
    beside = beside.substr(0, beside.find_last_of("\\/") + 1) + name;
    ASSERT_TRUE(CopyFileA(planted.c_str(), beside.c_str(), FALSE));
    EXPECT_TRUE(LibraryFoundWhereLoaded(name));
    DeleteFileA(beside.c_str());
    DeleteFileA(planted.c_str());
    // A directory can be removed only when it is empty and no longer current, so this follows the
    // file deletion and the earlier change back.
    RemoveDirectoryA(dir.c_str());
    EXPECT_TRUE(LibraryFoundWhereLoaded("MAPI32.DLL"));
}
