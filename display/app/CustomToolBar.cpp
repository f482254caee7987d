/*
 * Builds the toolbar from an array of layout rows and rebuilds it when the layout changes.
 * SelectLayout only sets the pointer and SetButtonsFromLayout makes the buttons from whatever it
 * points to, so the selection has to come first. With a session open the pointer leads into that
 * document's config, so the layout must be selected again when the active document changes or
 * closes.
 */
#include "display/app/CustomToolBar.h"

#include "display/app/KolvarinApp.h"
#include "display/app/MainFrame.h"
#include "display/document/KolvarinDoc.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <commctrl.h>

#include <vector>

namespace {

ToolbarButton* DefaultLayout()
{
    static ToolbarButton layout[CustomToolBarRows];
    // The comma expression loads the array as part of initializing a static, so it happens on the
    // first call only and later calls share the same rows.
    static const bool loaded = (LoadDefaultToolbar(layout), true);
    (void)loaded;
    return layout;
}

}  // namespace

SessionConfig* ActiveSessionConfig()
{
    CKolvarinApp* app = KolvarinApp();
    CKolvarinDoc* doc = app ? app->ActiveDocument() : nullptr;
    return doc ? &doc->Config : nullptr;
}

BOOL CCustomToolBar::Init()
{
    if (!LoadBitmap(IDB_CUSTOM_TOOLBAR))
        return FALSE;
    // One command repeated is enough here, because SetButtonsFromLayout deletes these buttons and
    // adds the real ones.
    std::vector<UINT> placeholders(CustomToolBarRows, ID_FILE_NEW);
    if (!SetButtons(placeholders.data(), CustomToolBarRows))
        return FALSE;
    SelectLayout();
    SetButtonsFromLayout();
    return TRUE;
}

void CCustomToolBar::SelectLayout()
{
    const SessionConfig* config = ActiveSessionConfig();
    m_pLayout = config ? config->CustomToolBar : DefaultLayout();
}

void CCustomToolBar::SetButtonsFromLayout()
{
    if (!m_hWnd)
        return;
    std::vector<TBBUTTON> buttons;
    buttons.reserve(CustomToolBarRows);
    // A row with Command 0 ends the layout; rows after it are not read.
    for (int i = 0; m_pLayout && i < CustomToolBarRows && m_pLayout[i].Command != 0; ++i) {
        TBBUTTON button = {};
        const ToolbarButton& row = m_pLayout[i];
        if (row.Command == -1) {
            button.fsStyle = BTNS_SEP;
            // For a separator iBitmap is its width in pixels, not an image number.
            button.iBitmap = CustomSeparatorWidth;
        } else {
            // An image outside the strip would show nothing at best.
            const bool known = row.Image >= 0 && row.Image < AvailableButtonCount;
            button.iBitmap = known ? row.Image : 0;
            button.idCommand = row.Command;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    // The count of positions stays the same whatever the layout: 12 rows in use are followed by 38
    // hidden separators, 50 in all.
    while (buttons.size() < static_cast<size_t>(CustomToolBarRows)) {
        TBBUTTON hidden = {};
        hidden.fsStyle = BTNS_SEP;
        hidden.fsState = TBSTATE_HIDDEN;
        hidden.iBitmap = 1;
        buttons.push_back(hidden);
    }
    // Deleting button 0 moves the others down, so the same index is deleted until none is left.
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    OnDockPlaceChanged();
}

void CCustomToolBar::ApplyLayout()
{
    SelectLayout();
    SetButtonsFromLayout();
    if (m_pFrame)
        m_pFrame->RecalcLayout(TRUE);
    if (m_hWnd)
        InvalidateRect(nullptr, TRUE);
}
