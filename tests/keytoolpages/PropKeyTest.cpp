// The Keyboard page in a property sheet, its key-capture dialog driven by
// posted key messages through the application's key capture.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "PageHost.h"
#include "config/sheet/PropKey.h"
#include "config/sheet/SheetServices.h"
#include "display/document/SessionDefaults.h"
#include "display/document/SessionFile.h"
#include "display/keyboard/KeyboardMap.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"

namespace {

constexpr HostKeyCode Attention = HostKey::Attention;
constexpr HostKeyCode Help = HostKey::Help;

// Putting HostKey::None empties the slot, which the clear test uses to build its expected map.
void Put(KeyboardMap& map, HostKeyCode code, int key, int column)
{
    KeySlot slot{key, column};
    AssignKey(code, &map, &slot);
}

HostKeyCode At(const KeyboardMap& map, int key, int column)
{
    KeySlot slot{key, column};
    return GetKeyAssignment(&map, &slot);
}

// Start index -1 searches the list from the top, and a missing name gives a negative result. The
// assertion then leaves only this helper, not the calling test. Selecting from code sends no
// selection notification, so the edits and buttons are refreshed by hand.
void SelectLine(CPropKey& page, const char* name)
{
    const int line = static_cast<int>(page.m_listHostKeys.SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                      reinterpret_cast<LPARAM>(name)));
    ASSERT_GE(line, 0) << name;
    page.m_listHostKeys.SetCurSel(line);
    page.RefreshAssignments();
}

bool Enabled(CPropKey& page, int id)
{
    return IsWindowEnabled(page.GetDlgItem(id)->m_hWnd) != FALSE;
}

std::string Text(CWnd& control)
{
    CString text;
    control.GetWindowText(text);
    return static_cast<const char*>(text);
}

// Sent, not posted: the call returns only when the page's handler is done, including a modal
// dialog it opens. A driver must therefore be started before the click.
void Click(CPropKey& page, int id)
{
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
}

// What the capture dialog showed while the driver worked it.
struct CaptureSeen {
    bool found = false;
    bool clearEnabled = false;
    std::string prompt;
    std::string info;
    std::string box;
};

// Presses the keys into the capture dialog, reads what it shows, then
// presses `button` (and answers a message box that follows).
Driver DriveCapture(CaptureSeen* seen, std::vector<UINT> keys, int button)
{
    return Driver([=] {
        HWND dialog = WaitForDialog(IDC_CAPTURE_PROMPT);
        seen->found = dialog != nullptr;
        if (!dialog)
            return;
        seen->clearEnabled = IsWindowEnabled(GetDlgItem(dialog, IDC_CAPTURE_CLEAR)) != FALSE;
        seen->prompt = WindowText(GetDlgItem(dialog, IDC_CAPTURE_PROMPT));
        // Only key-down messages are posted. VK_SHIFT followed by VK_F5 is thus read as SHIFT +
        // F5, since no release comes between them.
        for (UINT vk : keys)
            PostKey(dialog, WM_KEYDOWN, vk);
        if (!keys.empty())
            seen->info = WaitForVisibleText(dialog, IDC_CAPTURE_INFO);
        // Posted after the keys, so the dialog's queue delivers it behind them.
        PostClick(dialog, button);
        // A message box is expected only when OK follows a lone SHIFT or ALT. Waiting for one in
        // the other cases would use up the full ten-second deadline.
        if (button == IDC_CAPTURE_OK && keys.size() == 1 && (keys[0] == VK_SHIFT || keys[0] == VK_MENU)) {
            HWND box = WaitForMessageBox(&seen->box);
            if (box)
                PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
        WaitGone(dialog);
    });
}

// The page is a fixture member, so a test can fill its key map before the sheet opens and examine
// it after the sheet has closed. Run presses OK once the action returns, and each test starts with
// a fresh page.
class PropKeyTest : public ::testing::Test {
protected:
    void Run(std::function<void()> act)
    {
        PageSheet sheet(&page, std::move(act));
        sheet.DoModal();
    }
    CPropKey page;
};

TEST_F(PropKeyTest, HostKeysAreListedAlphabetically)
{
    std::vector<std::string> lines;
    Run([&] {
        const int count = page.m_listHostKeys.GetCount();
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            page.m_listHostKeys.SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
    });
    ASSERT_EQ(lines.size(), 65u);
    // Neighbours are compared without regard to case, and equal names are allowed.
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(lstrcmpiA(lines[i - 1].c_str(), lines[i].c_str()), 0) << lines[i - 1] << " / " << lines[i];
}

TEST_F(PropKeyTest, AnUnassignedKeyShowsEmptyEditsAndGetsTheCapturedKey)
{
    CaptureSeen seen;
    std::string first, second, after;
    // Both start as the opposite of what is expected, so the test fails if the action never runs.
    bool setFirst = false, setSecond = true;
    Run([&] {
        SelectLine(page, "Attention");
        first = Text(page.m_editFirst);
        second = Text(page.m_editSecond);
        setFirst = Enabled(page, IDC_KEY_SET_FIRST);
        setSecond = Enabled(page, IDC_KEY_SET_SECOND);
        // The first place is empty, so its Set button is the only one enabled. The captured F5
        // must land in the Shift column of the map, not the plain one.
        Driver driver = DriveCapture(&seen, {VK_SHIFT, VK_F5}, IDC_CAPTURE_OK);
        Click(page, IDC_KEY_SET_FIRST);
        driver.Join();
        after = Text(page.m_editFirst);
    });
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    EXPECT_TRUE(setFirst);
    EXPECT_FALSE(setSecond);
    ASSERT_TRUE(seen.found);
    EXPECT_FALSE(seen.clearEnabled);
    EXPECT_EQ(seen.prompt, "The next key typed will be used as the PC key for\nSend the Attention key to the host\nAttention");
    EXPECT_EQ(seen.info, "SHIFT + F5\nis not currently in use");
    EXPECT_EQ(after, "SHIFT + F5");
    EXPECT_EQ(At(page.m_keyMap, VK_F5, KeyColumn::Shift), Attention);
}

TEST_F(PropKeyTest, WithoutTheApplicationsKeyCaptureNoKeyCanBeSet)
{
    // The services are shared by the whole process. The original set is kept and put back after
    // the sheet closes, because later tests need the key capture.
    const SheetServices installed = GetSheetServices();
    SheetServices without = installed;
    without.SetKeyCapture = nullptr;
    InstallSheetServices(without);
    Put(page.m_keyMap, Attention, VK_F3, KeyColumn::Plain);
    bool setFirst = true, setSecond = true;
    std::string first;
    Run([&] {
        SelectLine(page, "Attention");
        setFirst = Enabled(page, IDC_KEY_SET_FIRST);
        setSecond = Enabled(page, IDC_KEY_SET_SECOND);
        first = Text(page.m_editFirst);
    });
    InstallSheetServices(installed);
    EXPECT_FALSE(setFirst);
    EXPECT_FALSE(setSecond);
    // The existing assignment is still shown although neither place can be changed.
    EXPECT_EQ(first, "F3");
}

// Places are ordered by key code, then by column, not by the order of assignment. F7 comes before
// F9, and Shift before Alt within F7, so the edits show SHIFT + F7 and ALT + F7 while F9, put
// first, appears in neither.
TEST_F(PropKeyTest, TheFirstTwoPlacesShowLowestKeyFirst)
{
    Put(page.m_keyMap, Attention, VK_F9, KeyColumn::Plain);
    Put(page.m_keyMap, Attention, VK_F7, KeyColumn::Alt);
    Put(page.m_keyMap, Attention, VK_F7, KeyColumn::Shift);
    std::string first, second;
    Run([&] {
        SelectLine(page, "Attention");
        first = Text(page.m_editFirst);
        second = Text(page.m_editSecond);
    });
    EXPECT_EQ(first, "SHIFT + F7");
    EXPECT_EQ(second, "ALT + F7");
}

// Setting the first place replaces its old key, so F3 ends up unassigned. SHIFT + F5 moves from
// Help to Attention, and since it was Help's only key, the search for Help's assignments then
// returns 0.
TEST_F(PropKeyTest, ACombinationOfAnotherHostKeyMovesToTheSelectedOne)
{
    Put(page.m_keyMap, Attention, VK_F3, KeyColumn::Plain);
    Put(page.m_keyMap, Help, VK_F5, KeyColumn::Shift);
    CaptureSeen seen;
    Run([&] {
        SelectLine(page, "Attention");
        // Leaving the action destroys the driver, which joins its thread, so the results are
        // complete before Run returns.
        Driver driver = DriveCapture(&seen, {VK_SHIFT, VK_F5}, IDC_CAPTURE_OK);
        Click(page, IDC_KEY_SET_FIRST);
    });
    EXPECT_TRUE(seen.clearEnabled);
    EXPECT_EQ(seen.info, "SHIFT + F5\n is currently set to \nHelp");
    EXPECT_EQ(At(page.m_keyMap, VK_F5, KeyColumn::Shift), Attention);
    EXPECT_EQ(At(page.m_keyMap, VK_F3, KeyColumn::Plain), HostKey::None);
    KeySlot a{}, b{};
    EXPECT_EQ(FindKeyAssignments(Help, &page.m_keyMap, &a, &b), 0);
}

TEST_F(PropKeyTest, ALoneModifierIsRefusedAndTheMapStays)
{
    Put(page.m_keyMap, Attention, VK_F3, KeyColumn::Plain);
    // The snapshot lets the whole map be compared byte for byte, so a change in any slot shows,
    // not just one at F3.
    const KeyboardMap before = page.m_keyMap;
    CaptureSeen seen;
    Run([&] {
        SelectLine(page, "Attention");
        Driver driver = DriveCapture(&seen, {VK_SHIFT}, IDC_CAPTURE_OK);
        Click(page, IDC_KEY_SET_FIRST);
    });
    EXPECT_EQ(seen.box, "You may not use a lone modifier key (SHIFT or ALT) as an assignment.  You must use another "
                        "key in combination with a modifier key.");
    EXPECT_EQ(std::memcmp(&before, &page.m_keyMap, sizeof before), 0);
}

// Attention holds F3 and ALT + F4, which makes ALT + F4 the second place. Cancelling after F8 must
// leave the map untouched; Clear must then empty ALT + F4 alone, keeping F3 and Help's F1.
TEST_F(PropKeyTest, ClearEmptiesOnlyTheChosenPlaceAndCancelNothing)
{
    Put(page.m_keyMap, Attention, VK_F3, KeyColumn::Plain);
    Put(page.m_keyMap, Attention, VK_F4, KeyColumn::Alt);
    Put(page.m_keyMap, Help, VK_F1, KeyColumn::Plain);
    KeyboardMap expected = page.m_keyMap;
    Put(expected, HostKey::None, VK_F4, KeyColumn::Alt);
    const KeyboardMap before = page.m_keyMap;
    CaptureSeen cancelled, cleared;
    KeyboardMap afterCancel{};
    std::string second;
    Run([&] {
        SelectLine(page, "Attention");
        {
            Driver driver = DriveCapture(&cancelled, {VK_F8}, IDC_CAPTURE_CANCEL);
            Click(page, IDC_KEY_SET_SECOND);
        }
        // Copied between the two clicks, because the map has changed again by the time the sheet
        // closes.
        afterCancel = page.m_keyMap;
        Driver driver = DriveCapture(&cleared, {}, IDC_CAPTURE_CLEAR);
        Click(page, IDC_KEY_SET_SECOND);
        driver.Join();
        second = Text(page.m_editSecond);
    });
    EXPECT_EQ(std::memcmp(&before, &afterCancel, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&expected, &page.m_keyMap, sizeof expected), 0);
    EXPECT_EQ(second, "");
}

// The map passes through one page and its OK press, is written to a session file, and is read back
// by a second page through Copy From. Comparing the two maps byte for byte covers every slot,
// while the F3 text shows that the second page displays what it loaded.
TEST_F(PropKeyTest, TheChangedMapGoesThroughTheSessionFileAndCopyFromReadsIt)
{
    Put(page.m_keyMap, Attention, VK_F3, KeyColumn::Plain);
    Run([&] { SelectLine(page, "Attention"); });
    auto config = std::make_unique<SessionConfig>(DefaultSessionConfig("Courier New"));
    config->KeyboardMap = page.m_keyMap;
    const std::string path = TempFile("keypages_map.qzd");
    DWORD error = 0;
    ASSERT_TRUE(WriteSessionConfig(0, path.c_str(), config.get(), &error, ""));

    CPropKey copy;
    std::string first;
    {
        PageSheet sheet(&copy, [&] {
            // The click blocks while the open-file dialog is up, so the driver must already be
            // waiting for it.
            Driver driver = DriveOpenFile(path);
            Click(copy, IDC_KEY_COPY_FROM);
            driver.Join();
            // Selecting the line after the load refreshes the edit from the copied map.
            SelectLine(copy, "Attention");
            first = Text(copy.m_editFirst);
        });
        sheet.DoModal();
    }
    EXPECT_EQ(first, "F3");
    EXPECT_EQ(std::memcmp(&copy.m_keyMap, &page.m_keyMap, sizeof page.m_keyMap), 0);
    DeleteFileA(path.c_str());
}

TEST_F(PropKeyTest, CopyFromAFileWithoutKeysGivesTheDefaultMap)
{
    const std::string path = TempFile("keypages_nokeys.qzd");
    WritePrivateProfileStringA("Session", "VRX", "0", path.c_str());
    // With all three names null the call flushes cached profile data, so the file is on disk
    // before the page reads it.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    Run([&] {
        Driver driver = DriveOpenFile(path);
        Click(page, IDC_KEY_COPY_FROM);
    });
    KeyboardMap defaults{};
    LoadDefaultKeyboardMap(&defaults);
    EXPECT_EQ(std::memcmp(&defaults, &page.m_keyMap, sizeof defaults), 0);
    DeleteFileA(path.c_str());
}

}  // namespace
