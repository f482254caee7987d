#pragma once
// An up-down (spin button) common control. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CWnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    CSpinButtonCtrl() = default;
    ~CSpinButtonCtrl() override = default;
};
