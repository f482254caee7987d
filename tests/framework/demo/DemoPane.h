#pragma once
#include "platform/framework/CWnd.h"

// The frame's client pane: a line of text.
class DemoPane : public CWnd {
protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
