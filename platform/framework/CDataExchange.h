#pragma once
// One UpdateData pass: the direction, the dialog, and the control the DDX
// helpers worked on last (where the focus goes back when a value is refused).
#include <windows.h>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    // The control's window; a template without it throws CResourceException.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the focus on the last control (selecting an edit's text) and
    // abandons the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};
