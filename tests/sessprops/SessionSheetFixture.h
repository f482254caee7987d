// The session property sheet of the real Kolvarin.exe on the demo store:
// the program started on a session file, Session > Properties opened, its
// pages shown by their tabs and the saved file read back from disk.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "SheetSupport.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace sessproptest {

constexpr int kViewId = 0xE900;  // the frame's first pane

// A session on the demo display that connects when opened, with a fixed
// font so that the test knows where the cells are.
constexpr const char kConnected[] = "HostLinkName=DEMODSP\r\nActive=1\r\n";
constexpr const char kFixedFont[] =
    "[Font]\r\nAutosize=0\r\nFontHeight=16\r\nFontWidth=8\r\nFontTypeFace=Courier New\r\n";

using kolvarintest::Cell;
using kolvarintest::FontCell;

// The screen's pixels of one cell (row and column from 1) of the view.
inline std::vector<COLORREF> CellPixels(HWND view, Cell cell, int row, int column)
{
    std::vector<COLORREF> pixels;
    POINT origin = {(column - 1) * cell.width, (row - 1) * cell.height};
    ClientToScreen(view, &origin);
    HDC screen = GetDC(nullptr);
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x)
            pixels.push_back(GetPixel(screen, origin.x + x, origin.y + y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

// A cell drawn in that pair: its corner the background, some of it the text.
inline bool CellShows(HWND view, Cell cell, int row, int column, COLORREF text, COLORREF back)
{
    const std::vector<COLORREF> pixels = CellPixels(view, cell, row, column);
    return !pixels.empty() && pixels[0] == back && std::count(pixels.begin(), pixels.end(), text) > 0;
}

class SessionSheet : public kolvarintest::KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
        m_session = SessionFile("Sheet.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    }

    // Starts the program on the session: its main window.
    HWND Launch(const std::string& settings = "")
    {
        if (!settings.empty())
            WriteSettings("Save=1\r\nSplashOFF=1\r\n" + settings);
        Start("\"" + m_session + "\"");
        m_main = MainWindow();
        return m_main;
    }

    // Session > Properties of the running program, once its pages are in.
    HWND OpenProperties()
    {
        PostMessageA(m_main, WM_COMMAND, MAKEWPARAM(ID_SESSION_PROPERTIES, 0), 0);
        m_sheet = WaitForSheet(*m_program);
        WaitUntil([&] { return !m_sheet || !TabTexts(m_sheet, m_program->Id()).empty(); }, 5000);
        return m_sheet;
    }

    // Starts the program on the session and opens Session > Properties.
    HWND OpenSheet(const std::string& settings = "")
    {
        return Launch(settings) ? OpenProperties() : nullptr;
    }

    // Shows the page of that tab, as a click on the tab does.
    HWND ShowPage(const std::string& tab)
    {
        const std::vector<std::string> tabs = TabTexts(m_sheet, m_program->Id());
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i] == tab) {
                SendWithTimeout(m_sheet, PSM_SETCURSEL, i, 0);
                return CurrentPage(m_sheet);
            }
        }
        ADD_FAILURE() << "no tab " << tab;
        return nullptr;
    }

    std::vector<kolvarintest::BarButton> CustomBar() const
    {
        return kolvarintest::ReadToolbar(GetDlgItem(m_main, ID_VIEW_CUSTOM), m_program->Id());
    }

    // Removes the first button of the ToolBar page's current list.
    void RemoveFirstToolButton()
    {
        HWND page = ShowPage("ToolBar");
        ASSERT_NE(page, nullptr);
        HWND current = GetDlgItem(page, IDC_TOOL_CURRENT);
        SendWithTimeout(current, LB_SETCURSEL, 0, 0);
        SendWithTimeout(page, WM_COMMAND, MAKEWPARAM(IDC_TOOL_CURRENT, LBN_SELCHANGE), reinterpret_cast<LPARAM>(current));
        SendWithTimeout(GetDlgItem(page, IDC_TOOL_REMOVE), BM_CLICK, 0, 0);
    }

    struct Key {
        const char* section;
        const char* key;
        std::string value;
    };
    // Waits until the saved session file holds every one of the values (it
    // is written after the sheet has gone); at the deadline, what differs.
    ::testing::AssertionResult SavedFileHolds(const std::vector<Key>& keys) const
    {
        auto mismatches = [&] {
            std::string differ;
            for (const Key& k : keys) {
                const std::string value = IniValue(m_session, k.section, k.key);
                if (value != k.value)
                    differ += std::string(k.section) + "/" + k.key + "=\"" + value + "\" (expected \"" + k.value + "\") ";
            }
            return differ;
        };
        if (WaitUntil([&] { return mismatches().empty(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mismatches();
    }

    bool SheetGone() const
    {
        return WaitUntil([&] { return !IsWindow(m_sheet); });
    }

    // The terminal view of the main window.
    HWND View() const { return GetDlgItem(m_main, kViewId); }

    std::string m_session;
    HWND m_main = nullptr;
    HWND m_sheet = nullptr;
};

}  // namespace sessproptest
