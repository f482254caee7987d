#pragma once
// A tree-view common control. Its members are added as the programs come to call them;
// a dialog's control is bound to its object with SubclassDlgItem.
#include "platform/framework/CWnd.h"

class CTreeCtrl : public CWnd {
public:
    CTreeCtrl() = default;
    ~CTreeCtrl() override = default;
};
