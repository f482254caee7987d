/*
 * Keeps a column count for a toolbar and reapplies the row breaks when the count or the docking
 * place changes.
 */
#include "common/WrapToolBar.h"

#include "common/ToolbarWrap.h"

#include "platform/framework/CFrameWnd.h"

BEGIN_MESSAGE_MAP(CWrapToolBar, CToolBar)
END_MESSAGE_MAP()

CWrapToolBar::CWrapToolBar()
{
    SetBorders(5, 5, 5, 5);
}

CWrapToolBar::~CWrapToolBar() = default;

void CWrapToolBar::SetColumns(int n)
{
    m_nColumns = n < 1 ? 1 : n;
    ApplyToolbarWrap(m_hWnd, m_nColumns);
    // Without a window the count is still stored, but there is nothing to redraw.
    if (!m_hWnd)
        return;
    InvalidateRect(nullptr, TRUE);
    if (m_pFrame)
        m_pFrame->RecalcLayout(TRUE);
}

void CWrapToolBar::OnDockPlaceChanged()
{
    ApplyToolbarWrap(m_hWnd, m_nColumns);
}
