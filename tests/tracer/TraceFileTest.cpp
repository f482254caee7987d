// The trace file on disk: version line, appended lines, errors.
#include <gtest/gtest.h>

#include "tracer/trace/TraceFile.h"
#include "tracer/trace/TraceFileErrorGate.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the trace file functions on real files in the temp directory and compares the bytes on
// disk. SetUp leaves two names, m_path and m_other, with no file behind them, so a test has to
// create its file before it can append to it. The functions return a Win32 error code, with 0 for
// success. The last test needs no file: it drives the gate that decides whether a failure is
// reported.
class TraceFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char dir[MAX_PATH];
        GetTempPathA(MAX_PATH, dir);
        char file[MAX_PATH];
        GetTempFileNameA(dir, "qzt", 0, file);
        m_path = file;
        // With 0 as its number, GetTempFileNameA picks an unused name and creates an empty file
        // there. That file has to go, or the append to a missing file would find one.
        DeleteFileA(m_path.c_str());
        m_other = m_path + ".moved";
        DeleteFileA(m_other.c_str());
    }
    void TearDown() override
    {
        DeleteFileA(m_path.c_str());
        DeleteFileA(m_other.c_str());
    }
    static std::string Contents(const std::string& path)
    {
        // Binary mode keeps the \r\n pairs as they are on disk; text mode would hand them over as
        // a bare \n.
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    static bool Exists(const std::string& path)
    {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string m_path;
    std::string m_other;
};

} // namespace

TEST_F(TraceFileTest, NewFileHoldsOnlyTheVersionLine)
{
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    EXPECT_EQ(Contents(m_path), "*** Emulation Trace Version: 4.0.4.1\r\n");
}

TEST_F(TraceFileTest, LinesAreAppendedAsTagCommaBlankText)
{
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    ASSERT_EQ(AppendTraceFileLine(m_path, "DISP", "12:00:00.00 : A  B"), 0u);
    ASSERT_EQ(AppendTraceFileLine(m_path, "UNKN", "x"), 0u);
    EXPECT_EQ(Contents(m_path), "*** Emulation Trace Version: 4.0.4.1\r\n"
                                "DISP, 12:00:00.00 : A  B\r\n"
                                "UNKN, x\r\n");
}

TEST_F(TraceFileTest, CreatingAgainEmptiesTheFile)
{
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    ASSERT_EQ(AppendTraceFileLine(m_path, "DISP", "old"), 0u);
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    EXPECT_EQ(Contents(m_path), "*** Emulation Trace Version: 4.0.4.1\r\n");
}

TEST_F(TraceFileTest, AppendingNeverCreatesAFile)
{
    EXPECT_EQ(AppendTraceFileLine(m_path, "DISP", "lost"), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(Exists(m_path));
}

TEST_F(TraceFileTest, AppendingToAFileHeldExclusivelyFails)
{
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    // A share mode of 0 refuses every further open until this handle is closed, even from the same
    // process.
    HANDLE held = CreateFileA(m_path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(AppendTraceFileLine(m_path, "DISP", "x"), DWORD(ERROR_SHARING_VIOLATION));
    CloseHandle(held);
    EXPECT_EQ(AppendTraceFileLine(m_path, "DISP", "x"), 0u);
}

TEST_F(TraceFileTest, DeletingAMissingFileIsNoError)
{
    EXPECT_EQ(DeleteTraceFile(m_path), 0u);
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    EXPECT_EQ(DeleteTraceFile(m_path), 0u);
    EXPECT_FALSE(Exists(m_path));
}

TEST_F(TraceFileTest, MoveKeepsTheLinesAndRefusesAnExistingName)
{
    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    // The fourth character of this tag is a blank, and it is written as given: the line reads "PRT
    // , kept".
    ASSERT_EQ(AppendTraceFileLine(m_path, "PRT ", "kept"), 0u);
    ASSERT_EQ(MoveTraceFile(m_path, m_other), 0u);
    EXPECT_EQ(Contents(m_other), "*** Emulation Trace Version: 4.0.4.1\r\nPRT , kept\r\n");

    ASSERT_EQ(CreateTraceFile(m_path), 0u);
    EXPECT_NE(MoveTraceFile(m_path, m_other), 0u);
    // The refused move must also leave the earlier target as it was.
    EXPECT_EQ(Contents(m_other), "*** Emulation Trace Version: 4.0.4.1\r\nPRT , kept\r\n");
}

TEST_F(TraceFileTest, OpeningForAppendCreatesAMissingFileAndKeepsAnExistingOne)
{
    ASSERT_EQ(OpenTraceFileForAppend(m_path), 0u);
    // Contents gives "" for a missing file too. The append below settles it, since it would return
    // ERROR_FILE_NOT_FOUND if there were no file.
    EXPECT_EQ(Contents(m_path), "");
    ASSERT_EQ(AppendTraceFileLine(m_path, "DISP", "x"), 0u);
    ASSERT_EQ(OpenTraceFileForAppend(m_path), 0u);
    EXPECT_EQ(Contents(m_path), "DISP, x\r\n");
}

TEST(TraceFileErrorGate, OneReportUntilTheFileWorksAgain)
{
    TraceFileErrorGate gate;
    EXPECT_FALSE(gate.IsFailing());
    // Failed is true for the first failure of a row only; Succeeded ends the row, so the next
    // failure counts as a first one again.
    EXPECT_TRUE(gate.Failed());
    EXPECT_FALSE(gate.Failed());
    EXPECT_FALSE(gate.Failed());
    gate.Succeeded();
    EXPECT_TRUE(gate.Failed());
}
