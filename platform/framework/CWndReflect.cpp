// Owner-draw messages go to a control's parent; the control's object draws.
#include "platform/framework/CWnd.h"

namespace {

// A WM_MEASUREITEM names its control by id alone, and a list box sends one
// for every item added. Finding a child by id asks the window server under
// Wine, so the control found last is tried first, by checks that stay
// inside the program.
HWND ChildWithId(HWND parent, int id)
{
    thread_local HWND last = nullptr;
    if (last && ::GetParent(last) == parent && ::GetDlgCtrlID(last) == id)
        return last;
    last = ::GetDlgItem(parent, id);
    return last;
}

HWND ControlOf(HWND parent, UINT message, LPARAM lParam)
{
    if (!lParam)
        return nullptr;
    switch (message) {
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item->CtlType == ODT_MENU ? nullptr : ChildWithId(parent, static_cast<int>(item->CtlID));
    }
    case WM_COMPAREITEM:
        return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
        return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    default:
        return nullptr;
    }
}

}  // namespace

BOOL AfxReflectOwnerDraw(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM && message != WM_MEASUREITEM && message != WM_COMPAREITEM &&
        message != WM_DELETEITEM)
        return FALSE;
    HWND control = ControlOf(parent->m_hWnd, message, lParam);
    CWnd* object = control ? CWnd::FromHandlePermanent(control) : nullptr;
    if (!object || object == parent)
        return FALSE;
    return object->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}
