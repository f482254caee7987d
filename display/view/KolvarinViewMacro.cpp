// The view's macro commands, the macro buttons of the session and the
// "REC" pane; the recorder and player themselves are m_macros.
#include "display/view/KolvarinView.h"

#include <cstring>
#include <string>

#include "display/document/KolvarinDoc.h"
#include "platform/framework/CCmdUI.h"

void CKolvarinView::OnMacroCommand(UINT id)
{
    TakeKeyboardBuffering();
    m_macros.OnCommand(id);
    // The pointer shows recording.
    SetViewCursor(false);
}

void CKolvarinView::OnMacroButton(UINT id)
{
    SessionConfig* config = Config();
    const UINT index = id - ID_MACRO_BUTTON_FIRST;
    if (!config || index >= static_cast<UINT>(MacroButtonCount))
        return;
    const MacroButton& button = config->MacroButtons[index];
    const std::string file(button.File, strnlen(button.File, sizeof button.File));
    TakeKeyboardBuffering();
    m_macros.PlayButton(file.c_str());
}

void CKolvarinView::OnUpdateMacroCommand(CCmdUI* cmdUI)
{
    const MacroCommandUi ui = m_macros.CommandState(cmdUI->m_nID, Device() != 0);
    cmdUI->Enable(ui.enabled ? TRUE : FALSE);
    cmdUI->SetCheck(ui.checked ? 1 : 0);
}

void CKolvarinView::OnUpdateRecording(CCmdUI* cmdUI)
{
    cmdUI->Enable(Device() != 0 && m_macros.Recording() ? TRUE : FALSE);
}
