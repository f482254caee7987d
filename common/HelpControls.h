// Controls that let WM_HELP travel on to their dialog: each passes it to the
// control's default procedure, which hands it to the parent.
#pragma once

#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/CSpinButtonCtrl.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CTreeCtrl.h"

#define QV_HELP_CONTROL(name, base)                   \
    class name : public base {                        \
    public:                                           \
        name();                                       \
        ~name() override;                             \
                                                      \
    protected:                                        \
        afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam); \
        DECLARE_MESSAGE_MAP()                         \
    };

QV_HELP_CONTROL(CHelpStatic, CStatic)
QV_HELP_CONTROL(CHelpListBox, CListBox)
QV_HELP_CONTROL(CHelpComboBox, CComboBox)
QV_HELP_CONTROL(CHelpTreeCtrl, CTreeCtrl)
QV_HELP_CONTROL(CHelpButton, CButton)
QV_HELP_CONTROL(CHelpEdit, CEdit)
QV_HELP_CONTROL(CHelpSpinButtonCtrl, CSpinButtonCtrl)

#undef QV_HELP_CONTROL
