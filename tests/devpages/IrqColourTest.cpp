// The twinax method pages paint their read-only IRQ edit like an editable
// field while the card is free: the page answers the edit's colour message
// with the window colours (the screen cannot show it under Wine, whose
// read-only edits are white either way, so the answer itself is checked).
#include <gtest/gtest.h>

#include "config/sheet/PropCMTwin.h"
#include "resources/kolvarin/ConfigPagesIds.h"
#include "tests/configmodel/ConfigTestSupport.h"

namespace {

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH info{};
    GetObjectA(brush, sizeof info, &info);
    return info.lbColor;
}

TEST(IrqColour, TheIrqEditLooksEditableOnlyWhileTheCardIsFree)
{
    SeededStore seeded;
    GantrellDevice printer = GantrellTestStore::AddDevice(seeded.vondra, 0, "PRT01", 1, 45);
    ASSERT_TRUE(printer);
    ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE));
    for (bool inUse : {false, true}) {
        if (inUse)
            ASSERT_EQ(GantrellOpenSession(printer, "", 0), 0);
        HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
        CPropCMTwin page;
        page.m_Driver = seeded.vondra;
        page.m_ContextName = "Vondra0";
        ASSERT_TRUE(page.Create(IDD_PROP_CM_TWIN, CWnd::FromHandle(parent)));
        ASSERT_TRUE(page.m_Shown);
        HDC dc = CreateCompatibleDC(nullptr);
        for (int id : {IDC_IRQ, IDC_METHOD_NAME}) {
            SetBkColor(dc, RGB(1, 2, 3));
            auto brush = reinterpret_cast<HBRUSH>(
                page.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                 reinterpret_cast<LPARAM>(GetDlgItem(page, id))));
            ASSERT_TRUE(brush);
            const bool editable = id == IDC_IRQ && !inUse;
            EXPECT_EQ(BrushColour(brush) == GetSysColor(COLOR_WINDOW), editable) << id << " " << inUse;
            EXPECT_EQ(GetBkColor(dc) == GetSysColor(COLOR_WINDOW), editable) << id << " " << inUse;
            if (editable)
                EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
        }
        DeleteDC(dc);
        page.DestroyWindow();
        DestroyWindow(parent);
    }
    GantrellCloseSession(printer);
}

}  // namespace
