#pragma once
// The menu bar a container and an in-place server show together while the
// server's object is UI active. The container fills its three groups (File,
// Container, Window) through IOleInPlaceFrame::InsertMenus; the server's three
// (Edit, Object, Help) are the popups of its in-place menu resource, where a
// top-level separator marks the place of a container group:
//     Edit popups | separator | Object popups | separator | Help popups
// The server's popups are lent to the shared menu, never copied: they are
// taken out again before the shared menu is destroyed.
#include "platform/framework/OleTypes.h"

#include <oleidl.h>

class COleSharedMenu {
public:
    COleSharedMenu() = default;
    ~COleSharedMenu();
    COleSharedMenu(const COleSharedMenu&) = delete;
    COleSharedMenu& operator=(const COleSharedMenu&) = delete;

    // Builds the shared menu and its OLE descriptor from the container's
    // groups and inPlaceMenu's popups. FALSE (and nothing held) when the
    // container fails InsertMenus or a menu cannot be made.
    BOOL Build(IOleInPlaceFrame* frame, HMENU inPlaceMenu);
    // Gives the container's popups back (RemoveMenus) and the server's to
    // inPlaceMenu, then destroys the shared menu and its descriptor.
    void Destroy();

    HMENU GetMenu() const { return m_menu; }
    HOLEMENU GetDescriptor() const { return m_descriptor; }
    // The widths of the six groups as the descriptor holds them.
    const OLEMENUGROUPWIDTHS& GetGroupWidths() const { return m_widths; }

    // The server's three groups of an in-place menu, counted the way the
    // separators divide it (widths[1], widths[3], widths[5]).
    static void CountServerGroups(HMENU inPlaceMenu, OLEMENUGROUPWIDTHS& widths);

private:
    IOleInPlaceFrame* m_frame = nullptr;  // referenced while the menu stands
    HMENU m_menu = nullptr;
    HOLEMENU m_descriptor = nullptr;
    OLEMENUGROUPWIDTHS m_widths = {};
};
