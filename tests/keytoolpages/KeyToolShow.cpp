// Each page and dialog of the Keyboard and ToolBar pages on its own, for
// screenshots: "key", "capture", "tool" or "macro".
#include <windows.h>

#include <cstring>

#include "PageHost.h"
#include "config/sheet/KeyCaptureDlg.h"
#include "config/sheet/MacroDefinitionDlg.h"
#include "config/sheet/PropKey.h"
#include "config/sheet/PropTool.h"
#include "resources/kolvarin/KolvarinIds.h"

// Modes are matched as substrings in the order capture, macro, tool, so a command line holding
// several gets the earliest of these. Anything else, "key" or nothing included, falls through to
// the Keyboard page. Both sheets get button -1, so ContinueModal posts no button press and the
// window stays up until the user closes it.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR args, int)
{
    if (std::strstr(args, "capture")) {
        KeyboardMap map{};
        LoadDefaultKeyboardMap(&map);
        CKeyCaptureDlg dialog(HostKey::Attention, &map, TRUE);
        return static_cast<int>(dialog.DoModal());
    }
    if (std::strstr(args, "macro")) {
        CMacroDefinitionDlg dialog;
        dialog.m_strName = "Daily Sign-on";
        dialog.m_strFile = "c:\\macros\\daily.qzm";
        return static_cast<int>(dialog.DoModal());
    }
    if (std::strstr(args, "tool")) {
        CPropTool page;
        LoadDefaultToolbar(page.m_buttons);
        // The offset 2 is also the index of the macro slot named below.
        page.m_buttons[3] = {ID_MACRO_BUTTON_FIRST + 2, 25, 1};
        page.m_buttons[4] = {32787, 83, 2};
        lstrcpyA(page.m_macros[2].Name, "Daily Sign-on");
        // The selection needs the page's live list control, so it waits for the sheet's loop.
        PageSheet sheet(&page, [&] { page.m_listCurrent.SetCurSel(1); page.UpdateButtons(); }, -1);
        return static_cast<int>(sheet.DoModal());
    }
    CPropKey page;
    LoadDefaultKeyboardMap(&page.m_keyMap);
    PageSheet sheet(&page, [&] { page.m_listHostKeys.SetCurSel(3); page.RefreshAssignments(); }, -1);
    return static_cast<int>(sheet.DoModal());
}
