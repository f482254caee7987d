/*
 * Checks how printer session files are written and read back: stored formats, reader defaults,
 * values cut to their buffers, the playback retry limit and what a failed write leaves behind. The
 * fixture gives each test its own directory and fresh settings and session records, which a test
 * fills itself or lets Read fill from raw text. WritePrinterSession stores the printer emulator's
 * record, with an optional device mode step, while WritePrinterSessionConfig stores the smaller
 * key set of a new session. The two Save functions put a question to the user around such a write.
 * Where the format matters, the raw file text is compared.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BoxWatcher.h"
#include "TraceSink.h"
#include "common/ResourceMessageBox.h"
#include "printer/app/PrinterSessionFile.h"

namespace {

class SessionFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterized tests have names such as "FileValueReplacesOnlyAPlaybackLimit/0", and a
        // slash cannot be part of a directory name.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id and the test name together keep test programs that run at the same time
        // out of each other's files.
        dir = std::string(temp) + "qzptest" + std::to_string(GetCurrentProcessId()) + "_" + name;
        ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
        path = dir + "\\session.qzp";
        DeleteFileA(path.c_str());
        InitPrinterSettings(&settings);
        std::memset(&session, 0, sizeof session);
    }
    void TearDown() override {
        DeleteFileA(path.c_str());
        // Succeeds only on an empty directory, so a test that creates anything besides session.qzp
        // has to remove it itself.
        RemoveDirectoryA(dir.c_str());
    }
    // Binary mode keeps the line ends exactly as given, and the stream is closed when the
    // statement ends.
    void WriteRaw(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string ReadRaw() {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The line end is part of the match, so a value must end there: "Orientation=" is found only
    // when nothing follows the equals sign.
    bool HasLine(const std::string& line) {
        std::string text = ReadRaw();
        return text.find(line + "\r\n") != std::string::npos ||
               text.find(line + "\n") != std::string::npos;
    }
    // A failed ASSERT here ends only this helper; the calling test goes on and its own checks run.
    void Read() {
        RecordFileDirs dirs{"C:\\Home\\Printer", "C:\\Start"};
        ASSERT_TRUE(ReadPrinterSession(path.c_str(), &session, &settings, dirs));
    }

    // Lists files only, which also leaves out "." and "..". It serves to show that a write leaves
    // no extra file beside the session file.
    std::vector<std::string> FilesInDir() {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((dir + "\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
        return names;
    }

    std::string dir, path;
    PrinterSettings settings;
    SessionConfig session;
};

TEST_F(SessionFileTest, WritesMarginsAsProfileStructAndUnsetPositionsUnsigned) {
    settings.Margin = RECT{360, 360, 360, 360};
    session.Left = WindowNotSet;
    session.Size = 1;
    DWORD error = 0;
    ASSERT_TRUE(WritePrinterSession(path.c_str(), &session, &settings, &error));
    // Four little-endian 32-bit values and a checksum byte. 360 is 0x168, stored as 68010000; the
    // byte sum is 4 * (0x68 + 0x01) = 0x1A4, of which the low byte A4 is kept.
    EXPECT_TRUE(HasLine("Margin=68010000680100006801000068010000A4"));
    // WindowNotSet has only the top bit set, so it reads 2147483648 when written as an unsigned
    // number.
    EXPECT_TRUE(HasLine("Left=2147483648"));
    EXPECT_TRUE(HasLine("Size=1"));
    // A new run carries an empty orientation and no retry limit.
    EXPECT_TRUE(HasLine("Orientation="));
    EXPECT_TRUE(HasLine("MaxRetries=0"));
    EXPECT_TRUE(HasLine("Font=TT Courier New"));
}

TEST_F(SessionFileTest, SessionOnlyFileGivesTheReaderDefaults) {
    WriteRaw("[Session]\r\nHostLinkName=PRT01\r\n");
    Read();
    EXPECT_STREQ(session.HostLinkName, "PRT01");
    // A missing position reads as WindowNotSet and not as 0, which would be a real screen
    // position.
    EXPECT_EQ(session.Left, WindowNotSet);
    EXPECT_EQ(session.Height, WindowNotSet);
    EXPECT_EQ(session.Size, 1);
    EXPECT_EQ(session.Active, 0);
    EXPECT_STREQ(settings.HostDefault, "1");
    EXPECT_STREQ(settings.AutoRotate, "1");
    // The reader's defaults differ from the values of InitPrinterSettings: a new record holds CPI
    // 10 and AutoRotate 0, but missing keys read as 6 and 1.
    EXPECT_STREQ(settings.CPI, "6");
    EXPECT_STREQ(settings.LPI, "6");
    EXPECT_STREQ(settings.Test, "0");
    EXPECT_STREQ(settings.TimeOut, "10");
    EXPECT_EQ(settings.Condense, 0);
    EXPECT_EQ(settings.Record, 0);
    // The default path is built from the home directory and put in lower case.
    EXPECT_STREQ(settings.RecordFile, "c:\\home\\printer\\dump.qzs");
    EXPECT_EQ(settings.Margin.left, 360);
    EXPECT_EQ(settings.Margin.bottom, 360);
}

TEST_F(SessionFileTest, DefaultRecordFileGoesToTheHomeElseTheStartDirectory) {
    // An empty or null home directory falls back to the start directory. A trailing backslash is
    // not doubled, and ".." is resolved, so D:\Home\Old\..\Prt becomes d:\home\prt.
    struct Case {
        RecordFileDirs dirs;
        const char* recordFile;
    } cases[] = {
        {{"", "C:\\Start\\Dir\\"}, "c:\\start\\dir\\dump.qzs"},
        {{nullptr, "C:\\Start"}, "c:\\start\\dump.qzs"},
        {{"D:\\Home\\Old\\..\\Prt", "C:\\Start"}, "d:\\home\\prt\\dump.qzs"},
    };
    WriteRaw("[Session]\r\n");
    for (const Case& c : cases) {
        // Cleared so that the path of the previous case cannot pass for the result of this one.
        settings.RecordFile[0] = '\0';
        ReadPrinterSection(path.c_str(), &settings, c.dirs);
        EXPECT_STREQ(settings.RecordFile, c.recordFile);
    }
}

TEST_F(SessionFileTest, RoundTripKeepsEveryStoredValue) {
    std::strcpy(session.HostLinkName, "PRINTER7");
    std::strcpy(session.ServerName, "SRV");
    session.Active = 1;
    session.Size = 3;
    session.Left = -20;
    session.Top = WindowNotSet;
    session.Width = 400;
    session.Height = 300;
    std::strcpy(settings.Driver, "winspool");
    std::strcpy(settings.Device, "PDF");
    std::strcpy(settings.Output, "CUPS:PDF");
    std::strcpy(settings.HostDefault, "0");
    std::strcpy(settings.CPI, "112");
    std::strcpy(settings.Test, "5");
    std::strcpy(settings.RecordFile, "C:\\Jobs\\Job.qzs");
    settings.Condense = 1;
    settings.Record = 1;
    // Four different values, so that swapped edges would show; 0 is a valid margin and must not
    // turn into the default.
    settings.Margin = RECT{1440, 720, 0, 1};
    DWORD error = 0;
    ASSERT_TRUE(WritePrinterSession(path.c_str(), &session, &settings, &error));

    PrinterSettings back;
    // The target starts from initial values and a zeroed session, so the values set above can only
    // come from the file.
    InitPrinterSettings(&back);
    SessionConfig part{};
    ReadPrinterSession(path.c_str(), &part, &back, RecordFileDirs{"", ""});
    EXPECT_STREQ(part.HostLinkName, "PRINTER7");
    EXPECT_STREQ(part.ServerName, "SRV");
    EXPECT_EQ(part.Active, 1);
    EXPECT_EQ(part.Size, 3);
    // A negative position comes back signed and is not taken for an unset one.
    EXPECT_EQ(part.Left, -20);
    EXPECT_EQ(part.Top, WindowNotSet);
    EXPECT_EQ(part.Width, 400);
    EXPECT_STREQ(back.Driver, "winspool");
    EXPECT_STREQ(back.Output, "CUPS:PDF");
    EXPECT_STREQ(back.HostDefault, "0");
    // The test left AutoRotate at its initial 0. As a missing key would read as 1, this shows that
    // the value was stored.
    EXPECT_STREQ(back.AutoRotate, "0");
    EXPECT_STREQ(back.CPI, "112");
    EXPECT_STREQ(back.Test, "5");
    // A stored path keeps its capitals; the lower case applies to the default path.
    EXPECT_STREQ(back.RecordFile, "C:\\Jobs\\Job.qzs");
    EXPECT_EQ(back.Condense, 1);
    EXPECT_EQ(back.Record, 1);
    EXPECT_EQ(back.Margin.left, 1440);
    EXPECT_EQ(back.Margin.top, 720);
    EXPECT_EQ(back.Margin.right, 0);
    EXPECT_EQ(back.Margin.bottom, 1);
}

TEST_F(SessionFileTest, LongValuesAreCutToTheirBuffers) {
    WriteRaw("[Printer]\r\nCPI=12345\r\n[Session]\r\nServerName=ABCDEFGHIJKLMNOPQRST\r\n");
    Read();
    // The CPI field has four bytes, so three characters and the terminator remain.
    EXPECT_STREQ(settings.CPI, "123");
    // Of the 20 letters, 15 remain in front of the terminator.
    EXPECT_STREQ(session.ServerName, "ABCDEFGHIJKLMNO");
}

TEST_F(SessionFileTest, FontComesFromMemoryNotTheFile) {
    WriteRaw("[Printer]\r\nFont=TT Arial\r\n");
    Read();
    EXPECT_STREQ(settings.Font, "TT Courier New");
    // A font name without the "TT " prefix gets three blanks in its place, so the name proper
    // starts at the fourth character either way.
    std::strcpy(settings.Font, "Courier");
    Read();
    EXPECT_STREQ(settings.Font, "   Courier");
}

// The printer record as a new session gets it from the configuration
// manager, with LPI filling its field (no terminator).
PrinterSettings NewSessionPrinter() {
    PrinterSettings p;
    InitPrinterSettings(&p);
    // Fills all four bytes and leaves no terminator, so the writer has to stop at the end of the
    // field; the file must show LPI=6666 and nothing after it.
    std::memcpy(p.LPI, "6666", 4);
    std::strcpy(p.Driver, "winspool");
    std::strcpy(p.Device, "PDF");
    std::strcpy(p.Output, "CUPS:PDF");
    return p;
}

SessionConfig NewSession() {
    // A new session as the display emulator starts one: active, the rest of
    // the record left to the display side.
    SessionConfig c = {};
    c.Active = 1;
    std::strcpy(c.HostLinkName, "PRT01");
    c.Left = WindowNotSet;
    c.Top = 20;
    c.Width = WindowNotSet;
    // Written unsigned like the unset positions: -2 becomes 4294967294.
    c.Height = -2;
    c.Size = 1;
    return c;
}

TEST_F(SessionFileTest, NewSessionFileHoldsTheSessionAndPrinterKeysInOrder) {
    PrinterSettings printer = NewSessionPrinter();
    SessionConfig newSession = NewSession();
    DWORD error = 0;
    ASSERT_TRUE(WritePrinterSessionConfig(path.c_str(), &newSession, &printer, &error));
    // The exact text also proves what is absent: this writer adds no Margin, Condense, Record or
    // MaxRetries key.
    EXPECT_EQ(ReadRaw(),
              "[Session]\r\nHostLinkName=PRT01\r\nServerName=\r\nActive=1\r\nSize=1\r\n"
              "Left=2147483648\r\nTop=20\r\nWidth=2147483648\r\nHeight=4294967294\r\n"
              "[Printer]\r\nDriver=winspool\r\nDevice=PDF\r\nOutput=CUPS:PDF\r\nHostDefault=1\r\n"
              "AutoRotate=0\r\nOrientation=\r\nCPI=10\r\nLPI=6666\r\nTest=0\r\nFont=TT Courier New\r\n"
              "TimeOut=10\r\n");
}

TEST_F(SessionFileTest, RewritingANewSessionKeepsThePrinterEmulatorsOwnKeys) {
    WriteRaw("[Session]\r\nHostLinkName=OLD\r\n"
             "[Printer]\r\nDriver=old\r\nCondense=1\r\nMargin=0807060504030201\r\nDevModeSize=4\r\n");
    PrinterSettings printer = NewSessionPrinter();
    SessionConfig newSession = NewSession();
    DWORD error = 0;
    ASSERT_TRUE(WritePrinterSessionConfig(path.c_str(), &newSession, &printer, &error));
    std::string text = ReadRaw();
    // Driver is replaced where it stands, and the keys that this writer does not set keep their
    // values and their order behind it.
    EXPECT_NE(text.find("[Printer]\r\nDriver=winspool\r\nCondense=1\r\nMargin=0807060504030201\r\nDevModeSize=4\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"session.qzp"});
}

TEST_F(SessionFileTest, AReadOnlyFileIsLeftAsItWas) {
    WriteRaw("[Session]\r\nHostLinkName=OLD\r\n");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    PrinterSettings printer = NewSessionPrinter();
    SessionConfig newSession = NewSession();
    DWORD error = 0;
    EXPECT_FALSE(WritePrinterSessionConfig(path.c_str(), &newSession, &printer, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Reset before each call, so that the code left by the previous failure cannot satisfy the
    // next check.
    error = 0;
    EXPECT_FALSE(WritePrinterSession(path.c_str(), &newSession, &printer, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Nobody to ask: the configuration manager's save hands the failure back.
    error = 0;
    EXPECT_FALSE(SavePrinterSessionConfig(path.c_str(), &newSession, &printer, nullptr, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadRaw(), "[Session]\r\nHostLinkName=OLD\r\n");

    // Needed for the save to succeed, and also for TearDown, because DeleteFileA refuses a
    // read-only file.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(SavePrinterSessionConfig(path.c_str(), &newSession, &printer, nullptr));
    EXPECT_TRUE(HasLine("HostLinkName=PRT01"));
    EXPECT_FALSE(HasLine("Condense=0"));
}

struct MarginCase {
    const char* value;
    LONG left;
};

class MarginReadTest : public SessionFileTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(MarginReadTest, InvalidValuesGiveQuarterInchMargins) {
    WriteRaw(std::string("[Printer]\r\nMargin=") + GetParam().value + "\r\n");
    Read();
    // The value is accepted or rejected as a whole: one bad digit or a wrong length puts all
    // tested edges back to 360.
    EXPECT_EQ(settings.Margin.left, GetParam().left);
    EXPECT_EQ(settings.Margin.top, GetParam().left);
}

// 1440 is 0x5A0, stored as A0050000. The byte sum is 4 * (0xA0 + 0x05) = 0x294, so the valid
// checksum is 94.
INSTANTIATE_TEST_SUITE_P(Values, MarginReadTest, ::testing::Values(
    MarginCase{"A0050000A0050000A0050000A005000094", 1440},
    MarginCase{"A0050000A0050000A0050000A005000095", 360},   // wrong checksum
    MarginCase{"A0050000A0050000A0050000A00500", 360},       // too short
    MarginCase{"A0050000A0050000A0050000A00500009400", 360},  // too long
    MarginCase{"A0050000A0050000A0050000A00G000094", 360}     // not hexadecimal
));

struct RetryCase {
    int32_t before;     // 0 in a normal run, the dialog's value in playback
    const char* line;   // the file's MaxRetries line, or none
    int32_t after;
};

class MaxRetriesTest : public SessionFileTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(MaxRetriesTest, FileValueReplacesOnlyAPlaybackLimit) {
    WriteRaw(std::string("[Printer]\r\n") + GetParam().line);
    // A limit of 0 stays 0 even if the file says 7. A limit of 3 gives way to the file's value,
    // including 0, and stays when the file has no such line.
    settings.MaxRetries = GetParam().before;
    Read();
    EXPECT_EQ(settings.MaxRetries, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Runs, MaxRetriesTest, ::testing::Values(
    RetryCase{0, "MaxRetries=7\r\n", 0},
    RetryCase{3, "MaxRetries=7\r\n", 7},
    RetryCase{3, "MaxRetries=0\r\n", 0},
    RetryCase{3, "", 3}));

TEST_F(SessionFileTest, DevModeKeysRoundTrip) {
    const uint8_t devMode[5] = {1, 2, 3, 4, 0xF5};
    ASSERT_TRUE(WriteSessionDevModeKeys(path.c_str(), devMode, sizeof devMode));
    EXPECT_TRUE(HasLine("DevModeSize=5"));
    // The last byte is the checksum: 1 + 2 + 3 + 4 + 0xF5 = 0xFF.
    EXPECT_TRUE(HasLine("DevMode=01020304F5FF"));
    EXPECT_EQ(ReadSessionDevModeSize(path.c_str()), 5);
    uint8_t back[5] = {};
    ASSERT_TRUE(ReadSessionDevModeData(path.c_str(), back, sizeof back));
    EXPECT_EQ(std::memcmp(back, devMode, sizeof back), 0);
    uint8_t wrongSize[6];
    // The buffer size must equal the stored size; six bytes for a stored five is an error, not a
    // partial read.
    EXPECT_FALSE(ReadSessionDevModeData(path.c_str(), wrongSize, sizeof wrongSize));
}

TEST_F(SessionFileTest, WriterHandsTheDeviceModeStepItsResult) {
    DWORD error = 0;
    int calls = 0;
    EXPECT_FALSE(WritePrinterSession(path.c_str(), &session, &settings, &error,
                                     [&](const char*) { ++calls; return FALSE; }));
    // A device mode step that returns FALSE fails the whole write, and this function does not try
    // it again.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(error, 0u);
    // Nothing of a failed write reaches the file.
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);

    const uint8_t devMode[2] = {7, 9};
    // The step writes to the file name it is handed, which need not be the final path.
    ASSERT_TRUE(WritePrinterSession(path.c_str(), &session, &settings, &error, [&](const char* file) {
        return WriteSessionDevModeKeys(file, devMode, sizeof devMode);
    }));
    EXPECT_TRUE(HasLine("Font=TT Courier New"));
    EXPECT_TRUE(HasLine("DevModeSize=2"));
    // The checksum of 7 and 9 is 16, or 0x10.
    EXPECT_TRUE(HasLine("DevMode=070910"));
}

// Globals, because CreateFolderAndRetry is a plain function whose parameters carry no context from
// the test.
std::string g_missingFolder;
int g_asked = 0;

// Takes the place of the message box: it removes the cause of the failure, then answers Retry so
// that the next attempt can succeed.
int CreateFolderAndRetry(const char*, DWORD error) {
    EXPECT_NE(error, 0u);
    ++g_asked;
    CreateDirectoryA(g_missingFolder.c_str(), nullptr);
    return IDRETRY;
}

TEST_F(SessionFileTest, FailedWritesAreRetriedThenOffered) {
    std::string missing = dir + "\\no such folder\\session.qzp";
    DWORD error = 0;
    {
        TraceSink trace(TraceSourcePrinter);
        EXPECT_FALSE(WritePrinterSession(missing.c_str(), &session, &settings, &error));
        EXPECT_NE(error, 0u);
        EXPECT_TRUE(trace.Has("ERROR WRITING QZP FILE " + missing + " (error=" +
                              std::to_string(error) + ")"));
    }

    // The user is asked with the printer emulator's message until Cancel.
    MessageBoxSettings box;
    box.productName = "Quorvin Printer";
    SetMessageBoxSettings(box);
    {
        // Retry leads to a second failed attempt and a second box; Cancel then ends the loop with
        // FALSE.
        BoxWatcher watcher({IDRETRY, IDCANCEL});
        EXPECT_FALSE(SavePrinterSession(missing.c_str(), &session, &settings));
        const std::vector<SeenBox>& seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 2u);
        for (const SeenBox& b : seen) {
            EXPECT_EQ(b.caption, "Quorvin Printer");
            EXPECT_EQ(b.text, "Unable to save " + missing + ".\nError: " + std::to_string(error));
            EXPECT_TRUE(b.visibleButton[IDRETRY]);
            EXPECT_TRUE(b.visibleButton[IDCANCEL]);
            EXPECT_FALSE(b.visibleButton[IDOK]);
        }
    }
    // These settings outlast the test, so the product name is put back for the tests that follow.
    SetMessageBoxSettings(MessageBoxSettings{});

    // Retry succeeds once the folder exists.
    g_missingFolder = dir + "\\no such folder";
    g_asked = 0;
    EXPECT_TRUE(SavePrinterSession(missing.c_str(), &session, &settings, {}, CreateFolderAndRetry));
    EXPECT_EQ(g_asked, 1);
    // The file goes before its folder, and both before TearDown, which can remove the test
    // directory only when it is empty.
    DeleteFileA(missing.c_str());
    RemoveDirectoryA(g_missingFolder.c_str());
}

}  // namespace
