#pragma once
// A window as a drop target. While something is dragged over the window,
// the target's virtuals are called with the drag's data object and the
// point in the window's client coordinates; their defaults pass the call to
// the window when it is a view (CView's OnDragEnter, OnDragOver,
// OnDragLeave, OnDrop). The target is a member of its window's object:
// Revoke (or the destructor) ends it before the window goes.
#include "platform/framework/COleDataObject.h"
#include "platform/framework/COleRefCounted.h"

class CWnd;

class COleDropTarget : public COleRefCounted {
public:
    COleDropTarget();
    ~COleDropTarget() override;

    // FALSE when the window cannot take drops (no window, or registered).
    BOOL Register(CWnd* wnd);
    void Revoke();
    CWnd* GetWindow() const { return m_wnd; }

    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, POINT point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, POINT point);
    virtual void OnDragLeave(CWnd* wnd);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT effect, POINT point);

protected:
    // A member object: the last release does not delete it.
    void OnFinalRelease() override {}
    IUnknown* GetInterface(REFIID iid) override;
    IUnknown* GetPrimaryInterface() override { return &m_xDropTarget; }

private:
    POINT ClientPoint(POINTL screen) const;
    // The effect of a view's answer, limited to what the source allows.
    static DROPEFFECT Allowed(DROPEFFECT chosen, DWORD allowed);

    class XDropTarget : public OleInterface<COleDropTarget, IDropTarget> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    };
    friend class XDropTarget;

    XDropTarget m_xDropTarget{this};
    CWnd* m_wnd = nullptr;
    // The data of the drag now over the window, between DragEnter and
    // DragLeave or Drop.
    COleDataObject m_dragData;
};
