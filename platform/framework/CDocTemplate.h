#pragma once
// A document template ties a document class, its frame class and its view
// class to one resource id (menu, icon, accelerators and the document
// strings). The single-document template keeps one document and one frame
// and reuses them for every File New and Open.
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CString.h"

#include <objbase.h>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

// How a template makes each of its three objects.
template <class T, class Base>
Base* AfxCreateObject()
{
    return new T;
}

// Handed through the frame's creation to the code that makes its view.
struct CCreateContext {
    CView* (*m_pNewViewClass)() = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};

class CDocTemplate : public CCmdTarget {
public:
    // The parts of the template's string, separated by "\n".
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    CDocTemplate(UINT resourceId, CDocument* (*newDocument)(), CFrameWnd* (*newFrame)(), CView* (*newView)());

    BOOL GetDocString(CString& part, DocStringIndex index) const;

    // Opens the file as the document, or starts a new document without one.
    // The document, or nullptr when that failed.
    virtual CDocument* OpenDocumentFile(LPCSTR pathName, BOOL makeVisible = TRUE) = 0;
    virtual void RemoveDocument(CDocument* document);
    virtual CDocument* GetOnlyDocument() const = 0;

    // Asks every document whether it may close, saving it when the user wants.
    virtual BOOL SaveAllModified() = 0;
    virtual void CloseAllDocuments(BOOL endSession) = 0;

    // What an OLE server shows of its documents inside a container: the
    // menu of an embedded document opened in its own frame, the menu merged
    // into the container's during in-place activation, and how the frame
    // around the document in place is made.
    void SetServerInfo(UINT embeddedMenuId, UINT inPlaceMenuId, CFrameWnd* (*newInPlaceFrame)());
    UINT GetEmbeddedMenuId() const { return m_nIDServerResource; }
    UINT GetInPlaceMenuId() const { return m_nIDInPlaceResource; }
    CFrameWnd* CreateInPlaceFrameObject() const { return m_pNewInPlaceFrame ? m_pNewInPlaceFrame() : nullptr; }
    // The class the template's documents are served under (set when a
    // template server connects to it); all zero when none serves them.
    void SetServerClassId(REFCLSID clsid) { m_serverClassId = clsid; }
    const CLSID& GetServerClassId() const { return m_serverClassId; }

protected:
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* document);
    // Tells the frame's views that the document is ready and shows the frame.
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible);

    UINT m_nIDResource;
    CString m_strDocStrings;
    CDocument* (*m_pNewDocument)();
    CFrameWnd* (*m_pNewFrame)();
    CView* (*m_pNewView)();
    UINT m_nIDServerResource = 0;
    UINT m_nIDInPlaceResource = 0;
    CFrameWnd* (*m_pNewInPlaceFrame)() = nullptr;
    CLSID m_serverClassId = {};
};

class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR pathName, BOOL makeVisible = TRUE) override;
    void RemoveDocument(CDocument* document) override;
    CDocument* GetOnlyDocument() const override { return m_pOnlyDoc; }
    BOOL SaveAllModified() override;
    void CloseAllDocuments(BOOL endSession) override;

private:
    CDocument* m_pOnlyDoc = nullptr;
};
