// The trace document with its trace file: scratch file, Save As, Open and
// the file-error report, without windows.
#include <gtest/gtest.h>

#include "TestClock.h"
#include "tracer/document/QuillmarDoc.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Carries its CR LF because Contents returns the raw bytes of the file.
const std::string kVersion = "*** Emulation Trace Version: 4.0.4.1\r\n";

// The 780 milliseconds appear as hundredths, so each stamp in these tests reads 12:34:56.78.
SYSTEMTIME NoonClock()
{
    return LocalTimeOf(12, 34, 56, 780);
}

// Records what the document would tell the user.
class TestDoc : public CQuillmarDoc
{
public:
    // The fixed clock is set before a document is started, so whole file contents can be compared
    // as text.
    TestDoc() { GetLines().SetClock(NoonClock); }
    std::vector<std::string> fileErrors;
    std::vector<std::string> moveFailures;

protected:
    // Collected instead of shown, so a test can count the reports; an entry is the path, a blank
    // and the error number.
    void ReportFileError(const char* path, DWORD osError) override
    {
        fileErrors.push_back(std::string(path) + " " + std::to_string(osError));
    }
    void ReportMoveFailed(const char* from, const char* to) override
    {
        moveFailures.push_back(std::string(from) + " -> " + to);
    }
};

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Builds a 272-byte record: command 1, destination 0, the origin and a zero, then the text from
// byte 16 on. That leaves 256 bytes, so the text must not be longer; the zeros behind a shorter
// one end it.
void SendLine(CQuillmarDoc& doc, int32_t origin, const char* text)
{
    unsigned char record[272] = {};
    const int32_t fields[4] = {1, 0, origin, 0};
    std::memcpy(record, fields, sizeof fields);
    std::memcpy(record + 16, text, std::strlen(text));
    COPYDATASTRUCT data = {1, sizeof record, record};
    EXPECT_EQ(doc.ReceiveTraceRecord(0, &data), 0);
}

class QuillmarDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        m_named = std::string(dir) + "qvdoctest.qzt";
        // A file left by an earlier run would turn the Save As of these tests into a move onto an
        // existing file.
        DeleteFileA(m_named.c_str());
        ASSERT_TRUE(m_doc.OnNewDocument());
        // The path is known only after OnNewDocument has set up the scratch file.
        m_scratch = m_doc.GetTracePath();
    }
    void TearDown() override { DeleteFileA(m_named.c_str()); }

    TestDoc m_doc;
    std::string m_scratch;
    std::string m_named;
};

} // namespace

TEST_F(QuillmarDocTest, NewDocumentIsAScratchFileWithOnlyTheVersionLine)
{
    EXPECT_NE(m_scratch.find("\\untitled.qzt"), std::string::npos) << m_scratch;
    EXPECT_TRUE(m_doc.IsUntitled());
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(Contents(m_scratch), kVersion);
    ASSERT_EQ(m_doc.GetLines().GetCount(), 1u);
    // The list holds the line without the CR LF that ends it in the file.
    EXPECT_EQ(m_doc.GetLines().GetAt(0)->text, "*** Emulation Trace Version: 4.0.4.1");
}

TEST_F(QuillmarDocTest, LinesOfTheViewerAndOfOthersAreStoredInArrivalOrder)
{
    SendLine(m_doc, 5, "A\r\nB");
    m_doc.AddTracerLine("PING Send");
    m_doc.MarkTrace();
    SendLine(m_doc, 25, "odd");
    // CR and LF each become a blank, so "A\r\nB" is stored as "A  B". Tags are padded to four
    // characters, and origin 25, which has no tag of its own, gets UNKN.
    EXPECT_EQ(Contents(m_scratch), kVersion + "DISP, 12:34:56.78 : A  B\r\n"
                                              "TRC , 12:34:56.78 : PING Send\r\n"
                                              "MARK, 12:34:56.78 : Mark Trace\r\n"
                                              "UNKN, 12:34:56.78 : odd\r\n");
    EXPECT_EQ(m_doc.GetLines().GetCount(), 5u);
    // Lines of a scratch file are lost when the viewer closes unless saved.
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(QuillmarDocTest, SaveAsKeepsEveryLineAndLaterLinesFollowInTheNamedFile)
{
    SendLine(m_doc, 5, "before");
    ASSERT_TRUE(m_doc.OnSaveDocument(m_named.c_str()));
    EXPECT_FALSE(m_doc.IsUntitled());
    EXPECT_FALSE(m_doc.IsModified());
    // The scratch file is moved, not copied: after the save it no longer exists under its old
    // name.
    EXPECT_EQ(GetFileAttributesA(m_scratch.c_str()), INVALID_FILE_ATTRIBUTES);
    SendLine(m_doc, 6, "after");
    EXPECT_EQ(Contents(m_named), kVersion + "DISP, 12:34:56.78 : before\r\n"
                                            "PRT , 12:34:56.78 : after\r\n");
    // The new line is already in the named file, so it does not make the document modified again.
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_TRUE(m_doc.fileErrors.empty());
}

TEST_F(QuillmarDocTest, OpeningAnExistingFileReportsTheMoveAndAppendsToIt)
{
    {
        std::ofstream existing(m_named, std::ios::binary);
        existing << "earlier run\r\n";
    }
    SendLine(m_doc, 5, "scratch only");
    ASSERT_TRUE(m_doc.OnOpenDocument(m_named.c_str()));
    // The move fails because the target exists, which gives one file error and one move report.
    // The open itself still succeeds.
    EXPECT_EQ(m_doc.fileErrors.size(), 1u);
    ASSERT_EQ(m_doc.moveFailures.size(), 1u);
    EXPECT_EQ(m_doc.moveFailures[0], m_scratch + " -> " + m_named);
    SendLine(m_doc, 5, "next");
    EXPECT_EQ(Contents(m_named), "earlier run\r\nDISP, 12:34:56.78 : next\r\n");
    // The scratch lines stay behind: neither they nor the version line are carried into the opened
    // file.
    EXPECT_EQ(Contents(m_scratch), kVersion + "DISP, 12:34:56.78 : scratch only\r\n");
}

// A failed switch leaves the document as it was, untitled or named: every
// line stays in the list and in the current file, which takes later lines.
TEST_F(QuillmarDocTest, AFileThatCannotBeWrittenKeepsTheListAndTheCurrentFile)
{
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "untitled");
        ASSERT_TRUE(m_doc.OnNewDocument());
        DeleteFileA(m_named.c_str());
        if (named)
            ASSERT_TRUE(m_doc.OnSaveDocument(m_named.c_str()));
        // The scratch file in the first pass, the named file in the second; both hold just the
        // version line at this point.
        const std::string current = m_doc.GetTracePath();
        const std::string before = Contents(current);
        m_doc.fileErrors.clear();
        SendLine(m_doc, 5, "first");
        SendLine(m_doc, 6, "second");

        // Uses the named file's path as if it were a folder, so the target cannot be created in
        // either pass.
        const std::string unreachable = m_named + "\\missing\\dir\\x.qzt";
        EXPECT_FALSE(m_doc.OnSaveDocument(unreachable.c_str()));
        EXPECT_FALSE(m_doc.OnOpenDocument(unreachable.c_str()));
        // The rename and the open, for each of the two.
        EXPECT_EQ(m_doc.fileErrors.size(), 4u);
        EXPECT_EQ(m_doc.IsUntitled(), named ? FALSE : TRUE);
        EXPECT_EQ(m_doc.IsModified(), named ? FALSE : TRUE);
        EXPECT_EQ(m_doc.GetTracePath(), current);
        const std::string two = "DISP, 12:34:56.78 : first\r\nPRT , 12:34:56.78 : second\r\n";
        EXPECT_EQ(Contents(current), before + two);
        ASSERT_EQ(m_doc.GetLines().GetCount(), 3u);
        // List entries of received lines keep the stamp but not the tag; the file has both.
        EXPECT_EQ(m_doc.GetLines().GetAt(1)->text, "12:34:56.78 : first");
        EXPECT_EQ(m_doc.GetLines().GetAt(2)->text, "12:34:56.78 : second");

        SendLine(m_doc, 5, "third");
        EXPECT_EQ(Contents(current), before + two + "DISP, 12:34:56.78 : third\r\n");
    }
}

TEST_F(QuillmarDocTest, FileErrorIsReportedOnceUntilTheFileWorksAgain)
{
    auto hold = [&] {
        // Share mode 0 keeps others from opening the file until this handle is closed, so the
        // document's writes fail meanwhile.
        return CreateFileA(m_scratch.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    };
    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SendLine(m_doc, 5, "one");
    SendLine(m_doc, 5, "two");
    SendLine(m_doc, 5, "three");
    EXPECT_EQ(m_doc.fileErrors.size(), 1u);
    CloseHandle(held);

    SendLine(m_doc, 5, "four");
    // Lines that failed while the file was held are not written later; the file continues with the
    // first line that succeeds.
    EXPECT_EQ(Contents(m_scratch), kVersion + "DISP, 12:34:56.78 : four\r\n");
    held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SendLine(m_doc, 5, "five");
    CloseHandle(held);
    // The successful "four" armed the report again, so "five" adds the second one.
    EXPECT_EQ(m_doc.fileErrors.size(), 2u);
    // No line is lost from the list.
    EXPECT_EQ(m_doc.GetLines().GetCount(), 6u);
}

TEST_F(QuillmarDocTest, NewDocumentStartsTheScratchFileAgain)
{
    SendLine(m_doc, 5, "gone");
    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(Contents(m_scratch), kVersion);
    // The list is emptied along with the file: just the version line is left in both.
    EXPECT_EQ(m_doc.GetLines().GetCount(), 1u);
}
