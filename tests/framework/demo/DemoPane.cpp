#include "tests/framework/demo/DemoPane.h"

#include "platform/win32/Handles.h"
#include "tests/framework/demo/DemoIds.h"

BEGIN_MESSAGE_MAP(DemoPane, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void DemoPane::OnPaint()
{
    PaintDC dc(m_hWnd);
    RECT client;
    GetClientRect(&client);
    CString text;
    text.LoadString(IDS_DEMO_PANE_TEXT);
    SetBkMode(dc.Get(), TRANSPARENT);
    DrawTextA(dc.Get(), text, text.GetLength(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
