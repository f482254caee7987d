// Compiled by the build's signature tests, not linked: a message-map entry
// whose handler has the wrong signature must not compile.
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
