// The ToolBar page in a property sheet and its macro-definition dialog,
// driven from a second thread.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "PageHost.h"
#include "config/sheet/PropTool.h"
#include "display/view/AvailableButtons.h"
#include "display/document/SessionDefaults.h"
#include "display/document/SessionFile.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

// Fills the toolbar page's button and macro arrays, shows the page in a modal sheet and works its
// controls through window messages. The test's steps run while the sheet is up, and the arrays are
// checked afterwards, since they belong to the fixture and outlast the window. A click that opens
// a dialog does not return until that dialog closes, so the driver thread that answers it must be
// started first. The arrays can also be saved as a session file, which is read back key by key or
// loaded into a second page.
constexpr ToolbarButton MacroRow(int macro) { return {ID_MACRO_BUTTON_FIRST + macro, 23 + macro, ToolbarKind::Macro}; }
// Command and image rise together: row 2 is command 32782 with image 78.
constexpr ToolbarButton HostKeyRow(int i) { return {32780 + i, 76 + i, ToolbarKind::HostKey}; }

// The offered table's row with the command.
int OfferedIndex(int command)
{
    // The table ends at a row whose command is 0. The index found also serves as the list position
    // in Offer, so the list must keep the table's order.
    const ToolbarButton* rows = GetAvailableButtons();
    for (int i = 0; rows[i].Command != 0; ++i)
        if (rows[i].Command == command)
            return i;
    return -1;
}

bool Same(const ToolbarButton& a, const ToolbarButton& b)
{
    return a.Command == b.Command && a.Image == b.Image && a.Kind == b.Kind;
}

// What the macro dialog showed and what a message box said.
struct MacroSeen {
    // Stays false when the dialog or its name field never appeared; the other members then keep
    // their defaults and prove nothing.
    bool found = false;
    std::string name;
    std::string box;
    // True when the dialog was still open after its message box was answered. Without a box it
    // stays false.
    bool stayed = false;
};

// Types name and file (nullptr: leave the field), presses OK; a box that
// follows is answered and the dialog then cancelled.
Driver DriveMacro(MacroSeen* seen, const char* name, const char* file, const char* browsed = nullptr)
{
    // "\x01" marks a field to leave alone, because an empty string is itself an input: it clears
    // the field. The texts are copied into strings here so that the thread does not depend on the
    // caller's pointers.
    std::string n = name ? name : "\x01", f = file ? file : "\x01", b = browsed ? browsed : "";
    return Driver([=] {
        HWND dialog = WaitForDialog(IDC_MACRO_BROWSE);
        seen->found = dialog && GetDlgItem(dialog, IDC_MACRO_NAME);
        if (!seen->found)
            return;
        if (n != "\x01")
            SetDlgItemTextA(dialog, IDC_MACRO_NAME, n.c_str());
        if (f != "\x01")
            SetDlgItemTextA(dialog, IDC_MACRO_FILE, f.c_str());
        if (!b.empty()) {
            PostClick(dialog, IDC_MACRO_BROWSE);
            AnswerOpenFile(b);
        }
        // Read after browsing and before OK, so it shows what picking a file did to the typed
        // name.
        seen->name = WindowText(GetDlgItem(dialog, IDC_MACRO_NAME));
        PostClick(dialog, IDOK);
        const DWORD start = GetTickCount();
        HWND box = nullptr;
        // Ends when the dialog closes by itself, a box appears or three seconds pass.
        while (IsWindow(dialog) && !box && GetTickCount() - start < 3000) {
            Sleep(20);
            std::string text;
            box = WaitForMessageBox(&text, 0, dialog);
            if (box)
                seen->box = text;
        }
        if (box) {
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            WaitGone(box);
            // Looked at only once the box is gone, and before Cancel, which would close the dialog
            // in either case.
            seen->stayed = IsWindow(dialog) != FALSE;
            PostClick(dialog, IDCANCEL);
        }
        WaitGone(dialog);
    });
}

class PropToolTest : public ::testing::Test {
protected:
    void Run(std::function<void()> act)
    {
        // The sheet is local but the page is a member, so a test can call Run several times on the
        // same arrays. What the list controls show has to be copied out inside the act.
        PageSheet sheet(&page, std::move(act));
        sheet.DoModal();
    }
    void Click(int id)
    {
        // Sends the page the notification a real button sends, straight to its handler. The call
        // returns when the handler does, and it gets through even if the button is disabled.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
    }
    void Offer(int command) { page.m_listAvailable.SetCurSel(OfferedIndex(command)); }
    int Count() { return page.m_listCurrent.GetCount(); }
    std::string Key(const std::string& path, const char* section, const char* key)
    {
        char value[400] = {};
        GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, path.c_str());
        return value;
    }
    std::string WriteFile(const char* name)
    {
        auto config = std::make_unique<SessionConfig>(DefaultSessionConfig("Courier New"));
        // Copies raw bytes over the default configuration, so the page's arrays and the
        // configuration's must have the same layout.
        std::memcpy(config->CustomToolBar, page.m_buttons, sizeof page.m_buttons);
        std::memcpy(config->MacroButtons, page.m_macros, sizeof page.m_macros);
        const std::string path = TempFile(name);
        DWORD error = 0;
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(WriteSessionConfig(0, path.c_str(), config.get(), &error, ""));
        return path;
    }
    CPropTool page;
};

TEST_F(PropToolTest, FortyNineButtonsTakeNoMoreAndFiftyReadAreAllShown)
{
    // Only 30 different rows are used, so row 30 repeats row 0; duplicates count as buttons like
    // any other.
    for (int i = 0; i < 49; ++i)
        page.m_buttons[i] = HostKeyRow(i % 30);
    int afterAdd = 0;
    Run([&] {
        Offer(32787);
        Click(IDC_TOOL_ADD);
        afterAdd = Count();
    });
    EXPECT_EQ(afterAdd, 49);
    EXPECT_EQ(page.m_buttons[49].Command, 0);

    // Written straight into the array, because Add has just refused to fill this row.
    page.m_buttons[49] = HostKeyRow(5);
    const std::string path = WriteFile("keypages_fifty.qzd");
    CPropTool copy;
    int shown = 0;
    // Built by hand because Run shows the fixture's page. The second page has had no buttons put
    // in, so the count comes from the file.
    PageSheet sheet(&copy, [&] {
        Driver driver = DriveOpenFile(path);
        copy.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TOOL_COPY_FROM, BN_CLICKED),
                         reinterpret_cast<LPARAM>(copy.GetDlgItem(IDC_TOOL_COPY_FROM)->m_hWnd));
        driver.Join();
        shown = copy.m_listCurrent.GetCount();
    });
    sheet.DoModal();
    EXPECT_EQ(shown, 50);
    DeleteFileA(path.c_str());
}

TEST_F(PropToolTest, TheLastButtonIsNotRemoved)
{
    page.m_buttons[0] = HostKeyRow(1);
    bool removeEnabled = true;
    Run([&] {
        page.m_listCurrent.SetCurSel(0);
        // Selecting by code sends no selection-change notification, so the button states must be
        // refreshed by hand.
        page.UpdateButtons();
        removeEnabled = IsWindowEnabled(page.GetDlgItem(IDC_TOOL_REMOVE)->m_hWnd) != FALSE;
        // The message reaches the handler although the button is disabled, so this checks that the
        // handler refuses too.
        Click(IDC_TOOL_REMOVE);
    });
    EXPECT_FALSE(removeEnabled);
    EXPECT_TRUE(Same(page.m_buttons[0], HostKeyRow(1)));
}

TEST_F(PropToolTest, AddInsertsBeforeTheSelectionOrAppends)
{
    LoadDefaultToolbar(page.m_buttons);
    const ToolbarButton firstDefault = page.m_buttons[0], secondDefault = page.m_buttons[1];
    Run([&] {
        page.m_listCurrent.SetCurSel(1);
        Offer(32787);
        Click(IDC_TOOL_ADD);
        // With no selection, the next Add goes to the end.
        page.m_listCurrent.SetCurSel(-1);
        Offer(32789);
        Click(IDC_TOOL_ADD);
    });
    EXPECT_TRUE(Same(page.m_buttons[0], firstDefault));
    EXPECT_EQ(page.m_buttons[1].Command, 32787);
    EXPECT_TRUE(Same(page.m_buttons[2], secondDefault));
    // Four default buttons and the inserted one fill rows 0 to 4, so the appended one lands in row
    // 5.
    EXPECT_EQ(page.m_buttons[5].Command, 32789);
    EXPECT_EQ(page.m_buttons[6].Command, 0);
}

TEST_F(PropToolTest, EditOnTheFirstMacroButtonAndBrowseOverwritesTheTypedName)
{
    page.m_buttons[0] = MacroRow(0);
    page.m_buttons[1] = HostKeyRow(2);
    lstrcpyA(page.m_macros[0].Name, "Old");
    lstrcpyA(page.m_macros[0].File, "c:\\old.qzm");
    const std::string macroFile = TempFile("keypages_daily.qzm");
    // Writing a key creates the file, so that the open dialog has an existing one to pick.
    WritePrivateProfileStringA("Macro", "Step", "1", macroFile.c_str());
    // With three nulls the call writes no key but flushes what is cached for the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, macroFile.c_str());
    MacroSeen seen;
    bool editEnabled = false;
    Run([&] {
        page.m_listCurrent.SetCurSel(0);
        page.UpdateButtons();
        editEnabled = IsWindowEnabled(page.GetDlgItem(IDC_TOOL_EDIT)->m_hWnd) != FALSE;
        Driver driver = DriveMacro(&seen, "Typed", nullptr, macroFile.c_str());
        Click(IDC_TOOL_EDIT);
    });
    EXPECT_TRUE(editEnabled);
    ASSERT_TRUE(seen.found);
    // The picked file's name without folder and extension has replaced "Typed".
    EXPECT_EQ(seen.name, "keypages_daily");
    EXPECT_STREQ(page.m_macros[0].Name, "keypages_daily");
    EXPECT_EQ(lstrcmpiA(page.m_macros[0].File, macroFile.c_str()), 0);
    DeleteFileA(macroFile.c_str());
}

TEST_F(PropToolTest, RefusedMacroDefinitionsAddNothing)
{
    page.m_buttons[0] = HostKeyRow(2);
    // 300 characters, over the limit of 259 named in the message.
    const std::string longFile(300, 'f');
    struct Case {
        const char* name;
        const char* file;
        const char* box;
    } cases[] = {
        {"a,b", "x.qzm", "Commas are not allowed in macro names."},
        {"Name", longFile.c_str(), "Please enter no more than 259 characters."},
        {"Name", "", ""},
    };
    // The page is shared by the cases, so each must leave row 1 and macro 3 empty for the next.
    // The last case, an empty file name, is dropped without a box.
    for (const Case& c : cases) {
        MacroSeen seen;
        Run([&] {
            page.m_listCurrent.SetCurSel(-1);
            Offer(ID_MACRO_BUTTON_FIRST + 3);
            Driver driver = DriveMacro(&seen, c.name, c.file);
            Click(IDC_TOOL_ADD);
        });
        ASSERT_TRUE(seen.found) << c.name;
        EXPECT_EQ(seen.box, c.box) << c.name;
        // The dialog is expected to stay open exactly when a message was expected.
        EXPECT_EQ(seen.stayed, *c.box != '\0') << c.name;
        EXPECT_EQ(page.m_buttons[1].Command, 0) << c.name;
        EXPECT_STREQ(page.m_macros[3].Name, "") << c.name;
    }
}

TEST_F(PropToolTest, TheFileHoldsButtonsAndMacrosAndDefaultLeavesNoMacro)
{
    page.m_buttons[0] = HostKeyRow(2);
    MacroSeen seen;
    Run([&] {
        page.m_listCurrent.SetCurSel(-1);
        Offer(ID_MACRO_BUTTON_FIRST + 3);
        Driver driver = DriveMacro(&seen, "Daily", "c:\\m\\daily.qzm");
        Click(IDC_TOOL_ADD);
    });
    std::string path = WriteFile("keypages_tool.qzd");
    EXPECT_EQ(Key(path, "CustomToolBar", "CustomButton0"), "32782,78,2");
    // Macro 3 gives command 32848 + 3, image 23 + 3 and kind 1.
    EXPECT_EQ(Key(path, "CustomToolBar", "CustomButton1"), "32851,26,1");
    EXPECT_EQ(Key(path, "CustomToolBar", "CustomButton2"), "<none>");
    // The key carries the macro's number, 3, not the row of its button, 1.
    EXPECT_EQ(Key(path, "MacroButtons", "Macro3"), "Daily,c:\\m\\daily.qzm");

    Run([&] { Click(IDC_TOOL_DEFAULT); });
    path = WriteFile("keypages_tool.qzd");
    char keys[2048] = {};
    // A null key asks for the names of all keys in the section, so an empty first character means
    // there are none.
    GetPrivateProfileStringA("MacroButtons", nullptr, "", keys, sizeof keys, path.c_str());
    EXPECT_EQ(keys[0], '\0');
    ToolbarButton defaults[CustomToolBarRows];
    LoadDefaultToolbar(defaults);
    // Compares the whole array, so the rows behind the defaults must have been cleared as well.
    EXPECT_EQ(std::memcmp(defaults, page.m_buttons, sizeof defaults), 0);
    DeleteFileA(path.c_str());
}

TEST_F(PropToolTest, RemovingOneOfTwoButtonsOfAMacroKeepsItsDefinition)
{
    page.m_buttons[0] = MacroRow(3);
    page.m_buttons[1] = HostKeyRow(2);
    page.m_buttons[2] = MacroRow(3);
    lstrcpyA(page.m_macros[3].Name, "Daily");
    lstrcpyA(page.m_macros[3].File, "c:\\m\\daily.qzm");
    std::string keptName, goneName;
    Run([&] {
        // Removes the later of the two buttons first; row 0 still uses macro 3, so its name has to
        // survive.
        page.m_listCurrent.SetCurSel(2);
        Click(IDC_TOOL_REMOVE);
        keptName = page.m_macros[3].Name;
        page.m_listCurrent.SetCurSel(0);
        Click(IDC_TOOL_REMOVE);
        goneName = page.m_macros[3].Name;
    });
    EXPECT_EQ(keptName, "Daily");
    EXPECT_EQ(goneName, "");
    // The host key has moved up from row 1 to row 0.
    EXPECT_TRUE(Same(page.m_buttons[0], HostKeyRow(2)));
    EXPECT_EQ(page.m_buttons[1].Command, 0);
}

TEST_F(PropToolTest, ItemsShowTheirPictureAndTextInTheSystemColours)
{
    page.m_buttons[0] = HostKeyRow(2);
    page.m_buttons[1] = MacroRow(3);
    lstrcpyA(page.m_macros[3].Name, "Daily");
    COLORREF selectedBack = 0, normalBack = 0, picture = 0;
    std::string macroText, hostKeyText, separatorText;
    Run([&] {
        CToolButtonListBox& list = page.m_listCurrent;
        list.SetCurSel(1);
        // Paints at once, so that the pixels read below show the new selection.
        list.UpdateWindow();
        RECT first{}, second{};
        list.SendMessage(LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
        list.SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
        HDC dc = GetDC(list.m_hWnd);
        // Three pixels in from the right edge lies behind picture and text, so it shows the bare
        // background; eight pixels in from the left falls on the picture.
        normalBack = GetPixel(dc, first.right - 3, (first.top + first.bottom) / 2);
        selectedBack = GetPixel(dc, second.right - 3, (second.top + second.bottom) / 2);
        picture = GetPixel(dc, first.left + 8, (first.top + first.bottom) / 2);
        ReleaseDC(list.m_hWnd, dc);
        // A macro button's text is the name in its definition, not a fixed text of the command.
        macroText = list.ButtonText(page.m_buttons[1]);
        hostKeyText = list.ButtonText(page.m_buttons[0]);
        separatorText = list.ButtonText(GetAvailableButtons()[0]);
    });
    EXPECT_EQ(normalBack, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(selectedBack, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(picture, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(macroText, "Daily");
    EXPECT_EQ(hostKeyText, "Backtab");
    EXPECT_EQ(separatorText, "Separator");
}

}  // namespace
