// Compiled by the build's compile tests, never linked: what must not compile
// does not (a message-map handler of the wrong signature, a CString handed to
// printf-style varargs), and the same file without those mistakes does.
#include "platform/framework/Framework.h"

class SignatureWnd : public CWnd {
protected:
#ifdef WRONG_SIGNATURE
    afx_msg void OnCommandX(int value) { (void)value; }
    afx_msg void OnTimer(UINT_PTR id, int extra) { (void)id; (void)extra; }
#else
    afx_msg void OnCommandX() {}
    afx_msg void OnTimer(UINT_PTR id) { (void)id; }
#endif
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SignatureWnd, CWnd)
    ON_COMMAND(100, OnCommandX)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void FormatPath(CString& out, const CString& name)
{
#ifdef CSTRING_VARARGS
    out.Format("%s.QZD", name);
#else
    out.Format("%s.QZD", static_cast<LPCSTR>(name));
#endif
}
