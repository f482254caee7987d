/*
 * Finds the control for one transfer and remembers it, so that a later Fail can return the focus
 * to it before leaving the exchange by exception.
 */
#include "platform/framework/CDataExchange.h"

#include "platform/framework/CResourceException.h"
#include "platform/framework/CUserException.h"
#include "platform/framework/CWnd.h"

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!control)
        AfxThrowResourceException();
    // Recorded only after the lookup succeeded. The edit flag is cleared here, so PrepareEditCtrl
    // has to set it after this call.
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // While members are copied to controls, or before a control was prepared, the focus stays put.
    if (m_bSaveAndValidate && m_idLastControl) {
        HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl);
        if (control) {
            ::SetFocus(control);
            if (m_bEditLastControl)
                ::SendMessageA(control, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}
