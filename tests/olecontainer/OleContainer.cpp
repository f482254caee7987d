// A small OLE container for the server's process tests: it makes the
// display emulator's object by its class id in a storage of a compound
// file, asks it for its extent and its text, saves it, lets it go, and
// loads it again from the file. Every step's result goes to the result
// file as "name=value" lines, so the test sees how far it got. With an
// event's name it waits for that event once the server runs, so that the
// test can look at the server first. With "userclose" after the event it
// only opens the object in its own window and waits for the event again,
// while the test closes that window, and then asks the object once more.
// With "embedded" it names itself, opens the object in its own window and
// waits while the test uses that window's menu, then says what the object
// asked of it.
//
//   olecontainer.exe <compound file> <result file> [event [userclose|embedded]]
#include "ContainerSite.h"
#include "display/document/KolvarinClassId.h"
#include "platform/win32/ComPtr.h"

#include <ole2.h>

#include <cstdio>
#include <string>

namespace {

const wchar_t ObjectStorage[] = L"Session";
// The server of the first object may still be ending when the second is
// asked for; how long the container keeps asking.
constexpr DWORD ServerStartMs = 20000;

class ResultFile {
public:
    explicit ResultFile(const char* path) : m_file(std::fopen(path, "wb")) {}
    ~ResultFile()
    {
        if (m_file)
            std::fclose(m_file);
    }
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    void Put(const char* name, const std::string& value)
    {
        std::fprintf(m_file, "%s=%s\r\n", name, value.c_str());
        std::fflush(m_file);
    }
    HRESULT PutResult(const char* name, HRESULT hr)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
        Put(name, text);
        return hr;
    }

private:
    FILE* m_file;
};

std::wstring Wide(const char* text)
{
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// Control characters spelled out, so one line holds the whole text.
std::string Escaped(const char* text, SIZE_T size)
{
    std::string out;
    for (SIZE_T i = 0; i < size && text[i]; ++i) {
        switch (text[i]) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += text[i];
        }
    }
    return out;
}

// A call that starts a server, asked again while the server of the last
// object may still be ending.
template <class Call>
HRESULT UntilTheServerAnswers(Call call)
{
    HRESULT answered = E_FAIL;
    const DWORD start = GetTickCount();
    do {
        answered = call();
        if (SUCCEEDED(answered))
            break;
        Sleep(100);
    } while (GetTickCount() - start < ServerStartMs);
    return answered;
}

// The session object made straight from the server, as an automation
// client makes it: its IDispatch has nothing to call.
void PutDispatch(ResultFile& result)
{
    ComPtr<IDispatch> dispatch;
    const HRESULT made = UntilTheServerAnswers([&] {
        return CoCreateInstance(CLSID_KolvarinDoc, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(dispatch.Receive()));
    });
    if (FAILED(result.PutResult("dispatch", made)))
        return;
    wchar_t name[] = L"Connect";
    LPOLESTR names[] = {name};
    DISPID id = 0;
    result.PutResult("dispatchname", dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
}

void PutExtent(ResultFile& result, const char* name, IOleObject* object)
{
    SIZEL extent = {};
    const HRESULT hr = object->GetExtent(DVASPECT_CONTENT, &extent);
    if (FAILED(hr)) {
        result.PutResult(name, hr);
        return;
    }
    result.Put(name, std::to_string(extent.cx) + "x" + std::to_string(extent.cy));
}

void PutText(ResultFile& result, IOleObject* object)
{
    ComPtr<IDataObject> data;
    if (FAILED(result.PutResult("dataobject", object->QueryInterface(IID_IDataObject,
                                                                    reinterpret_cast<void**>(data.Receive())))))
        return;
    FORMATETC format = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(result.PutResult("getdata", data->GetData(&format, &medium))))
        return;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        const SIZE_T size = GlobalSize(medium.hGlobal);
        if (const char* text = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
            result.Put("text", Escaped(text, size));
            GlobalUnlock(medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
}

// Makes the object in a new compound file, reads it and saves it.
void WaitFor(ResultFile& result, const char* event)
{
    // Calls from the object (its advise sink's OnClose) are answered meanwhile.
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, event);
    DWORD index = 0;
    result.Put("waited", go && SUCCEEDED(CoWaitForMultipleHandles(0, ServerStartMs, 1, &go, &index)) ? "yes" : "no");
    if (go)
        CloseHandle(go);
}

// The object made in a new compound file, running.
struct RunningObject {
    ComPtr<IStorage> root;
    ComPtr<IStorage> storage;
    ComPtr<IOleObject> object;
};

bool CreateRunning(ResultFile& result, const std::wstring& path, ContainerSite& site, RunningObject& made)
{
    return SUCCEEDED(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                      made.root.Receive())) &&
           SUCCEEDED(made.root->CreateStorage(ObjectStorage, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                              0, made.storage.Receive())) &&
           SUCCEEDED(result.PutResult("create", OleCreate(CLSID_KolvarinDoc, IID_IOleObject, OLERENDER_NONE,
                                                          nullptr, &site, made.storage.Get(),
                                                          reinterpret_cast<void**>(made.object.Receive())))) &&
           SUCCEEDED(result.PutResult("run", OleRun(made.object.Get())));
}

// The object in its own window, which the user closes while the container
// still holds the object: the container is told, and what it asks then
// fails instead of reaching a document that is gone.
void UserCloses(ResultFile& result, const std::wstring& path, ContainerSite& site, const char* event)
{
    RunningObject made;
    if (!CreateRunning(result, path, site, made))
        return;
    IOleObject* object = made.object.Get();
    result.PutResult("open", object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, nullptr, nullptr));
    WaitFor(result, event);
    SIZEL extent = {};
    const HRESULT asked = object->GetExtent(DVASPECT_CONTENT, &extent);
    result.Put("afterclose", SUCCEEDED(asked) ? "answered" : "failed");
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
}

// Counts the object's OnClose; the container's other notices do not matter here.
class CloseSink : public IAdviseSink {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAdviseSink) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
    void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
    void STDMETHODCALLTYPE OnSave() override {}
    void STDMETHODCALLTYPE OnClose() override { ++closed; }
    int closed = 0;
};

// The object opened in its own window, which the test works through its
// menu (Update, then Exit & Return) while the container waits.
void OpenEmbedded(ResultFile& result, const std::wstring& path, ContainerSite& site, const char* event)
{
    RunningObject made;
    if (!CreateRunning(result, path, site, made))
        return;
    IOleObject* object = made.object.Get();
    object->SetHostNames(L"OLE Container", L"Q&A Report");
    CloseSink sink;
    DWORD connection = 0;
    result.PutResult("advise", object->Advise(&sink, &connection));
    result.PutResult("open", object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, nullptr, nullptr));
    WaitFor(result, event);
    result.Put("saverequests", std::to_string(site.SaveRequests()));
    result.Put("shown", std::to_string(site.WindowShown()) + "/" + std::to_string(site.WindowHidden()));
    result.Put("closed", std::to_string(sink.closed));
    object->Unadvise(connection);
    object->Close(OLECLOSE_NOSAVE);
    object->SetClientSite(nullptr);
}

bool CreateAndSave(ResultFile& result, const std::wstring& path, ContainerSite& site, const char* event)
{
    ComPtr<IStorage> root;
    if (FAILED(result.PutResult("createfile",
                                StgCreateDocfile(path.c_str(),
                                                 STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                                 root.Receive()))))
        return false;
    ComPtr<IStorage> storage;
    if (FAILED(root->CreateStorage(ObjectStorage, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                   storage.Receive())))
        return false;
    ComPtr<IOleObject> object;
    if (FAILED(result.PutResult("create", OleCreate(CLSID_KolvarinDoc, IID_IOleObject, OLERENDER_NONE, nullptr,
                                                    &site, storage.Get(),
                                                    reinterpret_cast<void**>(object.Receive())))))
        return false;
    // OLE's handler stands for the object until the server runs.
    if (FAILED(result.PutResult("run", OleRun(object.Get()))))
        return false;
    if (event)
        WaitFor(result, event);
    object->SetHostNames(L"OLE Container", L"Session");
    PutExtent(result, "extent", object.Get());
    PutText(result, object.Get());

    ComPtr<IPersistStorage> persist;
    bool saved = false;
    if (SUCCEEDED(object->QueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(persist.Receive())))) {
        saved = SUCCEEDED(result.PutResult("save", OleSave(persist.Get(), storage.Get(), TRUE)));
        persist->SaveCompleted(nullptr);
        saved = saved && SUCCEEDED(storage->Commit(STGC_DEFAULT)) && SUCCEEDED(root->Commit(STGC_DEFAULT));
    }
    // Opened in its own window, the object says so, and again when it closes.
    result.PutResult("open", object->DoVerb(OLEIVERB_OPEN, nullptr, &site, 0, nullptr, nullptr));
    result.PutResult("close", object->Close(OLECLOSE_NOSAVE));
    result.Put("shown", std::to_string(site.WindowShown()) + "/" + std::to_string(site.WindowHidden()));
    object->SetClientSite(nullptr);
    return saved;
}

// Loads the saved object from the compound file.
void Reload(ResultFile& result, const std::wstring& path, ContainerSite& site)
{
    ComPtr<IStorage> root;
    if (FAILED(result.PutResult("openfile", StgOpenStorage(path.c_str(), nullptr,
                                                           STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                                           root.Receive()))))
        return;
    ComPtr<IStorage> storage;
    if (FAILED(root->OpenStorage(ObjectStorage, nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                                 storage.Receive())))
        return;
    CLSID saved = {};
    ReadClassStg(storage.Get(), &saved);
    result.Put("savedclass", IsEqualCLSID(saved, CLSID_KolvarinDoc) ? "KolvarinDoc" : "other");
    {
        // What the object wrote of itself.
        ComPtr<IStream> contents;
        STATSTG stat = {};
        if (SUCCEEDED(storage->OpenStream(L"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                          contents.Receive())) &&
            SUCCEEDED(contents->Stat(&stat, STATFLAG_NONAME)))
            result.Put("contents", std::to_string(stat.cbSize.QuadPart));
    }

    ComPtr<IOleObject> object;
    if (FAILED(result.PutResult("reload", OleLoad(storage.Get(), IID_IOleObject, &site,
                                                  reinterpret_cast<void**>(object.Receive())))))
        return;
    if (FAILED(result.PutResult("rerun", UntilTheServerAnswers([&] { return OleRun(object.Get()); }))))
        return;
    PutExtent(result, "reloadextent", object.Get());
    result.PutResult("reloadclose", object->Close(OLECLOSE_NOSAVE));
    object->SetClientSite(nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5)
        return 2;
    ResultFile result(argv[2]);
    if (!result.IsOpen())
        return 2;
    if (FAILED(result.PutResult("oleinit", OleInitialize(nullptr))))
        return 1;
    const std::wstring path = Wide(argv[1]);
    {
        ContainerSite site;
        const char* event = argc >= 4 ? argv[3] : nullptr;
        const std::string mode = argc == 5 ? argv[4] : "";
        if (mode == "userclose") {
            UserCloses(result, path, site, event);
        } else if (mode == "embedded") {
            OpenEmbedded(result, path, site, event);
        } else {
            if (CreateAndSave(result, path, site, event))
                Reload(result, path, site);
            PutDispatch(result);
        }
    }
    OleUninitialize();
    result.Put("done", "yes");
    return 0;
}
