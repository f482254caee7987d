/*
 * Creates documents, frames and views from the functions given to the template, and opens files
 * through them. OpenDocumentFile reuses the single document if there is one, or makes a document
 * and then its frame, whose view attaches on the way. It then loads or initialises the content,
 * and only after that are the views updated and the frame shown. Document and template point at
 * each other, and RemoveDocument or the template's destructor cuts the links when either goes.
 */
#include "platform/framework/CDocTemplate.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DocViewIds.h"

CDocTemplate::CDocTemplate(UINT resourceId, CDocument* (*newDocument)(), CFrameWnd* (*newFrame)(), CView* (*newView)())
    : m_nIDResource(resourceId), m_pNewDocument(newDocument), m_pNewFrame(newFrame), m_pNewView(newView)
{
    m_strDocStrings.LoadString(resourceId);
}

// Skips index newlines and returns the text up to the next one, or to the end. In
// "App\nDoc\n\nText", index 1 starts at 4, ends at 7 and gives "Doc"; index 2 is empty and gives
// FALSE, as does an index past the last part. part is emptied first, so it holds no old text after
// a failure.
BOOL CDocTemplate::GetDocString(CString& part, DocStringIndex index) const
{
    part.Empty();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const int newline = m_strDocStrings.Find('\n', start);
        if (newline < 0)
            return FALSE;
        start = newline + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    part = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !part.IsEmpty();
}

void CDocTemplate::SetServerInfo(UINT embeddedMenuId, UINT inPlaceMenuId, CFrameWnd* (*newInPlaceFrame)())
{
    m_nIDServerResource = embeddedMenuId;
    m_nIDInPlaceResource = inPlaceMenuId;
    m_pNewInPlaceFrame = newInPlaceFrame;
}

// Cuts only the document's link back to this template; a document belonging to another template is
// left alone.
void CDocTemplate::RemoveDocument(CDocument* document)
{
    if (document && document->m_pDocTemplate == this)
        document->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* document = m_pNewDocument();
    document->m_pDocTemplate = this;
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document)
{
    // The context lives on this stack, so it is valid only while LoadFrame runs.
    CCreateContext context;
    context.m_pNewViewClass = m_pNewView;
    context.m_pCurrentDoc = document;
    CFrameWnd* frame = m_pNewFrame();
    if (frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return frame;
    // A frame whose window was made deleted itself when that window went;
    // one whose window was never made is still ours.
    if (!AfxCreateMadeWindow())
        delete frame;
    return nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    // A copy, so the walk holds even if a view's update changes the document's own list.
    const std::vector<CView*> views = document->GetViews();
    for (CView* view : views) {
        if (view->GetParentFrame() == frame) {
            // The first view found in this frame becomes the active one, unless the frame already
            // has one.
            if (!frame->GetActiveViewWnd())
                frame->SetActiveViewWnd(view);
            view->OnInitialUpdate();
        }
    }
    // The caption shows the document's title from now on.
    document->SetTitle(document->GetTitle());
    if (makeVisible) {
        CWinApp* app = AfxGetApp();
        // The program's main frame follows the application's show command; other frames get -1.
        frame->ActivateFrame(app && app->m_pMainWnd == frame ? app->m_nCmdShow : -1);
        frame->UpdateWindow();
    }
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may outlive its template, and its destructor would otherwise call
    // RemoveDocument on a destroyed object.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::RemoveDocument(CDocument* document)
{
    CDocTemplate::RemoveDocument(document);
    // With the pointer cleared, the next OpenDocumentFile makes a fresh document and frame.
    if (m_pOnlyDoc == document)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR pathName, BOOL makeVisible)
{
    CDocument* document = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    const bool created = document == nullptr;
    if (document) {
        // The user may still want the old content, so this comes before anything is replaced.
        // Cancelling, or a save that fails, returns nullptr and leaves the document as it was.
        if (!document->SaveModified())
            return nullptr;
        if (!document->GetViews().empty())
            frame = document->GetViews().front()->GetParentFrame();
    } else {
        document = CreateNewDocument();
        m_pOnlyDoc = document;
        // The frame's view attaches to the document while it is made; the
        // document must not close when a failed frame takes the view away.
        document->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(document);
        document->m_bAutoDelete = TRUE;
        if (!frame) {
            // The document's destructor calls RemoveDocument, which also resets m_pOnlyDoc.
            delete document;
            return nullptr;
        }
    }

    if (!pathName) {
        CString title;
        if (!GetDocString(title, docName))
            title.LoadString(AFX_IDS_UNTITLED);
        document->SetTitle(title);
        if (!document->OnNewDocument()) {
            // Only a frame made by this call is destroyed. Its view leaves the document, and as
            // automatic deletion is on again, losing the last view closes the document too. A
            // reused frame stays open.
            if (created)
                frame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!document->OnOpenDocument(pathName)) {
            if (created)
                frame->DestroyWindow();
            return nullptr;
        }
        document->SetPathName(pathName);
    }

    CWinApp* app = AfxGetApp();
    // Must come before InitialUpdateFrame, which compares the frame with m_pMainWnd to choose the
    // show command.
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    if (frame)
        InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

BOOL CSingleDocTemplate::SaveAllModified()
{
    return !m_pOnlyDoc || m_pOnlyDoc->SaveModified();
}

void CSingleDocTemplate::CloseAllDocuments(BOOL)
{
    // Closing normally deletes the document, and its destructor clears m_pOnlyDoc through
    // RemoveDocument.
    if (m_pOnlyDoc)
        m_pOnlyDoc->OnCloseDocument();
}
