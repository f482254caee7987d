// The print loop every view shares: the print dialog, then one job on the
// printer's DC, page by page through the view's print virtuals.
#include "platform/framework/CView.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CPreviewWnd.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkIds.h"

#include <climits>

namespace {

// Messages the abort procedure may dispatch: all but WM_CLOSE and WM_QUIT,
// which wait in the queue until the job is over, so the view and its frame
// outlast the job.
bool PeekDispatchable(MSG& msg)
{
    return PeekMessageA(&msg, nullptr, 0, WM_CLOSE - 1, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_CLOSE + 1, WM_QUIT - 1, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_QUIT + 1, UINT_MAX, PM_REMOVE);
}

// The main window takes no input during the job, so nothing can close the
// view or start a second job from inside the abort procedure's loop.
class DisabledMainWindow {
public:
    DisabledMainWindow()
    {
        CWinApp* app = AfxGetApp();
        m_wnd = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
        if (m_wnd)
            m_wasDisabled = EnableWindow(m_wnd, FALSE);
    }
    ~DisabledMainWindow()
    {
        if (m_wnd && IsWindow(m_wnd) && !m_wasDisabled)
            EnableWindow(m_wnd, TRUE);
    }
    DisabledMainWindow(const DisabledMainWindow&) = delete;
    DisabledMainWindow& operator=(const DisabledMainWindow&) = delete;

private:
    HWND m_wnd = nullptr;
    BOOL m_wasDisabled = FALSE;
};

}  // namespace

BOOL CALLBACK AfxPrintAbortProc(HDC, int)
{
    MSG msg;
    while (PeekDispatchable(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo && pInfo->GetMaxPage() == 0xFFFF)
        pInfo->m_bContinuePrinting = pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CWinApp* app = AfxGetApp();
    if (!app || app->DoPrintDialog(pInfo->m_pPD.get()) != IDOK)
        return FALSE;
    return pInfo->m_pPD->GetPrinterDC() != nullptr;
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    if (!OnPreparePrinting(&info))
        return;
    HDC printer = info.m_pPD->GetPrinterDC();
    CDC dc(printer, TRUE);

    const CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFOA job = {sizeof job};
    job.lpszDocName = title;
    DisabledMainWindow disabled;
    SetAbortProc(printer, AfxPrintAbortProc);
    OnBeginPrinting(&dc, &info);
    bool printed = false;
    try {
        if (StartDocA(printer, &job) > 0) {
            printed = true;
            for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= info.GetToPage(); ++info.m_nCurPage) {
                OnPrepareDC(&dc, &info);
                if (!info.m_bContinuePrinting)
                    break;
                if (StartPage(printer) <= 0) {
                    printed = false;
                    break;
                }
                // StartPage resets the DC's attributes on some systems.
                OnPrepareDC(&dc, &info);
                info.m_rectDraw = {0, 0, GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
                DPtoLP(printer, reinterpret_cast<POINT*>(&info.m_rectDraw), 2);
                OnPrint(&dc, &info);
                if (EndPage(printer) <= 0) {
                    printed = false;
                    break;
                }
            }
            if (printed)
                printed = EndDoc(printer) > 0;
            else
                AbortDoc(printer);
        }
    } catch (...) {
        AbortDoc(printer);
        OnEndPrinting(&dc, &info);
        throw;
    }
    OnEndPrinting(&dc, &info);
    if (!printed)
        AfxMessageBox(AFX_IDP_FAILED_TO_PRINT, MB_OK | MB_ICONEXCLAMATION);
}

void CView::OnFilePrintPreview()
{
    CPreviewWnd::Open(this);
}
