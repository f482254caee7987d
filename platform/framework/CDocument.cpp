/*
 * Holds a document's title, path and list of views, and carries it through saving and closing.
 * Views join and leave through AddView and RemoveView, and when the last one leaves, the document
 * closes and deletes itself unless m_bAutoDelete is off. Save, Save As and the question before
 * closing all end in DoSave, which asks for a name when it has none. A successful save under a new
 * name passes through SetPathName, which also updates the captions and the recent-file list.
 */
#include "platform/framework/CDocument.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CView.h"
#include "platform/framework/DocViewIds.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/MailAvailability.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views outliving their document must not call back into it.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    // Lets the template drop its pointer to this document, so that it does not reuse a deleted
    // one.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR title)
{
    m_strTitle = title;
    for (CView* view : m_views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (!frame || !frame->m_hWnd)
            continue;
        // Title "a.txt" in a frame titled "Editor" gives "a.txt - Editor"; a frame without a title
        // of its own shows only the document's.
        CString caption = m_strTitle;
        if (!frame->m_strTitle.IsEmpty())
            caption += CString(" - ") + frame->m_strTitle;
        frame->SetWindowText(caption);
    }
}

void CDocument::SetPathName(LPCSTR pathName, BOOL addToMRU)
{
    char full[MAX_PATH];
    char* namePart = nullptr;
    const DWORD length = GetFullPathNameA(pathName, sizeof full, full, &namePart);
    // Zero means failure, and a value at or above the buffer size means the full path did not fit.
    // In both cases the path is kept as given and also serves as the title.
    if (length == 0 || length >= sizeof full) {
        m_strPathName = pathName;
        SetTitle(pathName);
    } else {
        m_strPathName = full;
        // namePart is null when the path ends in a backslash; the whole path is then the title.
        SetTitle(namePart ? namePart : full);
    }
    if (addToMRU) {
        if (CDocManager* manager = AfxGetDocManager())
            manager->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::AddView(CView* view)
{
    // A view is listed once at most, which is why RemoveView can stop after erasing one entry.
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    // OnCloseDocument may delete this object, so no member may be touched after the call.
    if (m_views.empty() && m_bAutoDelete)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject)
{
    // A view may go away while it updates; walk a copy.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnNewDocument()
{
    // The title is left alone here; the template sets it before calling this.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    const BOOL autoDelete = m_bAutoDelete;
    // Destroying the frames removes the views, which must not close us twice.
    m_bAutoDelete = FALSE;
    // A copy, because m_views shrinks as the frames take their views away.
    const std::vector<CView*> views = m_views;
    for (CView* view : views) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
    }
    DeleteContents();
    // The flag is restored before it is tested. If it was off on entry, the object survives with
    // its contents deleted and its owner must delete it.
    m_bAutoDelete = autoDelete;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

// TRUE means the caller may go on and discard the content: nothing was modified, the user answered
// No, or the save succeeded. Cancel in the question or in the file dialog, or a failed save, gives
// FALSE and stops the close.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name.LoadString(AFX_IDS_UNTITLED);
    CString prompt;
    prompt.Format(AFX_IDP_ASK_TO_SAVE, static_cast<LPCSTR>(name));
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strPathName));
    default:
        return TRUE;
    }
}

BOOL CDocument::DoSave(LPCSTR pathName, BOOL replace)
{
    CString newName = pathName ? pathName : "";
    if (newName.IsEmpty()) {
        CDocManager* manager = AfxGetDocManager();
        // The dialog starts from the current path, or from the title if the document has not been
        // saved under a name yet.
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        if (!manager || !manager->DoPromptFileName(newName, AFX_IDS_SAVEFILE, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // The path changes only after the file was written, so a failed save leaves the document under
    // its old name. With replace FALSE the file is just a copy, and the document keeps its path
    // and title.
    if (replace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileSave()
{
    DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCSTR>(m_strPathName));
}

void CDocument::OnFileSaveAs()
{
    // The null path forces the file dialog even when the document already has a path.
    DoSave(nullptr);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* cmdUI)
{
    cmdUI->Enable(MailAvailable());
}
