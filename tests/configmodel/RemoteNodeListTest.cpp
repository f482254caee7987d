// The SNA node file QELSNAS.INI and its backup, in Wine's Windows directory
// (both put back as they were).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "config/manager/RemoteNodeList.h"
#include "tests/configmodel/ConfigTestSupport.h"
#include "TraceSink.h"

namespace {

// Tests the remote node list against the real node file and its backup, checking the stored keys,
// the list read back and the m_Dirty flag. The two SavedFile members take a copy of existing files
// when they are constructed, SetUp then deletes the files so that a test starts without them, and
// the destructors put the copies back. Adding or removing a node marks the list as changed;
// WriteConfig acts on that mark, keeps the previous file as the backup and clears the mark when it
// succeeds. RestoreConfig brings the backup back.
class NodeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteFileA(file.Path().c_str());
        DeleteFileA(backup.Path().c_str());
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const std::string& text) { std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << text; }
    // A missing key reads as "\x01", which keeps it apart from a key that is present but empty.
    std::string Key(const char* section, const char* key) { return ProfileText(file.Path(), section, key); }

    SavedFile file{"QELSNAS.INI"};
    SavedFile backup{"QELSNAS.BAK"};
};

TEST_F(NodeFile, PathsAreInTheWindowsDirectory)
{
    CString path, bak;
    CRemoteNodeList::GetConfigPath(path);
    CRemoteNodeList::GetBackupPath(bak);
    EXPECT_STRCASEEQ(file.Path().c_str(), path);
    EXPECT_STRCASEEQ(backup.Path().c_str(), bak);
}

TEST_F(NodeFile, OneNodeWithoutPromptIsWrittenAndReadBack)
{
    CRemoteNodeList nodes;
    ASSERT_NE(nullptr, nodes.AddNode("AS400A", "USER1", "SECRET1", 0));
    ASSERT_TRUE(nodes.WriteConfig("LOCAL01"));
    EXPECT_EQ(0, nodes.m_Dirty);
    EXPECT_EQ("LOCAL01", Key("General", "LocalLU"));
    EXPECT_EQ("1", Key("General", "NumRemoteNodes"));
    EXPECT_EQ("0", Key("General", "DefRemote"));
    EXPECT_EQ("AS400A", Key("Connection0", "RemoteLU"));
    EXPECT_EQ("USER1", Key("Connection0", "UserID"));
    EXPECT_EQ("0", Key("Connection0", "ShowSignon"));
    // The stored password is as long as the seven characters of "SECRET1", yet the plain text
    // appears nowhere in the file. It is kept in a changed form that ReadConfig turns back.
    const std::string stored = Key("Connection0", "Password");
    EXPECT_EQ(7u, stored.size());
    EXPECT_EQ(std::string::npos, ReadWholeFile(file.Path()).find("SECRET1"));

    CRemoteNodeList again;
    CString localLu;
    EXPECT_EQ(1, again.ReadConfig(localLu));
    EXPECT_EQ("LOCAL01", localLu);
    ASSERT_EQ(1, again.GetCount());
    EXPECT_STREQ("AS400A", again.GetAt(0)->RemoteLU);
    EXPECT_STREQ("USER1", again.GetAt(0)->UserID);
    EXPECT_STREQ("SECRET1", again.GetAt(0)->Password);
    EXPECT_EQ(0, again.GetAt(0)->ShowSignon);
    EXPECT_EQ(0x9042, again.GetAt(0)->Tag);
    // Filling the list from the file does not count as a change, unlike AddNode.
    EXPECT_EQ(0, again.m_Dirty);
}

TEST_F(NodeFile, ThePasswordIsNeverTraced)
{
    // The sink has to exist before the first call on the list, or its trace lines would be missed.
    TraceSink sink(TraceSourceDisplay);
    CRemoteNodeList nodes;
    nodes.AddNode("AS400A", "USER1", "SECRET1", 1);
    ASSERT_TRUE(nodes.WriteConfig("LOCAL01"));
    CString localLu;
    nodes.ReadConfig(localLu);
    nodes.RestoreConfig();
    // Without this check the loop would also pass when nothing had been traced at all.
    ASSERT_FALSE(TraceSink::Lines().empty());
    for (const std::string& line : TraceSink::Lines())
        EXPECT_EQ(std::string::npos, line.find("SECRET1")) << line;
}

TEST_F(NodeFile, AnEmptyRemoteLuEndsTheNodes)
{
    Write("[General]\r\nNumRemoteNodes=3\r\nDefRemote=2\r\n"
          "[Connection0]\r\nRemoteLU=SYSA\r\n[Connection1]\r\nRemoteLU=\r\n[Connection2]\r\nRemoteLU=SYSC\r\n");
    CRemoteNodeList nodes;
    CString localLu;
    // The result is the count stored in the file, not the number of nodes loaded. Reading stops at
    // the empty Connection1, so SYSC is not reached and one node remains, while the default keeps
    // its stored 2.
    EXPECT_EQ(3, nodes.ReadConfig(localLu));
    EXPECT_EQ(1, nodes.GetCount());
    EXPECT_EQ(2, nodes.m_DefRemote);
    EXPECT_EQ("", localLu);
}

TEST_F(NodeFile, DefaultOutsideTheCountReadsAsZero)
{
    // With three nodes the valid defaults are 0 to 2. The 3 tests the first value past the end and
    // -1 the one below the start.
    const struct { const char* stored; int read; } cases[] = {{"-1", 0}, {"5", 0}, {"3", 0}, {"1", 1}};
    for (const auto& c : cases) {
        Write(std::string("[General]\r\nNumRemoteNodes=3\r\nDefRemote=") + c.stored +
              "\r\n[Connection0]\r\nRemoteLU=A\r\n[Connection1]\r\nRemoteLU=B\r\n[Connection2]\r\nRemoteLU=C\r\n");
        CRemoteNodeList nodes;
        CString localLu;
        nodes.ReadConfig(localLu);
        EXPECT_EQ(c.read, nodes.m_DefRemote) << c.stored;
    }
}

TEST_F(NodeFile, TextsAreCutToWhatTheReaderKeeps)
{
    // The limits are 8 characters for the system and 10 for the user: "SYSTEM789" loses its 9 and
    // "USER567890X" its X. AddNode applies the same limits, and cuts the password to 10 as well.
    Write("[General]\r\nNumRemoteNodes=1\r\n[Connection0]\r\nRemoteLU=SYSTEM789\r\nUserID=USER567890X\r\n");
    CRemoteNodeList nodes;
    CString localLu;
    nodes.ReadConfig(localLu);
    ASSERT_EQ(1, nodes.GetCount());
    EXPECT_STREQ("SYSTEM78", nodes.GetAt(0)->RemoteLU);
    EXPECT_STREQ("USER567890", nodes.GetAt(0)->UserID);
    RemoteNode* added = nodes.AddNode("NINECHARS", "ELEVENCHARS", "PASSWORD901", 1);
    EXPECT_STREQ("NINECHAR", added->RemoteLU);
    EXPECT_STREQ("ELEVENCHAR", added->UserID);
    EXPECT_STREQ("PASSWORD90", added->Password);
    // A node needs a system name; null is refused with a null result.
    EXPECT_EQ(nullptr, nodes.AddNode(nullptr, "X", "Y", 0));
}

TEST_F(NodeFile, AnEmptyListLeavesOnlyTheBackupUntilRestored)
{
    CRemoteNodeList nodes;
    nodes.AddNode("AS400A", "USER1", "PW", 1);
    ASSERT_TRUE(nodes.WriteConfig("LOCAL01"));
    const std::string written = ReadWholeFile(file.Path());

    nodes.RemoveAll();
    EXPECT_EQ(1, nodes.m_Dirty);
    // Emptying the list is a change, but there is nothing to store. WriteConfig returns false, and
    // the former file survives only as the backup.
    EXPECT_FALSE(nodes.WriteConfig("LOCAL01"));
    EXPECT_FALSE(FileExists(file.Path()));
    EXPECT_TRUE(FileExists(backup.Path()));

    // Restoring uses the backup up and returns the file byte for byte.
    nodes.RestoreConfig();
    EXPECT_FALSE(FileExists(backup.Path()));
    EXPECT_EQ(written, ReadWholeFile(file.Path()));
}

TEST_F(NodeFile, TheBackupHoldsTheFileBeforeTheLastWrite)
{
    CRemoteNodeList nodes;
    nodes.AddNode("FIRST", "U", "P", 1);
    ASSERT_TRUE(nodes.WriteConfig("LU"));
    const std::string first = ReadWholeFile(file.Path());
    nodes.AddNode("SECOND", "U", "P", 1);
    ASSERT_TRUE(nodes.WriteConfig("LU"));
    const std::string second = ReadWholeFile(file.Path());
    // After the second write the backup holds the first file, and after the third it holds the
    // second. Removing FIRST moves SECOND to Connection0, and Connection1 must be gone entirely,
    // so old sections may not linger in the new file.
    nodes.RemoveNode(0);
    ASSERT_TRUE(nodes.WriteConfig("LU"));
    EXPECT_EQ(second, ReadWholeFile(backup.Path()));
    EXPECT_NE(first, ReadWholeFile(backup.Path()));
    EXPECT_EQ("1", Key("General", "NumRemoteNodes"));
    EXPECT_EQ("SECOND", Key("Connection0", "RemoteLU"));
    EXPECT_EQ("\x01", Key("Connection1", "RemoteLU"));
}

// Lets the first `allowed` profile writes through, then fails.
int g_allowedWrites = 0;
// The counter is a global because the writer is a plain function without a context argument. With
// 3 allowed, the calls see 3, 2 and 1 and pass, the fourth sees 0 and fails, and later ones stay
// below zero and fail too.
BOOL WINAPI FailingWrite(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR path)
{
    if (g_allowedWrites-- <= 0)
        return FALSE;
    return WritePrivateProfileStringA(section, key, value, path);
}

TEST_F(NodeFile, AWriteFailingPartWayReturnsFalse)
{
    CRemoteNodeList nodes;
    nodes.AddNode("AS400A", "USER1", "PW", 1);
    nodes.AddNode("AS400B", "USER2", "PW", 1);
    // Two nodes take at least eleven writes, three general keys and four for each node, so even 9
    // stops short of the end.
    for (int allowed : {0, 3, 9}) {
        g_allowedWrites = allowed;
        auto previous = CRemoteNodeList::SetProfileWriter(FailingWrite);
        EXPECT_FALSE(nodes.WriteConfig("LOCAL01")) << allowed;
        // The earlier writer is put back straight after each attempt, so that the last write of
        // the test can succeed.
        CRemoteNodeList::SetProfileWriter(previous);
        // A failed write must keep the mark, or the next WriteConfig would take the list as
        // unchanged and skip it.
        EXPECT_EQ(1, nodes.m_Dirty) << allowed;
    }
    EXPECT_TRUE(nodes.WriteConfig("LOCAL01"));
}

TEST_F(NodeFile, NothingChangedWritesNothing)
{
    CRemoteNodeList nodes;
    // A new list is empty but unchanged, so this succeeds without touching a file, unlike the
    // emptied list above.
    EXPECT_TRUE(nodes.WriteConfig("LOCAL01"));
    EXPECT_FALSE(FileExists(file.Path()));
    EXPECT_FALSE(FileExists(backup.Path()));
}

TEST_F(NodeFile, RemovingMovesTheDefault)
{
    // Removing a node before the default moves it down by one, as 2 becomes 1. Removing the
    // default itself selects the node before it, or stays at 0 for the first, and removing a later
    // node changes nothing.
    const struct { int def, removed, after; } cases[] = {
        {1, 1, 0}, {2, 0, 1}, {0, 0, 0}, {0, 2, 0}, {2, 2, 1}, {1, 2, 1}};
    for (const auto& c : cases) {
        CRemoteNodeList nodes;
        nodes.AddNode("A", "", "", 1);
        nodes.AddNode("B", "", "", 1);
        nodes.AddNode("C", "", "", 1);
        nodes.m_DefRemote = c.def;
        // AddNode has already set the mark; clearing it shows that RemoveNode sets it again.
        nodes.m_Dirty = 0;
        EXPECT_TRUE(nodes.RemoveNode(c.removed));
        EXPECT_EQ(c.after, nodes.m_DefRemote) << c.def << " " << c.removed;
        EXPECT_EQ(2, nodes.GetCount());
        EXPECT_EQ(1, nodes.m_Dirty);
        // Two nodes are left, so 2 is the first index past the end.
        EXPECT_FALSE(nodes.RemoveNode(2));
        EXPECT_FALSE(nodes.RemoveNode(-1));
    }
}

TEST_F(NodeFile, FindNodeMatchesExactly)
{
    CRemoteNodeList nodes;
    nodes.AddNode("AS400A", "", "", 1);
    RemoteNode* second = nodes.AddNode("AS400B", "", "", 1);
    // The search returns the very node AddNode handed out. It respects case, does not accept a
    // prefix and finds nothing for null.
    EXPECT_EQ(second, nodes.FindNode("AS400B"));
    EXPECT_EQ(nullptr, nodes.FindNode("as400b"));
    EXPECT_EQ(nullptr, nodes.FindNode("AS400"));
    EXPECT_EQ(nullptr, nodes.FindNode(nullptr));
}

}  // namespace
