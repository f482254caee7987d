#pragma once
// A static control (label, icon, frame). Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CWnd.h"

class CStatic : public CWnd {
public:
    CStatic() = default;
    ~CStatic() override = default;
};
