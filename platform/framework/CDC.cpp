/*
 * Pairs each window DC with its release: the constructor stores one handle as both output and
 * attribute DC, and the destructor gives it back for the same window.
 */
#include "platform/framework/CDC.h"

#include "platform/framework/CWnd.h"

CPaintDC::CPaintDC(CWnd* wnd) : CPaintDC(wnd->GetSafeHwnd()) {}

CPaintDC::CPaintDC(HWND wnd) : m_hWnd(wnd)
{
    m_hDC = m_hAttribDC = BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : CClientDC(wnd ? wnd->GetSafeHwnd() : nullptr) {}

CClientDC::CClientDC(HWND wnd) : m_hWnd(wnd)
{
    m_hDC = m_hAttribDC = GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ReleaseDC(m_hWnd, m_hDC);
}
