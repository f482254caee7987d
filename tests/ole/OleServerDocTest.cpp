// The server document's OLE object in the container's own process, over a
// storage in memory: the embedded item's bytes go into the storage and come
// back, the verbs and the extent answer as OLE documents them, and the
// container's last release closes the document and its item.
#include <gtest/gtest.h>

#include "platform/framework/CArchive.h"
#include "platform/framework/COleServerDoc.h"
#include "platform/framework/COleServerItem.h"
#include "platform/win32/ComPtr.h"

#include <string>

namespace {

// An item that stores one line and keeps what it loaded.
class LineItem : public COleServerItem {
public:
    LineItem(CDocument* document, std::string* loaded) : COleServerItem(document, TRUE), m_loaded(loaded) {}

    // Loading appends "|" after each line that ReadString returns, so "stored by the item\r\n" is
    // expected back as "stored by the item|". The string is cleared before the first read, which
    // lets a test tell a load of zero bytes ("") from no load at all ("<not loaded>").
    void Serialize(CArchive& archive) override
    {
        if (archive.IsStoring()) {
            archive.WriteString("stored by the item\r\n");
            return;
        }
        CString line;
        m_loaded->clear();
        while (archive.ReadString(line))
            *m_loaded += static_cast<LPCSTR>(line) + std::string("|");
    }
    BOOL OnDraw(CDC*, SIZE&) override { return TRUE; }
    // Only the content aspect has a size. The FALSE for other aspects is what GetExtent is
    // expected to turn into E_INVALIDARG.
    BOOL OnGetExtent(DVASPECT aspect, SIZE& size) override
    {
        if (aspect != DVASPECT_CONTENT)
            return FALSE;
        size = SIZE{3000, 3000};
        return TRUE;
    }
    COleDataSource* OnGetClipboardData(BOOL, POINT*, SIZE*) override { return nullptr; }

private:
    std::string* m_loaded;
};

// Both pointers lead to variables of the test, which must outlive the document: the destructor
// writes through one, and the item writes through the other while loading. The flag is how a test
// sees the deletion without touching the deleted document.
class LineDoc : public COleServerDoc {
public:
    LineDoc(bool* deleted, std::string* loaded) : m_deleted(deleted), m_loaded(loaded) {}
    ~LineDoc() override { *m_deleted = true; }
    BOOL OnOpenDocument(LPCSTR) override { return FALSE; }
    BOOL OnSaveDocument(LPCSTR) override { return FALSE; }

protected:
    COleServerItem* OnGetEmbeddedItem() override { return new LineItem(this, m_loaded); }

private:
    bool* m_deleted;
    std::string* m_loaded;
};

// Counts what the object tells its container.
class CloseSink : public IAdviseSink {
public:
    // No reference is added for the pointer handed out, because the sink's counts are constants
    // and its lifetime is that of the local variable in the test.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IAdviseSink)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override {}
    void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
    void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
    void STDMETHODCALLTYPE OnSave() override { ++saves; }
    void STDMETHODCALLTYPE OnClose() override { ++closes; }
    int saves = 0;
    int closes = 0;
};

// TRUE makes the byte array free its global memory at its last release. The storage holds its own
// reference to the array, so the local pointer may go when this returns. Without STGM_TRANSACTED
// the storage is in direct mode and writes need no Commit. A failure of either call gives an empty
// pointer, which the callers assert against.
ComPtr<IStorage> MemoryStorage()
{
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    if (SUCCEEDED(CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.Receive())))
        StgCreateDocfileOnILockBytes(bytes.Get(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                     storage.Receive());
    return storage;
}

class OleServerDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        // Counted before the document exists, so that TearDown can demand the same number after
        // the document and its item are gone.
        m_liveBefore = COleRefCounted::LiveObjects();
        // The container's reference; the creator's goes, as the class factory's does.
        auto* document = new LineDoc(&m_deleted, &m_loaded);
        ASSERT_TRUE(SUCCEEDED(document->ExternalQueryInterface(IID_IOleObject,
                                                              reinterpret_cast<void**>(m_object.Receive()))));
        // The order matters: the query above has already added the container's reference, so this
        // release leaves the document alive with m_object as its only holder. Releasing first
        // would delete it before it could be queried.
        document->ExternalRelease();
    }
    void TearDown() override
    {
        // The last reference has to go before the flag and the live count are read, and before
        // OleUninitialize takes OLE down. Pointers that a test body got from As are locals and are
        // already released by now.
        m_object.Reset();
        EXPECT_TRUE(m_deleted) << "the container's last release closes the document";
        EXPECT_EQ(m_liveBefore, COleRefCounted::LiveObjects()) << "the document or its item was not released";
        OleUninitialize();
    }
    template <class I>
    ComPtr<I> As(REFIID iid)
    {
        // The result code is dropped on purpose: a refused interface leaves the pointer empty, and
        // the caller tests that. A granted one carries its own reference, which the returned
        // pointer releases.
        ComPtr<I> other;
        m_object->QueryInterface(iid, reinterpret_cast<void**>(other.Receive()));
        return other;
    }

    bool m_deleted = false;
    // A start value that no load can produce, since Serialize clears the string before it reads.
    std::string m_loaded = "<not loaded>";
    ComPtr<IOleObject> m_object;
    LONG m_liveBefore = 0;
};

TEST_F(OleServerDocument, TheItemsBytesGoIntoTheStorageAndComeBack)
{
    ComPtr<IPersistStorage> persist = As<IPersistStorage>(IID_IPersistStorage);
    ASSERT_TRUE(persist);
    ComPtr<IStorage> storage = MemoryStorage();
    ASSERT_TRUE(storage);
    ASSERT_EQ(persist->InitNew(storage.Get()), S_OK);
    // An object takes its storage once, so a second InitNew is refused even with the same storage.
    EXPECT_EQ(persist->InitNew(storage.Get()), CO_E_ALREADYINITIALIZED);
    CloseSink sink;
    DWORD connection = 0;
    ASSERT_EQ(m_object->Advise(&sink, &connection), S_OK);
    ASSERT_EQ(persist->Save(storage.Get(), TRUE), S_OK);
    // Null says that the object keeps the storage it already has. The sink is read only after Save
    // and SaveCompleted, so the pair together must give exactly one save notice.
    ASSERT_EQ(persist->SaveCompleted(nullptr), S_OK);
    EXPECT_EQ(sink.saves, 1);
    EXPECT_EQ(m_object->Unadvise(connection), S_OK);

    // Another document loads what this one saved.
    bool otherDeleted = false;
    std::string otherLoaded;
    auto* other = new LineDoc(&otherDeleted, &otherLoaded);
    // A plain pointer, so that the last release is an explicit step and the deletion can be
    // checked right after it.
    IPersistStorage* otherPersist = nullptr;
    ASSERT_EQ(other->ExternalQueryInterface(IID_IPersistStorage, reinterpret_cast<void**>(&otherPersist)), S_OK);
    other->ExternalRelease();
    EXPECT_EQ(otherPersist->Load(storage.Get()), S_OK);
    EXPECT_EQ(otherLoaded, "stored by the item|");
    // The creator's reference went before the load, so this is the last one and must run the
    // destructor that sets otherDeleted.
    otherPersist->Release();
    EXPECT_TRUE(otherDeleted);
}

TEST_F(OleServerDocument, AStorageWithoutTheItemsStreamLoadsAnEmptyItem)
{
    ComPtr<IPersistStorage> persist = As<IPersistStorage>(IID_IPersistStorage);
    ComPtr<IStorage> storage = MemoryStorage();
    ASSERT_TRUE(persist && storage);
    EXPECT_EQ(persist->Load(storage.Get()), S_OK);
    // The fixture starts with "<not loaded>" and only the loading branch of Serialize clears it,
    // so the empty string shows that the item was asked to load although the new storage held
    // nothing for it.
    EXPECT_EQ(m_loaded, "");
    EXPECT_EQ(persist->Load(storage.Get()), CO_E_ALREADYINITIALIZED);
}

TEST_F(OleServerDocument, TheExtentIsTheItemsForItsAspectOnly)
{
    SIZEL size = {};
    ASSERT_EQ(m_object->GetExtent(DVASPECT_CONTENT, &size), S_OK);
    // OLE extents are in HIMETRIC, hundredths of a millimetre, so 3000 is 30 mm each way; the
    // item's figures must arrive unscaled.
    EXPECT_EQ(size.cx, 3000);
    EXPECT_EQ(size.cy, 3000);
    EXPECT_EQ(m_object->GetExtent(DVASPECT_ICON, &size), E_INVALIDARG);
    EXPECT_EQ(m_object->GetExtent(DVASPECT_CONTENT, nullptr), E_POINTER);
}

TEST_F(OleServerDocument, VerbsAnswerAsDocumented)
{
    struct VerbCase {
        LONG verb;
        HRESULT expected;
    };
    // Without in-place activation the activation verbs are not done; an
    // unknown negative verb is not implemented, an unknown positive one is
    // taken as the primary verb.
    const VerbCase cases[] = {
        {OLEIVERB_PRIMARY, S_OK},        {OLEIVERB_SHOW, S_OK},
        {OLEIVERB_OPEN, S_OK},           {OLEIVERB_HIDE, S_OK},
        {1, S_OK},                       {OLEIVERB_INPLACEACTIVATE, E_NOTIMPL},
        {OLEIVERB_UIACTIVATE, E_NOTIMPL}, {-7, E_NOTIMPL},
        {7, OLEOBJ_S_INVALIDVERB},
    };
    // All verbs go to the same object in table order, so each one also meets the state the earlier
    // ones left. The exact code is compared because OLEOBJ_S_INVALIDVERB is itself a success code,
    // which SUCCEEDED could not tell from S_OK. The verb is printed to identify the failing row.
    for (const VerbCase& c : cases)
        EXPECT_EQ(m_object->DoVerb(c.verb, nullptr, nullptr, 0, nullptr, nullptr), c.expected) << c.verb;
}

TEST_F(OleServerDocument, CloseTellsTheContainerAndTheDocumentGoesAtItsLastRelease)
{
    CloseSink sink;
    DWORD connection = 0;
    ASSERT_EQ(m_object->Advise(&sink, &connection), S_OK);
    EXPECT_EQ(m_object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_EQ(sink.closes, 1);
    // Close ends the running state, not the lifetime: m_object still holds a reference, and the
    // queries below need the document to answer after it was closed.
    EXPECT_FALSE(m_deleted) << "the container still holds the object";
    ComPtr<IDataObject> data = As<IDataObject>(IID_IDataObject);
    ASSERT_TRUE(data);
    FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(data->QueryGetData(&text), DV_E_FORMATETC) << "the item offers no text";
    EXPECT_FALSE(As<IDispatch>(IID_IDispatch)) << "automation was not enabled";
}

}  // namespace
