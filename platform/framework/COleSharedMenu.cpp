/*
 * Merges a container's menu groups with a server's in-place popups into one menu bar and takes it
 * apart again. Build lets the container fill groups 0, 2 and 4, then inserts the server's popups
 * as groups 1, 3 and 5, counting them in the widths. Destroy relies on those widths to find the
 * server's popups by position, so they must match the menu whenever Destroy runs, even after a
 * half-finished Build.
 */
#include "platform/framework/COleSharedMenu.h"

#include <vector>

namespace {

// The top-level items of a menu: a popup, or -1 for a separator.
bool IsGroupSeparator(HMENU menu, int position)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    return GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info) && (info.fType & MFT_SEPARATOR) &&
           !info.hSubMenu;
}

}  // namespace

COleSharedMenu::~COleSharedMenu()
{
    Destroy();
}

void COleSharedMenu::CountServerGroups(HMENU inPlaceMenu, OLEMENUGROUPWIDTHS& widths)
{
    widths.width[1] = widths.width[3] = widths.width[5] = 0;
    const int count = inPlaceMenu ? GetMenuItemCount(inPlaceMenu) : 0;
    int group = 1;
    for (int i = 0; i < count; ++i) {
        if (IsGroupSeparator(inPlaceMenu, i)) {
            // Groups step 1, 3, 5; further separators leave the count in group 5, inside the
            // six-entry array.
            if (group < 5)
                group += 2;
            continue;
        }
        ++widths.width[group];
    }
}

BOOL COleSharedMenu::Build(IOleInPlaceFrame* frame, HMENU inPlaceMenu)
{
    Destroy();
    if (!frame || !inPlaceMenu)
        return FALSE;
    HMENU shared = CreateMenu();
    if (!shared)
        return FALSE;
    OLEMENUGROUPWIDTHS widths = {};
    if (FAILED(frame->InsertMenus(shared, &widths))) {
        DestroyMenu(shared);
        return FALSE;
    }
    // The server's slots start from zero whatever InsertMenus left there, because they are counted
    // up as popups go in.
    widths.width[1] = widths.width[3] = widths.width[5] = 0;
    m_frame = frame;
    m_frame->AddRef();
    m_menu = shared;

    // Each server popup goes in after the container groups before it.
    const int count = GetMenuItemCount(inPlaceMenu);
    int group = 1;
    // With container widths 2, 1, 1 and one server popup per group, Edit goes in at 2, Object at 4
    // and Help at 6.
    int insertAt = widths.width[0];
    for (int i = 0; i < count; ++i) {
        if (IsGroupSeparator(inPlaceMenu, i)) {
            if (group < 5) {
                insertAt += widths.width[group + 1];
                group += 2;
            }
            continue;
        }
        char text[128] = {};
        GetMenuStringA(inPlaceMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        HMENU popup = GetSubMenu(inPlaceMenu, i);
        const UINT flags = MF_BYPOSITION | MF_STRING | (popup ? MF_POPUP : 0);
        const UINT_PTR item = popup ? reinterpret_cast<UINT_PTR>(popup) : GetMenuItemID(inPlaceMenu, i);
        if (!InsertMenuA(shared, static_cast<UINT>(insertAt), flags, item, text)) {
            // The widths so far are stored first, so that Destroy can find and detach the popups
            // already inserted.
            m_widths = widths;
            Destroy();
            return FALSE;
        }
        ++insertAt;
        ++widths.width[group];
    }
    m_widths = widths;
    m_descriptor = OleCreateMenuDescriptor(shared, &m_widths);
    if (!m_descriptor) {
        Destroy();
        return FALSE;
    }
    return TRUE;
}

void COleSharedMenu::Destroy()
{
    if (m_descriptor) {
        OleDestroyMenuDescriptor(m_descriptor);
        m_descriptor = nullptr;
    }
    if (m_menu) {
        // Our popups sit in groups 1, 3 and 5; RemoveMenu leaves them alive.
        int position = 0;
        std::vector<int> ours;
        for (int group = 0; group < 6; ++group) {
            for (LONG i = 0; i < m_widths.width[group]; ++i, ++position) {
                if (group % 2 == 1)
                    ours.push_back(position);
            }
        }
        // Removal runs from the highest position down, since taking out a lower item would shift
        // those still to be removed.
        for (auto it = ours.rbegin(); it != ours.rend(); ++it)
            RemoveMenu(m_menu, static_cast<UINT>(*it), MF_BYPOSITION);
        // The container gets the menu back with its own popups alone, before DestroyMenu destroys
        // whatever submenus are still attached.
        if (m_frame)
            m_frame->RemoveMenus(m_menu);
        DestroyMenu(m_menu);
        m_menu = nullptr;
    }
    if (m_frame) {
        m_frame->Release();
        m_frame = nullptr;
    }
    m_widths = {};
}
