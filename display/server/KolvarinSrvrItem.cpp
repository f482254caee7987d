/*
 * Renders an OLE item as CF_TEXT, either on request through OnRenderFileData or at once into a
 * clipboard data source through OnGetClipboardData. Both go through RenderItemText, which picks
 * the source by Kind: the focused screen of the item's own document, or the report of the main
 * window's active document. A screen that cannot be read gives a line of text instead, but a
 * report without a view gives nothing and fails.
 */
#include "display/server/KolvarinSrvrItem.h"

#include "common/TraceClient.h"
#include "display/document/KolvarinDoc.h"
#include "display/view/KolvarinView.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CArchive.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CException.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CSharedFile.h"
#include "platform/framework/CWinApp.h"

#include <memory>

namespace {
// The item's extent in HIMETRIC, whatever the screen.
constexpr LONG ItemExtent = 3000;
}  // namespace

CKolvarinSrvrItem::CKolvarinSrvrItem(CKolvarinDoc* document, int kind, const RECT* area)
    : COleServerItem(document, TRUE), Kind(kind), Area(area ? *area : RECT{})
{
    GetDataSource()->DelayRenderFileData(CF_TEXT);
}

CKolvarinSrvrItem::~CKolvarinSrvrItem()
{
    // SendMail loads the library once and keeps it for later mails, so it is released only here.
    if (MailLibrary)
        FreeLibrary(MailLibrary);
}

CKolvarinDoc* CKolvarinSrvrItem::GetSessionDocument() const
{
    return static_cast<CKolvarinDoc*>(GetDocument());
}

void CKolvarinSrvrItem::Serialize(CArchive&)
{
    // The session file is the document's own and is never written into a
    // container's stream: the embedded item stores and loads nothing.
    if (!Embedded)
        return;
    TracePrintf("OLE: Serialize Embedded Item\n");
    AfxMessageBox("OLE server asked to serialize");
}

BOOL CKolvarinSrvrItem::OnDraw(CDC* dc, SIZE&)
{
    HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (hdc) {
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetWindowOrgEx(hdc, 0, 0, nullptr);
        SetWindowExtEx(hdc, ItemExtent, ItemExtent, nullptr);
    }
    return TRUE;
}

BOOL CKolvarinSrvrItem::OnGetExtent(DVASPECT aspect, SIZE& size)
{
    if (aspect != DVASPECT_CONTENT)
        return COleServerItem::OnGetExtent(aspect, size);
    // A HIMETRIC unit is 0.01 mm, so the item is 30 mm square; OnDraw sets the same numbers as its
    // window extent.
    size = SIZE{ItemExtent, ItemExtent};
    return TRUE;
}

const ScreenPlanes* CKolvarinSrvrItem::FocusedScreen() const
{
    CKolvarinDoc* document = GetSessionDocument();
    if (!document || !document->IsConnected())
        return nullptr;
    for (CView* view : document->GetViews()) {
        auto* terminal = dynamic_cast<CKolvarinView*>(view);
        // The first focused terminal decides: when its planes are not ready the search ends
        // without a screen instead of trying another view.
        if (terminal && terminal->HasFocus)
            return terminal->Planes().Ready() ? &terminal->Planes() : nullptr;
    }
    return nullptr;
}

ConfigurationArchive* CKolvarinSrvrItem::ReportView() const
{
    CWinApp* app = AfxGetApp();
    auto* frame = app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
    CDocument* document = frame && frame->m_hWnd ? AfxGetActiveDocument(frame) : nullptr;
    if (!document)
        return nullptr;
    // The cast goes sideways from CView, so views that do not write a report are passed over.
    for (CView* view : document->GetViews())
        if (auto* terminal = dynamic_cast<ConfigurationArchive*>(view))
            return terminal;
    return nullptr;
}

void CKolvarinSrvrItem::RenderScreenText(CArchive& out)
{
    const ScreenPlanes* screen = FocusedScreen();
    if (!screen) {
        out.WriteString(ScreenText::NotConnectedLine);
        return;
    }
    ScreenText::Write(out, *screen, Area, Kind);
}

BOOL CKolvarinSrvrItem::RenderItemText(CArchive& out)
{
    switch (Kind) {
    case ScreenText::KindScreen:
    case ScreenText::KindTable: RenderScreenText(out); return TRUE;
    case ScreenText::KindReport: {
        ConfigurationArchive* view = ReportView();
        if (!view)
            return FALSE;
        view->ArchiveConfiguration(&out);
        return TRUE;
    }
    default: out.WriteString(ScreenText::UnknownKindLine); return TRUE;
    }
}

BOOL CKolvarinSrvrItem::OnRenderFileData(FORMATETC* formatEtc, CFile* file)
{
    if (!formatEtc || formatEtc->cfFormat != CF_TEXT)
        return COleServerItem::OnRenderFileData(formatEtc, file);
    TracePrintf("OLE: Render File Data\n");
    try {
        CArchive out(file, CArchive::store, 4096);
        if (!RenderItemText(out))
            return FALSE;
        // CF_TEXT needs a terminating zero; the empty literal supplies that one byte.
        out.Write("", 1);
        // Closed inside the try, so an error in writing out the buffer also becomes FALSE.
        out.Close();
        return TRUE;
    } catch (const CException&) {
        return FALSE;
    }
}

void CKolvarinSrvrItem::AddTextFormat(COleDataSource* source)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    CArchive out(&file, CArchive::store, 4096);
    // Nothing is cached then, and OnGetClipboardData still returns its source, without text.
    if (!RenderItemText(out))
        return;
    out.Write("", 1);
    // The archive buffers up to 4096 bytes, so it must be closed before Detach takes the memory,
    // or the end of the text would be missing.
    out.Close();
    source->CacheGlobalData(CF_TEXT, file.Detach());
}

COleDataSource* CKolvarinSrvrItem::OnGetClipboardData(BOOL, POINT*, SIZE*)
{
    TracePrintf("OLE: Get Clipboard Data\n");
    auto* source = new COleDataSource;
    try {
        AddTextFormat(source);
    } catch (const CException& e) {
        // The source is reference counted, so after a failure it is released, not deleted.
        source->ExternalRelease();
        if (CWinApp* app = AfxGetApp())
            app->ReportFailure(e.what());
        return nullptr;
    }
    return source;
}
