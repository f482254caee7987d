/*
 * Shows a view's printout on the screen by running the view's own printing calls, measured on a
 * printer DC and drawn in a window. Open makes the object and Create its window, then begins the
 * print job; ShowPage prepares a page and invalidates the window, and OnPaint draws it. m_info
 * carries the page number and the page count between these steps. OnDestroy ends the job and gives
 * the owner its input back, and PostNcDestroy deletes the object.
 */
#include "platform/framework/CPreviewWnd.h"

#include <algorithm>
#include <utility>

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/FrameworkIds.h"

namespace {

constexpr int kBarHeight = 32;
constexpr int kMargin = 8;

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(PrintButton, OnPrint)
    ON_COMMAND(NextButton, OnNextPage)
    ON_COMMAND(PrevButton, OnPrevPage)
    ON_COMMAND(CloseButton, OnClose)
END_MESSAGE_MAP()

CPreviewWnd::CPreviewWnd(CView* view) : m_view(view) {}

CPreviewWnd* CPreviewWnd::Open(CView* view)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return nullptr;
    MemoryDCHandle printer(app->CreatePrinterDC());
    if (!printer) {
        AfxMessageBox(AFX_IDP_FAILED_TO_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    auto* preview = new CPreviewWnd(view);
    // The DC has to be in place before Create, which begins the job with it and shows the first
    // page.
    preview->m_printer = std::move(printer);
    if (!preview->Create()) {
        // A window that was made deleted its object when it went.
        if (!AfxCreateMadeWindow())
            delete preview;
        AfxMessageBox(AFX_IDP_FAILED_TO_PRINT, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return preview;
}

// Relies on Open having checked that there is an application object.
bool CPreviewWnd::Create()
{
    CWinApp* app = AfxGetApp();
    m_owner = app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    const CString title = m_view->GetDocument() ? m_view->GetDocument()->GetTitle() : CString();
    RECT area = {0, 0, 640, 720};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int height = area.bottom - area.top;
    // The width is three quarters of the height plus both margins, cut to the work area: a height
    // of 1040 gives 780 + 16 = 796.
    const int width = std::min<int>(area.right - area.left, height * 3 / 4 + 2 * kMargin);
    LPCSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    if (!CreateEx(0, cls, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, area.left, area.top, width, height,
                  m_owner, nullptr))
        return false;
    const char* const labels[4] = {"Print", "Next Page", "Prev Page", "Close"};
    for (int i = 0; i < 4; ++i) {
        // The ids count up from PrintButton, so the labels must keep the order of the enum.
        // ShowPage also relies on index 1 being Next Page and index 2 Prev Page.
        m_buttons[i] = CreateWindowExA(0, "BUTTON", labels[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                       kMargin + i * 88, 4, 80, kBarHeight - 8, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(PrintButton + i)),
                                       AfxGetInstanceHandle(), nullptr);
        ::SendMessageA(m_buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    CDC printer(m_printer.Get(), TRUE);
    m_view->OnBeginPrinting(&printer, &m_info);
    // OnDestroy calls OnEndPrinting only when this is set, so a window that goes earlier does not
    // end a job that never began.
    m_begun = true;
    if (m_owner)
        ::EnableWindow(m_owner, FALSE);
    ShowPage(1);
    ::ShowWindow(m_hWnd, SW_SHOW);
    return true;
}

void CPreviewWnd::ShowPage(UINT page)
{
    // The view learns the page count when it prepares a page.
    CDC printer(m_printer.Get(), TRUE);
    m_info.m_nCurPage = page;
    m_view->OnPrepareDC(&printer, &m_info);
    // The view has ended the printout before this page, so the page before it becomes current and
    // the flag is set again for later calls. Asking for page 4 when the view stops after 3 leaves
    // 3 current.
    if (!m_info.m_bContinuePrinting && page > 1) {
        m_info.m_nCurPage = page - 1;
        m_info.m_bContinuePrinting = TRUE;
    }
    // 0xFFFF means that the view has set no page count. It is then taken as 1, which keeps Next
    // Page disabled.
    const UINT count = m_info.GetMaxPage() == 0xFFFF ? 1 : m_info.GetMaxPage();
    ::EnableWindow(m_buttons[1], m_info.m_nCurPage < count);
    ::EnableWindow(m_buttons[2], m_info.m_nCurPage > 1);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Fits the printer's page below the button bar in its own proportions, centred sideways. The full
// width is tried first, and the height decides when that is too tall. For a page of 2400 by 3200
// in a client area of 1016 by 648, 1000 wide would be 1333 high, but only 600 is free, so the page
// becomes 450 by 600 at left 283, top 40.
RECT CPreviewWnd::PageRect() const
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The lower bound of 1 keeps the divisors and sizes positive when the window is tiny or a
    // capability is reported as 0.
    const int pageW = std::max(1, GetDeviceCaps(m_printer.Get(), HORZRES));
    const int pageH = std::max(1, GetDeviceCaps(m_printer.Get(), VERTRES));
    const int availW = std::max(1, static_cast<int>(client.right) - 2 * kMargin);
    const int availH = std::max(1, static_cast<int>(client.bottom) - kBarHeight - 2 * kMargin);
    int w = availW;
    int h = MulDiv(w, pageH, pageW);
    if (h > availH) {
        h = availH;
        w = MulDiv(h, pageW, pageH);
    }
    const int left = (client.right - w) / 2;
    const int top = kBarHeight + kMargin;
    return {left, top, left + w, top + h};
}

void CPreviewWnd::OnPaint()
{
    CPaintDC paint(m_hWnd);
    const HDC dc = paint.GetSafeHdc();
    const RECT page = PageRect();
    FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const int saved = SaveDC(dc);
    // The clip is set while coordinates are still window pixels; after the mapping below, the same
    // numbers would mean printer pixels.
    IntersectClipRect(dc, page.left, page.top, page.right, page.bottom);
    const int pageW = GetDeviceCaps(m_printer.Get(), HORZRES);
    const int pageH = GetDeviceCaps(m_printer.Get(), VERTRES);
    // One logical unit becomes one printer pixel: with 2400 of them shown across 450 screen
    // pixels, x = 1200 falls 225 to the right of the page's edge. The mode comes first because the
    // extents have no effect in the fixed mapping modes.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, pageW, pageH, nullptr);
    SetViewportExtEx(dc, page.right - page.left, page.bottom - page.top, nullptr);
    SetViewportOrgEx(dc, page.left, page.top, nullptr);
    // Drawn on the screen, measured on the printer: the page looks as it prints.
    CDC preview(dc, TRUE);
    preview.m_hAttribDC = m_printer.Get();
    m_view->OnPrepareDC(&preview, &m_info);
    m_info.m_rectDraw = {0, 0, pageW, pageH};
    m_view->OnPrint(&preview, &m_info);
    RestoreDC(dc, saved);
}

void CPreviewWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPreviewWnd::OnNextPage()
{
    ShowPage(m_info.m_nCurPage + 1);
}

void CPreviewWnd::OnPrevPage()
{
    if (m_info.m_nCurPage > 1)
        ShowPage(m_info.m_nCurPage - 1);
}

void CPreviewWnd::OnPrint()
{
    // The print command runs once the preview is gone and the main window
    // takes input again.
    const HWND owner = m_owner;
    // This leads to PostNcDestroy, which deletes the object, so the owner was copied beforehand
    // and no member may be used from here on.
    DestroyWindow();
    if (owner)
        ::PostMessageA(owner, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewWnd::OnClose()
{
    DestroyWindow();
}

void CPreviewWnd::OnDestroy()
{
    if (m_begun) {
        CDC printer(m_printer.Get(), TRUE);
        m_view->OnEndPrinting(&printer, &m_info);
        m_begun = false;
    }
    // The owner is enabled while the preview still exists. If it were still disabled when the
    // preview went, Windows would activate some other window.
    if (m_owner && ::IsWindow(m_owner)) {
        ::EnableWindow(m_owner, TRUE);
        SetForegroundWindow(m_owner);
    }
    CWnd::OnDestroy();
}

void CPreviewWnd::PostNcDestroy()
{
    delete this;
}
