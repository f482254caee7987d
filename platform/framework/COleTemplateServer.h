#pragma once
// The class factory of a document template's server documents, and the
// registry entries by which containers find the server. A multiple-instance
// server takes one request per copy of the program: each object a container
// makes starts a program of its own.
#include "platform/framework/COleRefCounted.h"

class CDocTemplate;

// What the registry says the server can do.
enum OLE_APPTYPE { OAT_INPLACE_SERVER = 0, OAT_SERVER = 1 };

class COleTemplateServer : public COleRefCounted {
public:
    COleTemplateServer();
    ~COleTemplateServer() override;

    // Serves the template's documents under clsid.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* docTemplate, BOOL multiInstance);
    const CLSID& GetClassID() const { return m_clsid; }

    // Offers the class factory to OLE; FALSE when OLE refused it.
    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_cookie != 0; }
    // Every connected template server of the program.
    static BOOL RegisterAll();
    static void RevokeAll();

    // The entries under HKEY_CLASSES_ROOT by which containers find and start
    // the server: the class (its name, program id, local server, verbs,
    // icon, insertable) and the program id's class. The program id's shell
    // keys belong to the file type's registration and stay as they are.
    void UpdateRegistry(OLE_APPTYPE type = OAT_INPLACE_SERVER);
    // The entries of every connected template server not written yet.
    static BOOL UpdateRegistryAll();

protected:
    // A new embedded document of the template, or nullptr.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out);
    void OnFinalRelease() override {}
    IUnknown* GetInterface(REFIID iid) override;
    IUnknown* GetPrimaryInterface() override { return &m_xClassFactory; }

private:
    class XClassFactory : public OleInterface<COleTemplateServer, IClassFactory> {
    public:
        using OleInterface::OleInterface;
        HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
        HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
    };
    friend class XClassFactory;

    XClassFactory m_xClassFactory{this};
    CLSID m_clsid = {};
    CDocTemplate* m_docTemplate = nullptr;
    BOOL m_multiInstance = FALSE;
    BOOL m_registryWritten = FALSE;
    DWORD m_cookie = 0;
};
