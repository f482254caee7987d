#pragma once
// A combo box. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CWnd.h"

class CComboBox : public CWnd {
public:
    CComboBox() = default;
    ~CComboBox() override = default;
};
