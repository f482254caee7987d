/*
 * Publishes document templates as COM classes, so that a container can have this program create an
 * embedded document. ConnectTemplate binds a class id to a template and enters the object in a
 * process-wide list, which RegisterAll, RevokeAll and UpdateRegistryAll walk. ConnectTemplate has
 * to come before registration, which uses the class id and instance mode it stores. Requests then
 * arrive through the class factory and end in CreateInstance, which opens a hidden document and
 * leaves its lifetime to the container's references.
 */
#include "platform/framework/COleTemplateServer.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/COleServerDoc.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWinApp.h"
#include "platform/win32/Handles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The list is built on first call, so it is ready even for a server object connected during static
// initialisation. It holds plain pointers and owns none of them; each server's destructor takes
// its own out.
std::vector<COleTemplateServer*>& Servers()
{
    static std::vector<COleTemplateServer*> servers;
    return servers;
}

std::string ClassIdText(REFCLSID clsid)
{
    // A class id in braces takes 38 characters and a terminator, 39 in all, so 40 is enough for
    // both buffers.
    wchar_t wide[40] = {};
    StringFromGUID2(clsid, wide, 40);
    char narrow[40] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

// The key's default value, or one named value of it.
void SetValue(const std::string& key, const std::string& value, const char* name = nullptr)
{
    RegKeyHandle handle;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, handle.Receive(), nullptr) != ERROR_SUCCESS)
        return;
    // The length of a REG_SZ value includes its terminating zero, hence the extra byte.
    RegSetValueExA(handle.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

void SetValueUnlessPresent(const std::string& key, const std::string& value)
{
    char existing[MAX_PATH] = {};
    LONG size = sizeof existing;
    // An empty default value counts as absent and is filled in.
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), existing, &size) == ERROR_SUCCESS && existing[0])
        return;
    SetValue(key, value);
}

}  // namespace

COleTemplateServer::COleTemplateServer() = default;

COleTemplateServer::~COleTemplateServer()
{
    Revoke();
    auto& servers = Servers();
    servers.erase(std::remove(servers.begin(), servers.end(), this), servers.end());
}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* docTemplate, BOOL multiInstance)
{
    m_clsid = clsid;
    m_docTemplate = docTemplate;
    m_multiInstance = multiInstance;
    // A null template is accepted here; UpdateRegistry then writes nothing and CreateInstance
    // answers E_UNEXPECTED.
    if (docTemplate)
        docTemplate->SetServerClassId(clsid);
    auto& servers = Servers();
    // Connecting again replaces the stored values but does not enter the object twice, so the
    // walks over the list visit it once.
    if (std::find(servers.begin(), servers.end(), this) == servers.end())
        servers.push_back(this);
}

BOOL COleTemplateServer::Register()
{
    // A nonzero cookie means the class is already registered, so repeated calls do no harm.
    if (m_cookie)
        return TRUE;
    // With multiInstance each running copy serves one request and COM starts another copy for the
    // next; otherwise one process answers them all.
    const DWORD use = m_multiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
    return SUCCEEDED(CoRegisterClassObject(m_clsid, &m_xClassFactory, CLSCTX_LOCAL_SERVER, use, &m_cookie));
}

void COleTemplateServer::Revoke()
{
    // The cookie is cleared before the call, so a second Revoke does nothing and a later Register
    // can register anew.
    if (m_cookie)
        CoRevokeClassObject(std::exchange(m_cookie, 0));
}

BOOL COleTemplateServer::RegisterAll()
{
    BOOL all = TRUE;
    // Register stands left of the && so that it still runs for the remaining servers after one has
    // failed.
    for (COleTemplateServer* server : Servers())
        all = server->Register() && all;
    return all;
}

void COleTemplateServer::RevokeAll()
{
    for (COleTemplateServer* server : Servers())
        server->Revoke();
}

void COleTemplateServer::UpdateRegistry(OLE_APPTYPE type)
{
    if (!m_docTemplate)
        return;
    CString typeName;
    CString progId;
    CString shortName;
    m_docTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
    m_docTemplate->GetDocString(progId, CDocTemplate::regFileTypeId);
    m_docTemplate->GetDocString(shortName, CDocTemplate::fileNewName);
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    const std::string path = module;
    const CWinApp* app = AfxGetApp();

    const std::string clsid = ClassIdText(m_clsid);
    const std::string classKey = "CLSID\\" + clsid;
    SetValue(classKey, static_cast<LPCSTR>(typeName));
    // Quoted, so that a folder name with a blank cannot name another program.
    SetValue(classKey + "\\LocalServer32", "\"" + path + "\"");
    // OLE's own handler stands for the object in the container's process
    // until the server runs.
    SetValue(classKey + "\\InprocHandler32", "ole32.dll");
    SetValue(classKey + "\\DefaultIcon", path + ",0");
    SetValue(classKey + "\\Insertable", "");
    SetValue(classKey + "\\AuxUserType\\2", static_cast<LPCSTR>(shortName));
    SetValue(classKey + "\\AuxUserType\\3", app && app->m_pszAppName ? app->m_pszAppName : "");
    // The primary verb edits the object where it is when the server can do
    // that; the second always opens it in its own window.
    SetValue(classKey + "\\Verb\\0", type == OAT_INPLACE_SERVER ? "&Edit,0,2" : "&Open,0,2");
    // Without in-place support verb 0 is already Open, so a second verb would only repeat it.
    if (type == OAT_INPLACE_SERVER)
        SetValue(classKey + "\\Verb\\1", "&Open,0,2");
    // The ProgID entries link both ways: the class key names the ProgID, and the ProgID key leads
    // back to the class id. A type name already stored under the ProgID is kept, while the other
    // entries are overwritten.
    if (!progId.IsEmpty()) {
        const std::string id = static_cast<LPCSTR>(progId);
        SetValue(classKey + "\\ProgID", id);
        SetValueUnlessPresent(id, static_cast<LPCSTR>(typeName));
        SetValue(id + "\\CLSID", clsid);
        SetValue(id + "\\Insertable", "");
    }
    // Keeps UpdateRegistryAll from writing this class again with the default type, which would
    // replace the verbs of a type passed in directly.
    m_registryWritten = TRUE;
}

BOOL COleTemplateServer::UpdateRegistryAll()
{
    for (COleTemplateServer* server : Servers()) {
        if (!server->m_registryWritten)
            server->UpdateRegistry();
    }
    return TRUE;
}

HRESULT COleTemplateServer::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // The template is needed to make the document, so this test precedes its first use below.
    if (!m_docTemplate)
        return E_UNEXPECTED;
    // A single-document program serves one object: a second request starts
    // another copy of the program.
    if (m_docTemplate->GetOnlyDocument())
        return CO_E_SERVER_STOPPING;
    // The document is made hidden; the container shows it with a verb.
    CDocument* made = m_docTemplate->OpenDocumentFile(nullptr, FALSE);
    auto* document = dynamic_cast<COleServerDoc*>(made);
    // The cast fails both when no document was made and when the template makes one of another
    // kind; the latter is closed here, as no container will ever hold it.
    if (!document) {
        if (made)
            made->OnCloseDocument();
        return E_OUTOFMEMORY;
    }
    // Set before an interface is handed out, so the document already counts as embedded when the
    // container's first call arrives.
    document->SetEmbedded(TRUE);
    const HRESULT answered = document->ExternalQueryInterface(iid, out);
    // From here the container's references keep the document; without one
    // (an interface it does not have) it closes at once.
    document->ExternalRelease();
    // A single-use registration is spent once an object has been delivered. After a failed query
    // it stays, leaving this copy able to serve another request.
    if (SUCCEEDED(answered) && m_multiInstance)
        Revoke();
    return answered;
}

IUnknown* COleTemplateServer::GetInterface(REFIID iid)
{
    if (IsEqualIID(iid, IID_IClassFactory))
        return &m_xClassFactory;
    return COleRefCounted::GetInterface(iid);
}

HRESULT STDMETHODCALLTYPE COleTemplateServer::XClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    return OleGuard("IClassFactory::CreateInstance", [&] { return m_owner->CreateInstance(outer, iid, out); });
}

HRESULT STDMETHODCALLTYPE COleTemplateServer::XClassFactory::LockServer(BOOL lock)
{
    // The lock holds the application, not this factory, so each LockServer(TRUE) needs its
    // matching FALSE.
    if (lock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}
