// The view's printouts: the host screen through the framework's print loop,
// one page frame per page with the screen's share of rows in its body.
#include "display/app/KolvarinApp.h"
#include "display/view/KolvarinView.h"
#include "display/view/PrintPages.h"
#include "display/view/ScreenPrint.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CPrintInfo.h"
#include "platform/framework/FrameworkIds.h"

// Prints either the host screen, when PrintType is 1, or the configuration report. Preparation
// builds the font and header lines, then each page is measured in OnPrepareDC and written in
// OnPrint. The line height and lines per page found while measuring are what OnPrint uses, so the
// order matters. PrintType must keep its value through the whole job, since header, page count and
// body all depend on it.
void CKolvarinView::OnFilePrintScreen()
{
    PrintType = 1;
    OnFilePrint();
}

void CKolvarinView::OnUpdateWhileConnected(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_connected);
}

BOOL CKolvarinView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CKolvarinView::OnBeginPrinting(CDC* pDC, CPrintInfo*)
{
    LOGFONTA screen = {};
    // GetObject returns 0 on failure; the print font is then derived without a screen font, from
    // the face name in the settings.
    const bool haveScreenFont = m_connected && m_font.Get() && GetObjectA(m_font.Get(), sizeof screen, &screen);
    PrintFontSpec = ScreenPrint::PrintFontSpec(haveScreenFont ? &screen : nullptr, KolvarinApp()->Fonts.FaceName,
                                               pDC->m_hAttribDC);
    PrintFont.Reset(CreateFontIndirectA(&PrintFontSpec));

    CString printed;
    printed.LoadString(ScreenPrint::PrintedWord);
    printed += " " + ScreenPrint::PrintedDate();
    if (PrintType == 1) {
        HeaderLine1 = ScreenPrint::ScreenHeader;
        HeaderLine2 = CString(m_connectionText.c_str()) + " " + printed;
    } else {
        // The report is headed by the document's path, or by an empty line if there is no
        // document.
        HeaderLine1 = GetDocument() ? GetDocument()->GetPathName() : CString();
        HeaderLine2 = printed;
    }
}

void CKolvarinView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    // This is also called for drawing on the screen, where no pages are to be worked out.
    if (!pDC->IsPrinting())
        return;
    TEXTMETRICA tm;
    BOOL measured;
    {
        // Measured on the attribute DC, which stands for the printer even if output goes
        // elsewhere, as in a preview. The inner block puts the old font back as soon as the
        // metrics are read.
        SelectedObject font(pDC->m_hAttribDC, PrintFont.Get());
        measured = GetTextMetricsA(pDC->m_hAttribDC, &tm);
    }
    // Without metrics the page settings stay as they were.
    if (measured) {
        PrintLineHeight = tm.tmHeight;
        LinesPerPage = PrintPages::LinesPerPage(GetDeviceCaps(pDC->m_hAttribDC, VERTRES), tm.tmHeight);
    }
    if (!pInfo)
        return;
    // ReportLines must have been counted before printing starts, as OnConfigurationPrint does with
    // a count-only run.
    const int lastPage = PrintType == 1 ? PrintPages::ScreenPageCount(m_planes.Rows(), LinesPerPage)
                                        : PrintPages::ReportPageCount(ReportLines, LinesPerPage);
    pInfo->SetMaxPage(static_cast<UINT>(lastPage));
    // Ends the loop: with a last page of 3, page 3 still prints and page 4 stops it.
    pInfo->m_bContinuePrinting = static_cast<int>(pInfo->m_nCurPage) <= lastPage;
}

void CKolvarinView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    SelectedObject font(pDC->GetSafeHdc(), PrintFont.Get());
    ScreenPrint::PageFrame frame{PrintLineHeight, LinesPerPage, HeaderLine1, HeaderLine2};
    if (PrintType == 1) {
        ScreenPrint::PrintPage(pDC, pInfo, frame, [this](CDC* body) { ScreenPrint::PrintScreen(body, m_planes); });
        return;
    }
    // The whole report is written on every page; the page's window and clip
    // keep only its own lines.
    frame.footer = ScreenPrint::ReportFooter(static_cast<int>(pInfo->m_nCurPage),
                                             static_cast<int>(pInfo->GetMaxPage()), HeaderLine2);
    ScreenPrint::PrintPage(pDC, pInfo, frame, [this](CDC* body) { ReportConfiguration(body, FALSE); });
}

void CKolvarinView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // The font was made in OnBeginPrinting for this job and is released with it.
    PrintFont.Reset();
}
