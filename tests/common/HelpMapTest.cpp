/*
 * Builds real dialogs from in-memory templates and checks the table that links their controls to
 * help ids. Build walks a dialog's controls and stores two numbers for each, the control id and a
 * help id made from dialog and control, with a zero pair as the end mark. Find, HelpIdsText and
 * ShowHelpIds then work from that table. A control left out of it has help id 0.
 */
#include "common/ContextHelp.h"
#include "common/HelpMap.h"

#include "tests/common/DialogTemplate.h"

#include <gtest/gtest.h>

namespace {

// Accepting only WM_INITDIALOG leaves the other messages to the system's default dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// A modeless dialog from `t`, destroyed with the fixture.
struct OpenDialog {
    explicit OpenDialog(const DialogTemplate& t)
        : window(CreateDialogIndirectParamA(GetModuleHandleA(nullptr), t.Get(), nullptr, PlainDialogProc, 0))
    {
    }
    ~OpenDialog()
    {
        // The window is null if creation failed, which the tests check themselves after
        // construction.
        if (window)
            DestroyWindow(window);
    }
    HWND window;
};

TEST(HelpMapTest, PairsTheControlIdWithTheDialogInTheHighWord)
{
    DialogTemplate t(200, 100);
    t.Control(0x81, 1001, 10, 10, 80, 12);
    OpenDialog dialog(t);
    ASSERT_NE(dialog.window, nullptr);

    HelpMap map;
    map.Build(dialog.window, 152);
    ASSERT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Data()[0], 1001u);
    // The dialog number sits above the low 16 bits: 152 * 65536 + 1001 = 9962473, or 0x9803E9.
    EXPECT_EQ(map.Data()[1], (152u << 16) | 1001u);
    EXPECT_EQ(map.Data()[2], 0u);
    EXPECT_EQ(map.Data()[3], 0u);
    EXPECT_EQ(map.Find(1001), (152u << 16) | 1001u);
    EXPECT_EQ(map.Find(1002), 0u);
}

TEST(HelpMapTest, SkipsStaticLabelsWhateverTheirIdWidth)
{
    DialogTemplate t(200, 100);
    // Class 0x82 is a static, 0x80 a button and 0x81 an edit box. The statics carry 0xFFFF and 0,
    // so only ids 1 and 1005 are left, in template order.
    t.Control(0x82, 0xFFFF, 10, 10, 80, 12, WS_CHILD | WS_VISIBLE)
        .Control(0x80, 1, 10, 30, 50, 14)
        .Control(0x82, 0, 10, 50, 80, 12, WS_CHILD | WS_VISIBLE)
        .Control(0x81, 1005, 10, 70, 80, 12);
    OpenDialog dialog(t);
    ASSERT_NE(dialog.window, nullptr);

    HelpMap map;
    map.Build(dialog.window, 300);
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Data()[0], 1u);
    EXPECT_EQ(map.Data()[2], 1005u);

    // Add refuses the same ids directly. An entry with id 0 would look like the end mark.
    for (int id : {0, -1, 0xFFFF})
        EXPECT_FALSE(map.Add(id, 300)) << id;
    EXPECT_EQ(map.Count(), 2);
}

TEST(HelpMapTest, MapsTheFirstFiftyControlsInZOrderAndStillEndsWithAZeroPair)
{
    DialogTemplate t(300, 300);
    for (int i = 0; i < 60; ++i)
        t.Control(0x81, static_cast<uint16_t>(2000 + i), 5 + (i % 6) * 45, 5 + (i / 6) * 20, 40, 12);
    OpenDialog dialog(t);
    ASSERT_NE(dialog.window, nullptr);

    HelpMap map;
    map.Build(dialog.window, 152);
    // Fifty pairs fill slots 0 to 99 and the end mark takes 100 and 101, so the table needs 102
    // slots. Control 2050 is the 51st and is dropped.
    ASSERT_EQ(map.Count(), 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(map.Data()[2 * i], 2000u + i);
        EXPECT_EQ(map.Data()[2 * i + 1], (152u << 16) | (2000u + i));
    }
    EXPECT_EQ(map.Data()[100], 0u);
    EXPECT_EQ(map.Data()[101], 0u);
    EXPECT_EQ(map.Find(2050), 0u);

    // Building again starts from an empty map.
    map.Build(nullptr, 152);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Data()[0], 0u);
}

TEST(HelpMapTest, IdsBoxTextShowsEveryNumberInDecimalAndHexadecimal)
{
    HelpMap map;
    map.Add(1001, 152);
    EXPECT_EQ(HelpIdsText(map, 1001, HELP_WM_HELP),
              "Context Help IDs\nDialog = 152 (98)\nControl = 1001 (3E9)\n"
              "Data = 9962473 (9803E9)\nCommand = 12 (C)");
    EXPECT_EQ(HelpIdsText(map, 1001, HELP_CONTEXTMENU),
              "Context Help IDs\nDialog = 152 (98)\nControl = 1001 (3E9)\n"
              "Data = 9962473 (9803E9)\nCommand = 10 (A)");
    // An id missing from the map gets a shorter text, without dialog, data or command.
    EXPECT_EQ(HelpIdsText(map, 1234, HELP_WM_HELP), "Context Help IDs\nUnlisted help ID for\nControl = 1234");
}

TEST(HelpMapTest, StaticLabelsAndMissingInfoNeverReachTheHelpFile)
{
    HelpMap map;
    map.Add(1001, 152);
    EXPECT_FALSE(ShowHelpIds(nullptr, map, HELP_WM_HELP));
    HELPINFO info{};
    info.cbSize = sizeof info;
    // For this context type iCtrlId is a control id; for a menu it would be a menu item's.
    info.iContextType = HELPINFO_WINDOW;
    for (int id : {-1, 0xFFFF}) {
        info.iCtrlId = id;
        EXPECT_FALSE(ShowHelpIds(&info, map, HELP_WM_HELP)) << id;
    }
}

} // namespace
