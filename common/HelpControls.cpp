/*
 * Generates the message map, constructor, destructor and WM_HELP handler of each help control from
 * one macro. The handler can ignore its arguments because Default() passes on the message now
 * being handled with the parameters it arrived with.
 */
#include "common/HelpControls.h"

#define QV_HELP_CONTROL_IMPL(name, base)                    \
    BEGIN_MESSAGE_MAP(name, base)                           \
        ON_MESSAGE(WM_HELP, OnHelp)                         \
    END_MESSAGE_MAP()                                       \
    name::name() = default;                                 \
    name::~name() = default;                                \
    LRESULT name::OnHelp(WPARAM, LPARAM) { return Default(); }

QV_HELP_CONTROL_IMPL(CHelpStatic, CStatic)
QV_HELP_CONTROL_IMPL(CHelpListBox, CListBox)
QV_HELP_CONTROL_IMPL(CHelpComboBox, CComboBox)
QV_HELP_CONTROL_IMPL(CHelpTreeCtrl, CTreeCtrl)
QV_HELP_CONTROL_IMPL(CHelpButton, CButton)
QV_HELP_CONTROL_IMPL(CHelpEdit, CEdit)
QV_HELP_CONTROL_IMPL(CHelpSpinButtonCtrl, CSpinButtonCtrl)
