#pragma once
// A document: the data one frame shows through its views. It knows its
// file's name and title, whether it holds unsaved changes, and its views,
// which it tells of every change (UpdateAllViews). File Save and Save As
// reach it through the view's command routing.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

#include <vector>

class CCmdUI;
class CDocTemplate;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // Takes the path, titles the document with its file name and adds it to
    // the recent-file list when asked.
    virtual void SetPathName(LPCSTR pathName, BOOL addToMRU = TRUE);

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    void AddView(CView* view);
    // A document whose last view goes closes itself (when m_bAutoDelete).
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, void* hintObject = nullptr);

    // The document starts empty: DeleteContents, not modified.
    virtual BOOL OnNewDocument();
    // How a document reads and writes its file is its own.
    virtual BOOL OnOpenDocument(LPCSTR pathName) = 0;
    virtual BOOL OnSaveDocument(LPCSTR pathName) = 0;
    // Empties the document, then detaches it from its template and deletes it.
    virtual void OnCloseDocument();
    virtual void DeleteContents();

    // With unsaved changes: asks whether to save them. FALSE when the user
    // cancelled, or the save failed.
    virtual BOOL SaveModified();
    // Saves under pathName, or asks for a name when it is null; with
    // replace the document takes the new name.
    virtual BOOL DoSave(LPCSTR pathName, BOOL replace = TRUE);

    BOOL m_bAutoDelete = TRUE;

protected:
    friend class CDocTemplate;
    friend class CSingleDocTemplate;

    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();
    // File Send Mail is offered while the system has mail set up; how a
    // document mails itself is its own (its map names the command).
    afx_msg void OnUpdateFileSendMail(CCmdUI* cmdUI);

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};
