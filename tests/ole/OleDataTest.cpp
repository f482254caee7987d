// Data sources and data objects through Wine's ole32: what is put on the
// clipboard comes back byte for byte, as memory or as a stream, is rendered
// only when asked for, outlives its source once flushed, and every object
// is gone at the end.
#include <gtest/gtest.h>

#include "platform/framework/CArchive.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/CMemoryException.h"
#include "platform/framework/COleDataObject.h"
#include "platform/framework/COleDataSource.h"
#include "platform/framework/CSharedFile.h"
#include "platform/framework/CWinApp.h"
#include "platform/win32/Handles.h"

#include <cstring>
#include <string>

namespace {

class OleTestApp : public CWinApp {
public:
    OleTestApp() : CWinApp("ole_tests") {}
};
// A global object, so it is constructed during static initialisation, ahead of the test bodies.
OleTestApp theApp;

// The block is one byte longer than the text, for the terminator. The scope lock ends on return
// and the handle goes to the caller, which passes it on to CacheGlobalData.
HGLOBAL TextMemory(const std::string& text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, text.size() + 1);
    GlobalLockScope<char> bytes(memory);
    std::memcpy(bytes.Get(), text.c_str(), text.size() + 1);
    return memory;
}

// The bytes of a block, all of them.
std::string Bytes(HGLOBAL memory)
{
    GlobalLockScope<char> bytes(memory);
    // The length comes from the block and not from a terminator, so the final zero is part of the
    // result and expected values must count it.
    return bytes.Get() ? std::string(bytes.Get(), bytes.Size()) : std::string();
}

// Reads from the file's current position until a read returns 0, so a file that has just been
// written must be rewound first.
std::string ReadAll(CFile& file)
{
    std::string text;
    char chunk[64];
    while (UINT got = file.Read(chunk, sizeof chunk))
        text.append(chunk, got);
    return text;
}

// The text on the Win32 clipboard, whoever put it there.
std::string PlainClipboardText()
{
    if (!OpenClipboard(nullptr))
        return "<clipboard not opened>";
    std::string text;
    // The handle stays the clipboard's property: it is only locked, never freed, and the text is
    // copied out before CloseClipboard.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        GlobalLockScope<char> bytes(data);
        if (bytes.Get())
            text = bytes.Get();
    }
    CloseClipboard();
    return text;
}

// Offers its text by promise: the constructor registers CF_TEXT without data, and OnRenderFileData
// writes the bytes when a reader asks. Setting failuresLeft makes that many renders throw first.
class TextSource : public COleDataSource {
public:
    explicit TextSource(std::string text) : m_text(std::move(text)) { DelayRenderFileData(CF_TEXT); }
    int renders = 0;
    int failuresLeft = 0;

protected:
    BOOL OnRenderFileData(FORMATETC* format, CFile* file) override
    {
        if (format->cfFormat != CF_TEXT)
            return FALSE;
        // Counted before the failure check, so a render that throws counts too.
        ++renders;
        if (failuresLeft > 0) {
            --failuresLeft;
            throw CFileException(CFileException::diskFull);
        }
        CArchive archive(file, CArchive::store);
        archive.WriteString(m_text.c_str());
        // WriteString leaves out the terminator, so it is written here: "KOLVARIN\r\n" is 10
        // characters and gives 11 bytes.
        archive.Write("", 1);
        // The archive buffers its output; closing it pushes the last bytes into the file before
        // success is reported.
        archive.Close();
        return TRUE;
    }

private:
    std::string m_text;
};

class OleData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        m_liveBefore = COleRefCounted::LiveObjects();
    }
    void TearDown() override
    {
        // Flushing makes the clipboard drop its hold on the source, and the null data object then
        // empties it. Both must come before the count is compared, and the count before OLE shuts
        // down.
        COleDataSource::FlushClipboard();
        OleSetClipboard(nullptr);
        EXPECT_EQ(m_liveBefore, COleRefCounted::LiveObjects()) << "an OLE object was not released";
        OleUninitialize();
    }
    LONG m_liveBefore = 0;
};

TEST_F(OleData, CachedTextComesBackFromTheClipboardAsMemoryAndAsAFile)
{
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextMemory("A\tB\r\nCDE\r\n"));
    // The test does not release the source after this: the clipboard keeps it alive until the
    // flush in TearDown.
    ASSERT_TRUE(source->SetClipboard());

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    EXPECT_EQ(nullptr, data.GetGlobalData(CF_BITMAP));

    GlobalMemoryHandle memory(data.GetGlobalData(CF_TEXT));
    ASSERT_TRUE(memory);
    // The explicit length takes in the literal's own terminator: 10 characters and a zero make 11.
    // Without it the string would stop at 10.
    EXPECT_EQ(std::string("A\tB\r\nCDE\r\n", 11), Bytes(memory.Get()));

    std::unique_ptr<CFile> file = data.GetFileData(CF_TEXT);
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string("A\tB\r\nCDE\r\n", 11), ReadAll(*file));
}

TEST_F(OleData, DelayedTextIsRenderedOnRequestAsMemoryOrStream)
{
    auto* source = new TextSource("KOLVARIN\r\n");
    ASSERT_TRUE(source->SetClipboard());
    // Putting the source on the clipboard must not render anything yet.
    EXPECT_EQ(0, source->renders);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    ASSERT_TRUE(data.IsDataAvailable(CF_TEXT));
    GlobalMemoryHandle memory(data.GetGlobalData(CF_TEXT));
    EXPECT_EQ(std::string("KOLVARIN\r\n", 11), Bytes(memory.Get()));

    // Asked for the stream alone, straight from the source.
    FORMATETC streamOnly = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    STGMEDIUM medium = {};
    ASSERT_EQ(S_OK, source->GetDataObject()->GetData(&streamOnly, &medium));
    ASSERT_EQ(DWORD(TYMED_ISTREAM), medium.tymed);
    char text[32] = {};
    ULONG read = 0;
    medium.pstm->Read(text, sizeof text, &read);
    ReleaseStgMedium(&medium);
    EXPECT_EQ(std::string("KOLVARIN\r\n", 11), std::string(text, read));
    // One render for the memory and one for the stream; a lower bound, because extra requests may
    // render again.
    EXPECT_GE(source->renders, 2);
}

TEST_F(OleData, AFailedRenderIsAnErrorAndTheSourceStaysUsable)
{
    auto* source = new TextSource("again\r\n");
    source->failuresLeft = 1;
    ASSERT_TRUE(source->SetClipboard());
    FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    // The first request uses up the single failure, and the exception comes out as an HRESULT; the
    // second finds failuresLeft at 0 and renders.
    EXPECT_EQ(E_UNEXPECTED, source->GetDataObject()->GetData(&text, &medium));
    ASSERT_EQ(S_OK, source->GetDataObject()->GetData(&text, &medium));
    EXPECT_EQ(std::string("again\r\n", 8), Bytes(medium.hGlobal));
    ReleaseStgMedium(&medium);
    // A format never offered, and an aspect not offered.
    FORMATETC bitmap = {CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    EXPECT_EQ(DV_E_FORMATETC, source->GetDataObject()->QueryGetData(&bitmap));
    FORMATETC icon = {CF_TEXT, nullptr, DVASPECT_ICON, -1, TYMED_HGLOBAL};
    EXPECT_EQ(DV_E_DVASPECT, source->GetDataObject()->QueryGetData(&icon));
}

TEST_F(OleData, FlushedTextOutlivesItsSource)
{
    auto* source = new TextSource("kept\r\n");
    ASSERT_TRUE(source->SetClipboard());
    // Taken while the clipboard still holds the source, so the flush must lower it by exactly one.
    const LONG withSource = COleRefCounted::LiveObjects();
    COleDataSource::FlushClipboard();
    EXPECT_EQ(withSource - 1, COleRefCounted::LiveObjects()) << "the clipboard let go of the source";
    EXPECT_EQ("kept\r\n", PlainClipboardText());
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
}

TEST_F(OleData, TheDataSourceEnumeratesItsFormats)
{
    COleDataSource* source = new COleDataSource;
    source->CacheGlobalData(CF_TEXT, TextMemory("x"));
    source->DelayRenderFileData(CF_OEMTEXT);
    IEnumFORMATETC* formats = nullptr;
    ASSERT_EQ(S_OK, source->GetDataObject()->EnumFormatEtc(DATADIR_GET, &formats));
    FORMATETC got[4] = {};
    ULONG count = 0;
    // Four slots are offered for two formats, so count, not the return code, tells how many were
    // filled.
    formats->Next(4, got, &count);
    formats->Release();
    ASSERT_EQ(2u, count);
    EXPECT_EQ(CF_TEXT, got[0].cfFormat);
    EXPECT_EQ(CF_OEMTEXT, got[1].cfFormat);
    EXPECT_EQ(DWORD(TYMED_HGLOBAL | TYMED_ISTREAM), got[1].tymed);
    // This source never went to the clipboard, so the test gives up its own reference, or the live
    // count in TearDown would not match.
    source->ExternalRelease();
}

TEST(SharedFile, GrowsInStepsAndDetachesTheWrittenBytes)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 16);
    const std::string text(40, 'x');
    // With a growth step of 16, 40 bytes do not fit in two steps (32), so the buffer has to grow
    // along the way.
    file.Write(text.data(), 40);
    file.Write("", 1);
    EXPECT_EQ(41u, file.GetLength());
    file.Seek(0, CFile::begin);
    char first[8] = {};
    EXPECT_EQ(8u, file.Read(first, 8));
    EXPECT_EQ(std::string(8, 'x'), std::string(first, 8));
    HGLOBAL memory = file.Detach();
    // 40 letters and a zero make 41: the detached block has the written length, not a multiple of
    // 16.
    EXPECT_EQ(41u, GlobalSize(memory));
    EXPECT_EQ(0u, file.GetLength());
    // Read back through an archive, as a paste reads a block.
    CSharedFile reader;
    // FALSE forbids growth. After the 41 bytes are read the position is at the end, so writing one
    // more byte would need a larger block and throws.
    reader.SetHandle(memory, FALSE);
    CArchive archive(&reader, CArchive::load);
    char all[64] = {};
    EXPECT_EQ(41u, archive.Read(all, sizeof all));
    EXPECT_THROW(reader.Write("y", 1), CMemoryException);
}

TEST(Archive, LinesComeBackWithoutTheirEnds)
{
    CSharedFile file;
    {
        // The text is 23 characters, more than the 16 asked for as the buffer size.
        CArchive out(&file, CArchive::store, 16);
        out.WriteString("first line\r\nsecond\nlast");
        out.Close();
    }
    file.Seek(0, CFile::begin);
    CArchive in(&file, CArchive::load, 16);
    CString line;
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(CString("first line"), line);
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(CString("second"), line);
    // The last line has no line end and still counts as a line; only the next call, with nothing
    // left, returns false.
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(CString("last"), line);
    EXPECT_FALSE(in.ReadString(line));
}

}  // namespace
