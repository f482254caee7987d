// A toolbar that breaks its buttons into rows of a given number of
// columns, for the floating key boxes.
#pragma once

#include "platform/framework/CToolBar.h"

class CWrapToolBar : public CToolBar {
public:
    CWrapToolBar();
    ~CWrapToolBar() override;

    // Wraps after every n-th button (n below 1 is taken as 1) and has the
    // frame lay its bars out again for the new height.
    void SetColumns(int n);
    int GetColumns() const { return m_nColumns; }
    // The columns stay, wherever the bar docks.
    void OnDockPlaceChanged() override;

protected:
    int m_nColumns = 2;

    DECLARE_MESSAGE_MAP()
};
