/*
 * Paints one line of text, loaded from the string table at each WM_PAINT, centred both ways in the
 * client area.
 */
#include "tests/framework/demo/DemoPane.h"

#include "platform/framework/CDC.h"
#include "tests/framework/demo/DemoIds.h"

BEGIN_MESSAGE_MAP(DemoPane, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void DemoPane::OnPaint()
{
    // Validates the update region; without it WM_PAINT would keep coming.
    CPaintDC dc(m_hWnd);
    RECT client;
    GetClientRect(&client);
    CString text;
    text.LoadString(IDS_DEMO_PANE_TEXT);
    SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    DrawTextA(dc.GetSafeHdc(), text, text.GetLength(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
