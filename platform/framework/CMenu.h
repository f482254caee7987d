#pragma once
// A menu: loaded from the resources and destroyed with its object; the
// menus inside it are borrowed from it. A shortcut menu is tracked with an
// owner window, which gets the chosen command and updates the items'
// state before the menu shows (WM_INITMENUPOPUP).
#include <windows.h>

#include <memory>
#include <vector>

class CWnd;

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }

    // From the resources of the program's language (AfxGetResourceHandle).
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();

    // The menu at the position, owned by this one; nullptr when there is none.
    CMenu* GetSubMenu(int position);
    UINT GetMenuItemCount() const;

    // Shows the menu at the screen point until it is closed; the chosen
    // command goes to `owner` as WM_COMMAND.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT = nullptr) const;

private:
    bool m_owned = false;
    std::vector<std::unique_ptr<CMenu>> m_subMenus;
};
