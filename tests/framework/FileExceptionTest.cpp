// CFile and CStdioFile failures carry the framework's cause codes, both as
// mapped from system error codes and as the real file system produces them.
#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of system error codes through the mapping function alone, then provokes some of the
// same causes with real files. The fixture gives a test a directory below the temp path and the
// name of a file in it, which the test has to create itself if it needs one. Open failures pass
// through a helper that returns the cause as a number. Failures that throw are caught in the test
// itself, where a FAIL right after the call reports an exception that did not come.
struct OsErrorCase {
    LONG osError;
    int cause;
};

class OsErrorMapping : public ::testing::TestWithParam<OsErrorCase> {};

TEST_P(OsErrorMapping, GivesTheCause)
{
    EXPECT_EQ(CFileException::OsErrorToException(GetParam().osError), GetParam().cause);
}

// Several codes share one cause, as both seek errors give badSeek, so a cause alone does not tell
// the system error. The last two rows cover the fallback: a real code and the value -1 both end as
// generic.
INSTANTIATE_TEST_SUITE_P(
    Codes, OsErrorMapping,
    ::testing::Values(OsErrorCase{NO_ERROR, CFileException::none},
                      OsErrorCase{ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
                      OsErrorCase{ERROR_PATH_NOT_FOUND, CFileException::badPath},
                      OsErrorCase{ERROR_INVALID_NAME, CFileException::badPath},
                      OsErrorCase{ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
                      OsErrorCase{ERROR_ACCESS_DENIED, CFileException::accessDenied},
                      OsErrorCase{ERROR_WRITE_PROTECT, CFileException::accessDenied},
                      OsErrorCase{ERROR_INVALID_HANDLE, CFileException::invalidFile},
                      OsErrorCase{ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
                      OsErrorCase{ERROR_CANNOT_MAKE, CFileException::directoryFull},
                      OsErrorCase{ERROR_NEGATIVE_SEEK, CFileException::badSeek},
                      OsErrorCase{ERROR_SEEK, CFileException::badSeek},
                      OsErrorCase{ERROR_CRC, CFileException::hardIO},
                      OsErrorCase{ERROR_GEN_FAILURE, CFileException::hardIO},
                      OsErrorCase{ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
                      OsErrorCase{ERROR_LOCK_VIOLATION, CFileException::lockViolation},
                      OsErrorCase{ERROR_DISK_FULL, CFileException::diskFull},
                      OsErrorCase{ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
                      OsErrorCase{ERROR_HANDLE_EOF, CFileException::endOfFile},
                      OsErrorCase{ERROR_NOT_ENOUGH_MEMORY, CFileException::generic},
                      OsErrorCase{-1, CFileException::generic}));

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char dir[MAX_PATH];
        GetTempPathA(sizeof dir, dir);
        // GetTempPathA returns the path with its trailing backslash, so the name is appended
        // directly. The process id keeps runs at the same time out of each other's directory.
        base = std::string(dir) + "qvfw_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(base.c_str(), nullptr);
        path = base + "\\data.txt";
    }
    // The file goes first because RemoveDirectoryA removes only an empty directory. CFile objects
    // local to a test body are destroyed before this runs, so their handles no longer stand in the
    // way. For a test that made no file the failed delete is ignored.
    void TearDown() override
    {
        DeleteFileA(path.c_str());
        RemoveDirectoryA(base.c_str());
    }

    // Gives the cause of a failed open, or -1 if the open succeeded, so an unexpected success
    // shows up as a mismatch in the caller's comparison. It also checks that the error object
    // carries the name as passed and a system code other than zero.
    int OpenCause(const std::string& name, UINT flags)
    {
        CFile file;
        CFileException error;
        if (file.Open(name.c_str(), flags, &error))
            return -1;
        EXPECT_STREQ(error.m_strFileName, name.c_str());
        EXPECT_NE(error.m_lOsError, 0);
        return error.m_cause;
    }

    std::string base, path;
};

TEST_F(FileTest, OpenFailuresFromTheFileSystem)
{
    EXPECT_EQ(OpenCause(base + "\\missing.txt", CFile::modeRead), CFileException::fileNotFound);
    EXPECT_EQ(OpenCause(base + "\\no such dir\\x.txt", CFile::modeRead), CFileException::badPath);
    // The name is that of the directory itself, which exists but cannot be opened as a file for
    // writing.
    EXPECT_EQ(OpenCause(base, CFile::modeWrite | CFile::modeCreate), CFileException::accessDenied);

    // Stays open to the end of the test, so the second open fails although it denies nothing
    // itself: the first handle's exclusive mode decides.
    CFile holder(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    EXPECT_EQ(OpenCause(path, CFile::modeRead | CFile::shareDenyNone), CFileException::sharingViolation);
}

TEST_F(FileTest, ConstructorThrowsTheCause)
{
    try {
        CFile file((base + "\\missing.txt").c_str(), CFile::modeRead);
        // FAIL returns from the test, so reaching it means the constructor accepted a missing
        // file.
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    }
}

TEST_F(FileTest, SeekBeforeTheStartAndLockedRanges)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone);
    file.Write("0123456789", 10);
    try {
        // The write left the position at 10, so this asks for 10 - 20 = -10. The check after the
        // catch shows that the refused seek left the position at 10.
        file.Seek(-20, CFile::current);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::badSeek);
    }
    EXPECT_EQ(file.GetPosition(), 10u);

    // Locks bytes 0 to 4. The second handle then asks for bytes 2 and 3, which lie inside that
    // range, and is refused; after the unlock the same request has to succeed. Both files are
    // opened with shareDenyNone, since otherwise the second open would fail before a lock was
    // tried.
    file.LockRange(0, 5);
    CFile other(path.c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
    try {
        other.LockRange(2, 2);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::lockViolation);
    }
    // Windows releases a lock only for exactly the range that was locked, so the numbers repeat
    // those of LockRange.
    file.UnlockRange(0, 5);
    other.LockRange(2, 2);
    other.UnlockRange(2, 2);
}

TEST_F(FileTest, BinaryRoundTripAndLength)
{
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("ab\ncd", 5);
        EXPECT_EQ(file.GetLength(), 5u);
        // Cuts "ab\ncd" to its first three bytes, "ab\n". Without typeText the line end is stored
        // as one byte, which is why the length before was 5 and not 6.
        file.SetLength(3);
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    CFile file(path.c_str(), CFile::modeRead);
    // Filled with zeros so that the three bytes read are followed by a terminator for the string
    // comparison.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "ab\n");
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);  // the end is not an error
    EXPECT_STREQ(file.GetFileName(), "data.txt");
}

TEST_F(FileTest, TextFileLineEnds)
{
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("first\nsecond\n");
        file.WriteString("last without end");
    }
    CFile raw(path.c_str(), CFile::modeRead);
    // "first" and "second" take 5 + 2 and 6 + 2 bytes, together 15, and the last text 16 without a
    // line end.
    EXPECT_EQ(raw.GetLength(), 15u + 16);  // each "\n" is "\r\n" on disk
    raw.Close();

    CStdioFile file(path.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "first");
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "second");
    // A last line without a line end still counts as a line; the call after it returns FALSE and
    // empties the string.
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "last without end");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, TextLongerThanOneChunkIsOneLine)
{
    const std::string longLine(1000, 'x');
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.WriteString((longLine + "\n").c_str());
    }
    CStdioFile file(path.c_str(), CFile::modeRead);
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // The line end is not part of the result, so the 1001 characters written come back as 1000.
    EXPECT_EQ(line.GetLength(), 1000);
}

TEST_F(FileTest, StdioOpenFailureKeepsTheSystemCause)
{
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open((base + "\\missing.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

TEST_F(FileTest, RemoveAndRenameThrow)
{
    try {
        CFile::Remove((base + "\\missing.txt").c_str());
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
    try {
        // Neither name exists here, so the cause can only come from the source of the rename.
        CFile::Rename((base + "\\missing.txt").c_str(), path.c_str());
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

}  // namespace
