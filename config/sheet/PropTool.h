// The session sheet's ToolBar page: the ordered buttons of the session's
// custom toolbar (up to 50 rows, the used ones first) and the 26 macro
// buttons some of them play. The sheet copies the rows in before it opens
// and out after OK or Apply.
#pragma once

#include "common/SessionConfig.h"
#include "common/TKXPropertyPage.h"
#include "config/sheet/ToolButtonListBox.h"

class CPropTool : public CTKXPropertyPage {
public:
    CPropTool();
    ~CPropTool() override;

    BOOL OnInitDialog() override;

    void UpdateButtons();
    void InsertButton(int index, const ToolbarButton& row);
    void SwapButtons(int first, int second);
    // For a macro button: its definition edited; TRUE when a name and a file
    // were confirmed and stored.
    BOOL EditMacro(const ToolbarButton& row);

    ToolbarButton m_buttons[CustomToolBarRows]{};
    MacroButton m_macros[MacroButtonCount]{};
    CToolButtonListBox m_listAvailable;
    CToolButtonListBox m_listCurrent;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnRemove();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnCopyFrom();
    afx_msg void OnDefault();

    DECLARE_MESSAGE_MAP()

private:
    int UsedRows() const;
    void FillCurrentList();
    void RepointItems();
    void RefillAndSelectFirst();
    void Repaint();
    void Move(int by);
};
