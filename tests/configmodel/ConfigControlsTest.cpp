// The pages' tables, list fillers and captions on real combo boxes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "config/manager/ConfigControls.h"
#include "config/manager/ConfigTables.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CSpinButtonCtrl.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

// Runs the configuration pages' value tables, list fillers and captions against real Win32
// controls and reads the outcome back with window messages. The fixture builds the controls under
// a hidden parent and attaches the framework wrappers to them; the text helpers take plain window
// handles, so a wrapper can be passed wherever a handle is expected. Tests refill the same combo
// box several times, so later checks also depend on what a filler does with the entries already in
// the list.
std::string ItemText(HWND combo, int index)
{
    LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return "<none>";
    // The reported length leaves out the terminating null that CB_GETLBTEXT writes, so "240A"
    // needs five bytes; the resize below drops the fifth again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::vector<std::string> Items(HWND combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i)
        items.push_back(ItemText(combo, i));
    return items;
}

std::string Selected(HWND combo)
{
    return ItemText(combo, static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
}

std::string Text(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// A hidden parent with an unsorted drop-down list, a group box and a spin.
class ConfigControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The up-down window class must be registered before CreateWindowExA can create the spin.
        INITCOMMONCONTROLSEX init{sizeof init, ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&init);
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, parent);
        // Without CBS_SORT the entries stay in the order they were added, which the checks by
        // position rely on.
        HWND list = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0, 200, 200,
                                    parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
        HWND box = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_GROUPBOX, 0, 0, 200, 50, parent,
                                   reinterpret_cast<HMENU>(2), nullptr, nullptr);
        HWND updown = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD, 0, 0, 20, 20, parent,
                                      reinterpret_cast<HMENU>(3), nullptr, nullptr);
        ASSERT_TRUE(combo.SubclassWindow(list));
        ASSERT_TRUE(group.SubclassWindow(box));
        ASSERT_TRUE(spin.SubclassWindow(updown));
    }
    // Destroying the parent destroys its child windows too, so the three controls need no cleanup
    // of their own.
    void TearDown() override { DestroyWindow(parent); }

    CComboBox combo;
    CButton group;
    CSpinButtonCtrl spin;
    HWND parent = nullptr;
};

TEST_F(ConfigControls, HostCharSetsKeepTheirListOrder)
{
    std::vector<int> values;
    // A row with the value -1 ends the table and is not counted among the 32.
    for (const ValueNameRow* row = HostCharSetTable; row->Value != -1; ++row)
        values.push_back(row->Value);
    ASSERT_EQ(32u, values.size());
    EXPECT_EQ(values.end(), std::find(values.begin(), values.end(), 131));
    // The table is not in numeric order: 204 sits between 140 and 141, and the list must keep it
    // there.
    auto at204 = std::find(values.begin(), values.end(), 204);
    ASSERT_NE(values.end(), at204);
    EXPECT_EQ(140, *(at204 - 1));
    EXPECT_EQ(141, *(at204 + 1));

    ValueNameTable(HostCharSetTable).FillComboBox(combo, 204);
    EXPECT_EQ("Spanish Speaking (Multinational)", Selected(combo));
    // Entries are checked by position here, so a row added or moved ahead of them in the table
    // fails these lines.
    EXPECT_EQ("Spanish-Spain (Multinational)", ItemText(combo, 26));
    EXPECT_EQ("Swedish (Multinational)", ItemText(combo, 28));
}

TEST_F(ConfigControls, AddressListsRunInTheirSteps)
{
    // The addresses rise by 0x10: 0x240A plus 63 steps is 0x27FA, and 0x271A lies 49 steps up.
    FillIbmIoAddressList(&combo, 0x271A);
    std::vector<std::string> items = Items(combo);
    ASSERT_EQ(64u, items.size());
    EXPECT_EQ("240A", items.front());
    EXPECT_EQ("241A", items[1]);
    EXPECT_EQ("27FA", items.back());
    EXPECT_EQ("271A", Selected(combo));

    // The ports rise by 0x20, so 0x200 plus 15 steps is 0x3E0. Sixteen items also show that the
    // filler replaced the 64 addresses left in the combo box.
    FillVondraPortList(&combo, 0x340);
    items = Items(combo);
    ASSERT_EQ(16u, items.size());
    EXPECT_EQ("200", items.front());
    EXPECT_EQ("3E0", items.back());
    EXPECT_EQ("340", Selected(combo));

    // "34" would be a prefix of "340": only an exact entry is selected.
    FillVondraPortList(&combo, 0x34);
    EXPECT_EQ(CB_ERR, SendMessageA(combo, CB_GETCURSEL, 0, 0));
}

// One call of FillModelList with the type it must return and the entry it must select. A null
// caption skips the caption check.
struct ModelCase {
    uint8_t baseId, modelId;
    BOOL twinax;
    int type;
    const char* selected;
    const char* caption;   // twinax only
};

TEST_F(ConfigControls, ModelListsAndCaptions)
{
    // The display rows share the base 0xC2 and are told apart by the model, while the printer rows
    // have model 0 and differ in the base. Base 0xC2 with model 0x77 has a list entry but no
    // description, so its caption stays at the bare prefix.
    const ModelCase cases[] = {
        {0xC2, 0x40, TRUE, 0, "3179-2", "Device: Color, 25x80"},
        {0xC2, 0x50, TRUE, 0, "3197-C", "Device: Color, 24x80"},
        {0xC2, 0x77, TRUE, 0, "5251-11", "Device: "},
        {45, 0, TRUE, 1, "5219-D / 3812-1", "Device: Daisy Wheel / Laser"},
        {232, 0, TRUE, 1, "5225-4", "Device: Impact Matrix, Wide Carriage"},
        {0xC2, 0x24, FALSE, 0, "132 Columns, Monochrome", nullptr},
        {36, 0, FALSE, 1, "Dot Matrix Printer", nullptr},
    };
    for (const ModelCase& c : cases) {
        EXPECT_EQ(c.type, FillModelList(&combo, c.baseId, c.modelId, c.twinax)) << c.selected;
        EXPECT_EQ(c.selected, Selected(combo));
        if (c.caption) {
            SetDeviceGroupCaption(&group, c.baseId, c.modelId);
            EXPECT_EQ(c.caption, Text(group));
        }
    }
    FillModelList(&combo, 0xC2, 0, TRUE);
    EXPECT_EQ(9u, Items(combo).size());
    // Either name of the shared value reads back as 0x40.
    EXPECT_EQ(0x40, ValueNameTable(TwinaxDisplayModelTable).ValueOf("5292-1"));
    EXPECT_EQ(0x40, ValueNameTable(TwinaxDisplayModelTable).ValueOf("3179-2"));

    // TRUE switches to the printers and FALSE back to the displays. Each has its own starting
    // entry, and the group caption follows the selection.
    ResetModelForType(TRUE, &combo, &group);
    EXPECT_EQ("5219-D / 3812-1", Selected(combo));
    EXPECT_EQ("Device: Daisy Wheel / Laser", Text(group));
    ResetModelForType(FALSE, &combo, &group);
    EXPECT_EQ("3197-C", Selected(combo));
    // Clearing keeps the "Device: " prefix and does not leave the caption empty.
    ClearDeviceGroupCaption(&group);
    EXPECT_EQ("Device: ", Text(group));
    SetMethodGroupCaption(&group, "IBM Twinax0");
    EXPECT_EQ("Connection Method: IBM Twinax0", Text(group));
}

TEST_F(ConfigControls, StationAddressesAndNumbers)
{
    // The number combines two parts: 10 is 1 * 7 + 3, so the list offers the seven remainders 0 to
    // 6 and selects 3.
    FillHostAddressList(&combo, 1 * 7 + 3);
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}), Items(combo));
    EXPECT_EQ("3", Selected(combo));

    // The 5 becomes the upper limit and the 3 the position; the lower limit 2 comes from
    // SetupIrqSpin itself.
    SetupIrqSpin(&spin, 5, nullptr, 3);
    int low = 0, high = 0;
    SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    EXPECT_EQ(2, low);
    EXPECT_EQ(5, high);
    EXPECT_EQ(3, SendMessageA(spin, UDM_GETPOS32, 0, 0));
    EXPECT_EQ(10, SendMessageA(spin, UDM_GETBASE, 0, 0));

    // The group box serves merely as a window with text. The digits "340" are read in base 16,
    // giving 832 decimal.
    group.SetWindowText("340");
    EXPECT_EQ(0x340, GetWindowHex(&group));
    group.SetWindowText("5");
    EXPECT_EQ(5, GetWindowInt(&group));
}

TEST_F(ConfigControls, DeviceAndSystemListsComeFromTheStore)
{
    SeededStore seeded;
    ASSERT_NE(0u, GantrellTestStore::AddDevice(seeded.vondra, 0, "Screen1", 1));
    ASSERT_NE(0u, GantrellTestStore::AddDevice(seeded.vondra, 0, "Printer2", 2, 45));
    ASSERT_NE(0u, GantrellTestStore::AddDevice(seeded.tn5250, 0, "Telnet0", 0));
    // The list gathers displays from more than one driver, here Vondra and TN5250, and leaves out
    // the printer.
    FillDisplayDeviceList(&combo, "Telnet0");
    EXPECT_EQ((std::vector<std::string>{"Screen1", "Telnet0"}), Items(combo));
    EXPECT_EQ("Telnet0", Selected(combo));

    // The repeated "SYSA" is listed once and the empty name is skipped, while "sysa" stays because
    // the comparison respects case. The order is that of first appearance.
    const char* systems[] = {"SYSA", "SYSB", "SYSA", "", "sysa"};
    for (int id = 0; id < 5; ++id) {
        ASSERT_NE(0u, GantrellTestStore::AddDevice(seeded.router, 0, ("Appc" + std::to_string(id)).c_str(), id));
        ASSERT_TRUE(GantrellTestStore::SetHost(seeded.router, id, systems[id]));
    }
    // The device names from the fill above are still in the combo box, so it is emptied before the
    // exact comparison.
    combo.SendMessage(CB_RESETCONTENT);
    FillSystemNameList(&combo, seeded.router);
    EXPECT_EQ((std::vector<std::string>{"SYSA", "SYSB", "sysa"}), Items(combo));
}

}  // namespace
