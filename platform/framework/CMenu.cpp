/*
 * Keeps a menu handle together with the wrappers handed out for its submenus. Only a handle
 * obtained by LoadMenu is marked as owned, so destroying a submenu's wrapper leaves its handle to
 * the parent.
 */
#include "platform/framework/CMenu.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CWnd.h"

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::LoadMenu(UINT id)
{
    DestroyMenu();
    m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    m_owned = m_hMenu != nullptr;
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu()
{
    // Pointers returned by GetSubMenu end here, on a reload too.
    m_subMenus.clear();
    BOOL done = FALSE;
    if (m_hMenu && m_owned)
        done = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    m_owned = false;
    return done;
}

CMenu* CMenu::GetSubMenu(int position)
{
    HMENU sub = m_hMenu ? ::GetSubMenu(m_hMenu, position) : nullptr;
    if (!sub)
        return nullptr;
    // Asking again for the same submenu gives the same wrapper, so the list does not grow with
    // repeated calls.
    for (const auto& menu : m_subMenus)
        if (menu->m_hMenu == sub)
            return menu.get();
    m_subMenus.push_back(std::make_unique<CMenu>());
    m_subMenus.back()->m_hMenu = sub;  // destroyed with its parent
    return m_subMenus.back().get();
}

UINT CMenu::GetMenuItemCount() const
{
    const int count = m_hMenu ? ::GetMenuItemCount(m_hMenu) : -1;
    // A failed count of -1 must not become a huge unsigned number.
    return count < 0 ? 0 : static_cast<UINT>(count);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) const
{
    if (!m_hMenu || !owner || !owner->m_hWnd)
        return FALSE;
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner->m_hWnd, nullptr);
}
