#pragma once
// A push button, check box, radio button or group box. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CWnd.h"

class CButton : public CWnd {
public:
    CButton() = default;
    ~CButton() override = default;
};
