#pragma once
// A device context as the drawing code sees it: the output DC, the DC that
// answers metric questions (the same one unless a caller set another), and
// whether the output goes to a printer. It owns nothing; the derived scopes
// below get and give back a window's DC.
#include <windows.h>

class CWnd;

class CDC {
public:
    CDC() = default;
    explicit CDC(HDC dc, BOOL printing = FALSE) : m_hDC(dc), m_hAttribDC(dc), m_bPrinting(printing) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;
};

// BeginPaint and EndPaint around a WM_PAINT handler; EndPaint runs even when
// the drawing throws.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    explicit CPaintDC(HWND wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// GetDC and ReleaseDC of a window's client area for the scope; of the
// screen for a null window.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    explicit CClientDC(HWND wnd);
    ~CClientDC() override;

private:
    HWND m_hWnd;
};
