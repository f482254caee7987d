#include "platform/framework/CDC.h"

#include "platform/framework/CWnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd())
{
    m_hDC = m_hAttribDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
    m_hDC = m_hAttribDC = GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ReleaseDC(m_hWnd, m_hDC);
}
