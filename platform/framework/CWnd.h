#pragma once
// A window object. Every window the framework creates (and every existing
// control it subclasses) is bound to its object for its whole life; all its
// messages go through one trampoline (AfxWndProc) to WindowProc, which
// dispatches through the message map chain.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

class CFrameWnd;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object bound to a window, or nullptr.
    static CWnd* FromHandlePermanent(HWND wnd);
    // The bound object, else a temporary object that lives until the
    // application's next idle time (DeleteTempMap).
    static CWnd* FromHandle(HWND wnd);
    static void DeleteTempMap();

    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        LPVOID createParam = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menuOrId, LPVOID createParam = nullptr);
    virtual BOOL DestroyWindow();

    // Binds an existing window (a dialog control) to this object.
    BOOL SubclassWindow(HWND wnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Message handling, outermost first.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Owner-draw messages (draw, measure, compare, delete item) that came to
    // the parent, handed to the control's own object; TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled.
    LRESULT Default();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // Called after the window is gone; a class whose objects live on the
    // heap may delete itself here.
    virtual void PostNcDestroy();
    // Called with what escaped a handler; its result is the message's. The
    // default reports through the application and fails the message.
    virtual LRESULT ProcessWndProcException(const CString& what, const MSG& msg);

    // Offers the message to each bound window from msg->hwnd up to stop.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE) const;

    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int max) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    BOOL ShowWindow(int show);
    void UpdateWindow();
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* GetParent() const;
    CFrameWnd* GetParentFrame() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    HMENU GetMenu() const;
    BOOL SetMenu(HMENU menu);
    void DrawMenuBar();

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int id, LPCSTR text);
    int GetDlgItemText(int id, CString& text) const;
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;

    // Default handlers for the ON_WM_ entries; a derived handler calls its
    // base's to get the default processing.
    afx_msg int OnCreate(LPCREATESTRUCTA cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnInitMenuPopup(HMENU popup, UINT index, BOOL sysMenu);
    afx_msg void OnMenuSelect(UINT itemId, UINT flags, HMENU menu);
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg BOOL OnQueryEndSession();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    friend void AfxBindCreatedWindow(CWnd* wnd, HWND hwnd);

    void Bind(HWND wnd);
    void Unbind();
    // After WM_NCDESTROY: the object lets go of the window.
    void FinishNcDestroy();

    WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before it was bound
    bool m_bCreated = false;       // created by the framework: destroyed with the object
    bool m_bTemporary = false;
};

// The one window procedure of every bound window, and the creation hook that
// binds a window to its object before its first message.
LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Never lets an exception out; after it returns the object may be gone.
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
// The message the innermost handler on this thread is working on.
const MSG& AfxGetCurrentMessage();
void AfxHookWindowCreate(CWnd* wnd);
// FALSE when the hook saw no window created (the object is still unbound).
BOOL AfxUnhookWindowCreate();
void AfxBindCreatedWindow(CWnd* wnd, HWND hwnd);
// After a CreateEx on this thread failed: TRUE when a window was made and
// destroyed again during its creation (a self-deleting object went with
// it), FALSE when none was made and the object is as it was.
BOOL AfxCreateMadeWindow();
// Passes an owner-draw message of `parent` to the bound object of the
// control it names; TRUE when that object handled it.
BOOL AfxReflectOwnerDraw(CWnd* parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
// The procedure dialogs are created with; the trampoline does the work.
INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
