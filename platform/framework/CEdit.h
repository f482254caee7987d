#pragma once
// An edit control. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CWnd.h"

class CEdit : public CWnd {
public:
    CEdit() = default;
    ~CEdit() override = default;
};
