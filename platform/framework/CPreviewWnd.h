#pragma once
// Print preview: a window over the main window that shows one page of the
// view's printout at a time, drawn by the view's own OnPrint on a screen DC
// mapped to the printer's page, with Print, Next Page, Prev Page and Close.
// The main window takes no input while it shows, so the view outlives it.
#include "platform/framework/CPrintInfo.h"
#include "platform/framework/CWnd.h"
#include "platform/win32/Handles.h"

class CView;

class CPreviewWnd : public CWnd {
public:
    // Ids of the buttons.
    enum : UINT { PrintButton = 0xE300, NextButton, PrevButton, CloseButton };

    // Opens the preview of `view` on the application's printer; the window
    // deletes itself when closed. nullptr when there is no printer.
    static CPreviewWnd* Open(CView* view);

    UINT CurrentPage() const { return m_info.m_nCurPage; }
    UINT PageCount() const { return m_info.GetMaxPage(); }

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    explicit CPreviewWnd(CView* view);
    bool Create();
    void ShowPage(UINT page);
    RECT PageRect() const;

    CView* m_view;
    CPrintInfo m_info;
    MemoryDCHandle m_printer;
    HWND m_owner = nullptr;
    bool m_begun = false;
    HWND m_buttons[4] = {};
};
