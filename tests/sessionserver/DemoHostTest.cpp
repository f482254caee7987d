// The demo host as a display emulator and a printer emulator meet it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KscnPages.h"
#include "platform/gantrell/Gantrell.h"
#include "platform/gantrell/GantrellRecords.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// A scan-code table the display emulator sends with, from our resources.
std::vector<uint8_t> Kscn(const char* name = "KSCN_USA")
{
    HRSRC found = FindResourceA(nullptr, name, "KSCN");
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const uint8_t* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (!data || SizeofResource(nullptr, found) != 1974)
        return {};
    return std::vector<uint8_t>(data, data + 1974);
}

// Cells of a host screen: row and column from 1.
int Cell(int row, int col, int columns = 80)
{
    return (row - 1) * columns + (col - 1);
}

class DemoHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        kscn_ = Kscn();
        ASSERT_EQ(kscn_.size(), 1974u);
        driver_ = store_.AddDriverWithCard("TWIN.CFG", "TWINDEV.DLL", 0, "Demo Adapter");
        display_ = store_.AddDevice(driver_, 0, "DEMODSP", 0);
        printer_ = store_.AddDevice(driver_, 0, "DEMOPRT", 1, 0x23);
        ASSERT_NE(display_, 0u);
        ASSERT_NE(printer_, 0u);
    }

    void TearDown() override
    {
        GantrellCloseSession(display_);
        GantrellCloseSession(printer_);
    }

    // Sends the scan codes of one KSCN row, retrying refused codes a while.
    void SendRow(int row)
    {
        for (int i = 1; i <= 5 && kscn_[row * 6 + i]; ++i) {
            int tries = 0;
            while (GantrellSendScanCode(display_, kscn_[row * 6 + i]) != 0) {
                ASSERT_LT(++tries, 200) << "scan code refused, row " << row;
                Sleep(10);
            }
        }
    }

    void Type(const std::string& text)
    {
        for (unsigned char c : text)
            SendRow(c);
    }

    std::vector<uint8_t> Screen(int cells = 1920)
    {
        std::vector<uint8_t> screen(static_cast<size_t>(cells), 0xEE);
        EXPECT_EQ(GantrellReadScreen(display_, 0, static_cast<uint32_t>(cells), screen.data()), 0);
        return screen;
    }

    // Polls the status as the display's tick does until the screen format
    // matches and input is no longer inhibited; FALSE after five seconds.
    bool WaitForScreen(uint8_t format, SessionStatus& status)
    {
        for (int i = 0; i < 250; ++i) {
            std::memset(&status, 0, sizeof status);
            GantrellPollDriver(driver_);
            if (GantrellGetStatus(display_, &status) == 0 && !(status.Indicators & 0x02) &&
                status.ScreenFormat == format && status.UpdateKind == 1)
                return true;
            Sleep(20);
        }
        return false;
    }

    GantrellTestStore store_;
    std::vector<uint8_t> kscn_;
    GantrellDriver driver_ = 0;
    GantrellDevice display_ = 0;
    GantrellDevice printer_ = 0;
};

}  // namespace

TEST_F(DemoHost, SignOnThenMainMenuThenWideList)
{
    ASSERT_EQ(GantrellOpenSession(display_, "C:\\demo.qzd", 0), 0);
    SessionStatus status;
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.SystemAvailable, 1);
    EXPECT_EQ(status.ScreenFormat, 0);          // 24 x 80
    EXPECT_EQ(status.UpdateKind, 1);            // read the whole screen first
    EXPECT_EQ(status.CursorOffset, Cell(6, 53));

    std::vector<uint8_t> screen = Screen();
    // "Sign On" in white (attribute 0x22), in EBCDIC code page 037.
    const uint8_t signOn[] = {0x22, 0xE2, 0x89, 0x87, 0x95, 0x40, 0xD6, 0x95, 0x20};
    EXPECT_EQ(std::memcmp(&screen[Cell(1, 35)], signOn, sizeof signOn), 0);
    EXPECT_EQ(screen[Cell(6, 52)], 0x24);       // user: green underlined input field
    EXPECT_EQ(screen[Cell(7, 52)], 0x27);       // password: non-display input field
    EXPECT_EQ(screen[Cell(6, 53)], 0x00);       // empty fields hold nulls

    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.UpdateKind, 0);            // nothing new since

    Type("qsecofr");
    // Each key is echoed; one poll hands over the changed cells.
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    ASSERT_EQ(status.UpdateKind, 2);
    EXPECT_EQ(status.UpdateOffset, Cell(6, 53));
    ASSERT_EQ(status.UpdateLength, 7);
    const uint8_t user[] = {0x98, 0xA2, 0x85, 0x83, 0x96, 0x86, 0x99};   // "qsecofr"
    EXPECT_EQ(std::memcmp(status.UpdateData, user, sizeof user), 0);
    EXPECT_EQ(status.CursorOffset, Cell(6, 60));
    screen = Screen();
    EXPECT_EQ(std::memcmp(&screen[Cell(6, 53)], user, sizeof user), 0);

    // Tab to the password; the host keeps what is typed in a non-display field.
    SendRow(0x1128 - 0x1000);
    Type("Se[");
    screen = Screen();
    const uint8_t password[] = {0xE2, 0x85, 0xBA};
    EXPECT_EQ(std::memcmp(&screen[Cell(7, 53)], password, sizeof password), 0);

    SendRow(0x1127 - 0x1000);                    // Enter
    EXPECT_NE(GantrellSendScanCode(display_, 0x11), 0);   // keys wait meanwhile
    uint8_t indicators = 0;
    ASSERT_EQ(GantrellGetIndicators(display_, &indicators), 0);
    EXPECT_EQ(indicators & 0x02, 0x02);          // input inhibited, seen by the display

    ASSERT_TRUE(WaitForScreen(0, status));
    screen = Screen();
    const uint8_t main[] = {0x22, 0xD4, 0xC1, 0xC9, 0xD5};   // "MAIN"
    EXPECT_EQ(std::memcmp(&screen[Cell(1, 1)], main, sizeof main), 0);
    EXPECT_EQ(status.CursorOffset, Cell(20, 7));
    // The function-key line: blue, "F3=Exit".
    const uint8_t f3[] = {0x3A, 0xC6, 0xF3, 0x7E, 0xC5, 0xA7, 0x89, 0xA3};
    EXPECT_EQ(std::memcmp(&screen[Cell(22, 1)], f3, sizeof f3), 0);

    Type("1");
    SendRow(0x1127 - 0x1000);
    ASSERT_TRUE(WaitForScreen(0x08, status));   // 27 x 132
    screen = Screen(27 * 132);
    EXPECT_EQ(screen[Cell(7, 1, 132)], 0x30);    // option field with column separators
    EXPECT_EQ(status.CursorOffset, Cell(7, 2, 132));

    SendRow(0x110D - 0x1000);                   // F3 = Exit
    ASSERT_TRUE(WaitForScreen(0, status));
    screen = Screen();
    EXPECT_EQ(std::memcmp(&screen[Cell(1, 1)], main, sizeof main), 0);
}

TEST_F(DemoHost, CursorKeysAndFieldEditing)
{
    ASSERT_EQ(GantrellOpenSession(display_, "demo.qzd", 0), 0);
    SessionStatus status;
    GantrellGetStatus(display_, &status);
    Type("abcd");
    for (int i = 0; i < 3; ++i)
        SendRow(0x1124 - 0x1000);                // Left three times: on 'b'
    SendRow(0x1139 - 0x1000);                    // Delete
    SendRow(0x112E - 0x1000);                    // Insert Mode
    Type("x");
    uint8_t indicators = 0;
    GantrellGetIndicators(display_, &indicators);
    EXPECT_EQ(indicators & 0x08, 0x08);
    std::vector<uint8_t> screen = Screen();
    const uint8_t field[] = {0x81, 0xA7, 0x83, 0x84, 0x00};   // "axcd"
    EXPECT_EQ(std::memcmp(&screen[Cell(6, 53)], field, sizeof field), 0);

    // Shift make, fast right, shift break, right: four columns on.
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    uint16_t before = status.CursorOffset;
    for (int row : {0x1144, 0x1148, 0x1143, 0x1148})
        SendRow(row - 0x1000);
    SendRow(0x1145 - 0x1000);                    // down
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.CursorOffset, before + 4 + 80);

    SendRow(0x1138 - 0x1000);                    // Erase All Input
    screen = Screen();
    EXPECT_EQ(screen[Cell(6, 53)], 0x00);
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.CursorOffset, Cell(6, 53));

    // Typing where there is no input field sounds the alarm once.
    SendRow(0x1143 - 0x1000);                    // shift break: the bare code is up, not Roll Up
    SendRow(0x1146 - 0x1000);                    // up, onto an empty row
    Type("z");
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.Alarm, 1);
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.Alarm, 0);
}

TEST_F(DemoHost, PrinterDeliversTheDemoJobInBlocksOnceStarted)
{
    ASSERT_EQ(GantrellOpenSession(printer_, "C:\\demo.qzp", 0), 0);
    SessionStatus status;
    ASSERT_EQ(GantrellGetStatus(printer_, &status), 0);
    EXPECT_EQ(status.SystemAvailable, 1);
    EXPECT_EQ(status.ResetCode, 0);

    uint8_t block[kPrintDataBlockMax + 16];
    uint16_t length = 99;
    ASSERT_EQ(GantrellReadPrintData(printer_, block, &length), 0);
    EXPECT_EQ(length, 0);                        // stopped: nothing yet

    ASSERT_EQ(GantrellSetPrinterState(printer_, 2, 0, 1, 0, 0, 0, 2), 0);
    std::vector<uint8_t> job;
    int blocks = 0;
    for (;;) {
        std::memset(block, 0xEE, sizeof block);
        ASSERT_EQ(GantrellReadPrintData(printer_, block, &length), 0);
        if (length == 0)
            break;
        ASSERT_LE(length, kPrintDataBlockMax);
        EXPECT_EQ(block[kPrintDataBlockMax], 0xEE);   // nothing written past a block
        job.insert(job.end(), block, block + length);
        ASSERT_LT(++blocks, 100);
    }
    EXPECT_GT(blocks, 1);
    ASSERT_GT(job.size(), 8u);
    // The demo job starts with its heading text and ends with a form feed.
    const uint8_t heading[] = {0xD8, 0xE4, 0xD6, 0xD9, 0xE5, 0xC9, 0xD5};   // "QUORVIN"
    EXPECT_EQ(std::memcmp(job.data(), heading, sizeof heading), 0);
    EXPECT_EQ(job.back(), 0x0C);
    EXPECT_NE(GantrellSendScanCode(printer_, 0x11), 0);   // a printer takes no keys
}

namespace {

// What a started printer reads, block by block: each read's bytes as text
// (host letters back to ANSI), "-" for an empty read.
class PrinterJobs : public DemoHost {
protected:
    void Open(const std::string& jobs)
    {
        store_.UseOwnDemoHost();
        store_.WriteFile("demo\\jobs\\a.job", jobs);
        ASSERT_EQ(GantrellOpenSession(printer_, "jobs.qzp", 0), 0);
        State(2, 0, 1);
    }

    void State(uint8_t statusByte, uint8_t cancelCode, uint8_t started)
    {
        ASSERT_EQ(GantrellSetPrinterState(printer_, statusByte, cancelCode, started, 0, 0, 0, 2), 0);
    }

    std::string Reads(int n)
    {
        std::string seen;
        for (int i = 0; i < n; ++i) {
            uint8_t block[kPrintDataBlockMax];
            uint16_t length = 0;
            EXPECT_EQ(GantrellReadPrintData(printer_, block, &length), 0);
            std::string text;
            for (uint16_t b = 0; b < length; ++b)
                text += block[b] >= 0xC1 && block[b] <= 0xC9 ? static_cast<char>('A' + block[b] - 0xC1) : '?';
            seen += (i ? " " : "") + (length ? text : std::string("-"));
        }
        return seen;
    }
};

}  // namespace

TEST_F(PrinterJobs, PausesAndBlockSizesGiveTheReadsTheyName)
{
    Open("block 2\ntext \"ABCDE\"\npause 3\ntext \"FG\"\nend\ntext \"HI\"\n");
    EXPECT_EQ(Reads(9), "AB CD E - - - FG HI -");
}

TEST_F(PrinterJobs, WaitHoldsTheNextJobBack)
{
    Open("text \"AB\"\nend\nwait 300\ntext \"CD\"\n");
    EXPECT_EQ(Reads(2), "AB -");
    DWORD start = GetTickCount();
    std::string next = "-";
    while (next == "-" && GetTickCount() - start < 5000)
        next = Reads(1);
    EXPECT_EQ(next, "CD");
    EXPECT_GE(GetTickCount() - start, 300u);
}

// The emulator keeps cancel code 8 once the user has cancelled; only the
// status byte's bit 1 asks the host to drop a job.
TEST_F(PrinterJobs, StopAndStartAfterACancelLeaveTheNextJobWhole)
{
    Open("block 2\ntext \"ABCD\"\nend\ntext \"EFGH\"\nend\ntext \"I\"\n");
    EXPECT_EQ(Reads(1), "AB");
    State(0x01, 8, 1);                           // Cancel Job: the rest of the first job goes
    EXPECT_EQ(Reads(1), "EF");
    State(2, 8, 0);                              // stop
    EXPECT_EQ(Reads(1), "-");
    State(2, 8, 1);                              // start again
    EXPECT_EQ(Reads(3), "GH I -");
}

TEST_F(PrinterJobs, HostResetShowsUntilTheEmulatorAnswersIt)
{
    Open("text \"AB\"\n");
    std::string hooks = store_.Dir() + "hooks.ini";
    store_.WriteFile("hooks.ini", "[Hooks]\r\nResetCode=0x40\r\n");
    SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", hooks.c_str());
    SessionStatus status;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(GantrellGetStatus(printer_, &status), 0);
        EXPECT_EQ(status.ResetCode, 0x40);
    }
    State(0x02, 0, 1);                           // answered by a restart
    ASSERT_EQ(GantrellGetStatus(printer_, &status), 0);
    EXPECT_EQ(status.ResetCode, 0);
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.ResetCode, 0);              // a display has no printer reset
    EXPECT_EQ(Reads(1), "AB");
}

namespace {

// KSCN rows of the host keys used below.
constexpr int kEnter = 0x127, kErrorReset = 0x129, kSystemRequest = 0x12B, kAttention = 0x137, kUp = 0x146;

class DemoScreens : public DemoHost {
protected:
    void Open(const char* start)
    {
        store_.UseOwnDemoHost(start);
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", nullptr);   // the shipped screens, from another start
        ASSERT_EQ(GantrellOpenSession(display_, "screens.qzd", 0), 0);
        SessionStatus status;
        ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    }

    // Polls as the display's tick does until input is no longer inhibited;
    // the status of that poll.
    SessionStatus WaitForInput()
    {
        SessionStatus status = {};
        for (int i = 0; i < 250; ++i) {
            GantrellPollDriver(driver_);
            if (GantrellGetStatus(display_, &status) == 0 && !(status.Indicators & 0x02))
                break;
            Sleep(20);
        }
        return status;
    }

    uint8_t Indicators()
    {
        uint8_t indicators = 0xEE;
        EXPECT_EQ(GantrellGetIndicators(display_, &indicators), 0);
        return indicators;
    }

    bool Taken(int row)
    {
        for (int i = 1; i <= 5 && kscn_[row * 6 + i]; ++i)
            if (GantrellSendScanCode(display_, kscn_[row * 6 + i]) != 0)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(DemoScreens, WideScreenWithTheExtraRowAndKeysBetweenFormats)
{
    Open("joblog");
    SessionStatus status;
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.ScreenFormat, 0x09);        // 27 x 132 and one row more
    std::vector<uint8_t> screen = Screen(28 * 132);
    const uint8_t last[] = {0x28, 0xE3, 0x88, 0x85};   // red "The" on row 28
    EXPECT_EQ(std::memcmp(&screen[Cell(28, 1, 132)], last, sizeof last), 0);

    SendRow(kEnter);
    ASSERT_TRUE(WaitForScreen(0x01, status));    // 25 x 80
    screen = Screen(25 * 80);
    EXPECT_EQ(screen[Cell(25, 1)], 0x28);
    SendRow(kEnter);
    ASSERT_TRUE(WaitForScreen(0x09, status));
    SendRow(0x10D);                              // F3: the main menu, 24 x 80
    ASSERT_TRUE(WaitForScreen(0x00, status));
}

TEST_F(DemoScreens, UnknownOptionRewritesOneAttributeByteAsAPartialUpdate)
{
    Open("mainmenu");
    Type("7");
    SessionStatus status;
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);   // the echo
    SendRow(kEnter);
    status = WaitForInput();
    ASSERT_EQ(status.UpdateKind, 2);
    EXPECT_EQ(status.UpdateOffset, Cell(20, 6));
    ASSERT_EQ(status.UpdateLength, 1);
    EXPECT_EQ(status.UpdateData[0], 0x25);       // the command line in reverse image
    EXPECT_EQ(Screen()[Cell(20, 6)], 0x25);
}

TEST_F(DemoScreens, MessageWaitingByScreenAndByHook)
{
    Open("mainmenu");
    EXPECT_EQ(Indicators(), 0x80);               // the main menu says a message waits
    Type("2");
    SendRow(kEnter);
    SessionStatus status;
    ASSERT_TRUE(WaitForScreen(0x01, status));    // the messages, read
    EXPECT_EQ(status.Indicators, 0x00);
    EXPECT_EQ(Indicators(), 0x00);

    std::string hooks = store_.Dir() + "hooks.ini";
    store_.WriteFile("hooks.ini", "[Hooks]\r\nIndicators=0x84\r\n");
    SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", hooks.c_str());
    EXPECT_EQ(Indicators(), 0x84);
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.Indicators, 0x84);
    store_.WriteFile("hooks.ini", "[Hooks]\r\n");
    EXPECT_EQ(Indicators(), 0x00);
}

// While input is inhibited the host takes Error Reset, System Request and
// Attention, and nothing else but shift and command states.
TEST_F(DemoScreens, KeysTakenWhileInputIsInhibited)
{
    Open("signon");
    SendRow(kEnter);                             // with the host: input inhibited
    EXPECT_EQ(Indicators() & 0x02, 0x02);
    EXPECT_FALSE(Taken('a'));
    EXPECT_TRUE(Taken(kErrorReset));
    EXPECT_TRUE(Taken(kAttention));

    // System Request: a request line on the last row that takes keys meanwhile.
    EXPECT_TRUE(Taken(kSystemRequest));
    std::vector<uint8_t> screen = Screen();
    EXPECT_EQ(screen[Cell(24, 1)], 0x24);
    EXPECT_EQ(screen[Cell(24, 80)], 0x20);
    SessionStatus status;
    ASSERT_EQ(GantrellGetStatus(display_, &status), 0);
    EXPECT_EQ(status.CursorOffset, Cell(24, 2));
    EXPECT_TRUE(Taken('x'));
    EXPECT_EQ(Screen()[Cell(24, 2)], 0xA7);
    EXPECT_TRUE(Taken(kErrorReset));             // the line goes, the row comes back
    screen = Screen();
    EXPECT_EQ(screen[Cell(24, 39)], 0x22);
    status = WaitForInput();
    EXPECT_EQ(status.Indicators & 0x02, 0);

    // Typing outside a field is an operator error: only Error Reset frees it.
    SendRow(0x143);                              // shift break
    SendRow(kUp);
    EXPECT_TRUE(Taken('z'));
    EXPECT_EQ(Indicators() & 0x02, 0x02);
    EXPECT_FALSE(Taken('z'));
    EXPECT_TRUE(Taken(kErrorReset));
    EXPECT_EQ(Indicators() & 0x02, 0);
}

// The device's character set picks the code page the host stores its screens
// in and echoes typed characters with.
TEST_F(DemoScreens, NationalCharactersInTheDevicesCodePage)
{
    store_.UseOwnDemoHost("national");
    store_.WriteFile("demo\\screens\\national.scr",
                     "screen 24 80\ntext 1 1 20 \"\xC4\xD6\xDC\xE4\xF6\xFC\xDF[\xA7\"\nfield 3 2 5 24 f\n");
    struct Case { uint8_t charSet; const char* kscn; std::vector<uint8_t> row; uint8_t at; };
    const Case cases[] = {
        // German: A-, O-, U-umlaut, a-, o-, u-umlaut, sharp s, '[', section sign.
        // Typed '@' on the device's keyboard: 0xB5 in the German page, 0x7C in the US one.
        {8, "KSCN_GER", {0x20, 0x4A, 0xE0, 0x5A, 0xC0, 0x6A, 0xD0, 0xA1, 0x63, 0x7C}, 0xB5},
        {1, "KSCN_USA", {0x20, 0x63, 0xEC, 0xFC, 0x43, 0xCC, 0xDC, 0x59, 0xBA, 0xB5}, 0x7C},
    };
    for (const Case& c : cases) {
        DeviceRecord record;
        ASSERT_EQ(GantrellGetDeviceRecord(display_, &record), 0);
        record.EmulatorCharSet = c.charSet;
        ASSERT_EQ(GantrellSetDeviceRecord(display_, &record), 0);
        ASSERT_EQ(GantrellOpenSession(display_, "national.qzd", 0), 0);
        std::vector<uint8_t> screen = Screen();
        EXPECT_EQ(std::vector<uint8_t>(screen.begin(), screen.begin() + 10), c.row) << int(c.charSet);
        kscn_ = Kscn(c.kscn);
        ASSERT_EQ(kscn_.size(), 1974u) << c.kscn;
        Type("@");
        EXPECT_EQ(Screen()[Cell(3, 2)], c.at) << int(c.charSet);
        ASSERT_EQ(GantrellCloseSession(display_), 0);
    }
}

// Every character of each keyboard table's display page, typed with that
// table on a device the host gives that table and page, lands in the field
// as its host byte: on its key or with Hex.
TEST_F(DemoScreens, EveryTableTypesEveryCharacterOfItsPage)
{
    store_.UseOwnDemoHost("national");
    store_.WriteFile("demo\\screens\\national.scr", "screen 24 80\nfield 3 2 1 24 f\n");
    struct Case { const char* kscn; uint8_t charSet; bool kscn3; };
    const Case cases[] = {
        {"KSCN_USA", 1, false},          {"KSCN_DAN", 2, false},        {"KSCN_DUT", 3, false},
        {"KSCN_ENG", 4, false},          {"KSCN_ENG3", 4, true},        {"KSCN_FCF", 5, false},
        {"KSCN_FIN", 6, false},          {"KSCN_FRN", 7, false},        {"KSCN_FRN3", 7, true},
        {"KSCN_FRN_BELGIAN", 14, false}, {"KSCN_FRN_SWISS", 15, false}, {"KSCN_GER", 8, false},
        {"KSCN_GER_SWISS", 16, false},   {"KSCN_ITN", 9, false},        {"KSCN_MN_FRN", 135, false},
        {"KSCN_MN_FRN3", 135, true},     {"KSCN_MN_GER", 136, false},   {"KSCN_MN_ITN", 137, false},
        {"KSCN_MN_SPA", 140, false},     {"KSCN_MN_SPA3", 140, true},   {"KSCN_MN_USA", 129, false},
        {"KSCN_NOR", 10, false},         {"KSCN_POR", 11, false},       {"KSCN_SPA", 12, false},
        {"KSCN_SPA3", 12, true},         {"KSCN_SWE", 13, false},
    };
    ASSERT_EQ(sizeof cases / sizeof cases[0], sizeof kKscnPages / sizeof kKscnPages[0]);
    for (const Case& c : cases) {
        const char* dsxl = nullptr;
        for (const KscnPage& page : kKscnPages)
            if (std::strcmp(page.Kscn, c.kscn) == 0)
                dsxl = page.Dsxl;
        ASSERT_NE(dsxl, nullptr) << c.kscn;
        HRSRC found = FindResourceA(nullptr, dsxl, "DSXL");
        ASSERT_NE(found, nullptr) << dsxl;
        const uint8_t* toAnsi = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));

        DeviceRecord record;
        ASSERT_EQ(GantrellGetDeviceRecord(display_, &record), 0);
        record.EmulatorCharSet = c.charSet;
        record.ModelId = c.kscn3 ? 0x50 : 0x00;   // "3197-C" takes the 3-variant table
        ASSERT_EQ(GantrellSetDeviceRecord(display_, &record), 0);
        ASSERT_EQ(GantrellOpenSession(display_, "national.qzd", 0), 0);
        kscn_ = Kscn(c.kscn);
        ASSERT_EQ(kscn_.size(), 1974u) << c.kscn;

        bool seen[256] = {};
        int typed = 0;
        for (int host = 0x41; host <= 0xFF; ++host) {
            uint8_t ch = toAnsi[host];
            if (ch <= 0x20 || ch == 0x7F || seen[ch])
                continue;   // blanks and controls; a character shown twice is its first byte
            seen[ch] = true;
            SendRow(ch);
            ASSERT_EQ(Screen()[Cell(3, 2)], host) << c.kscn << ": character 0x" << std::hex << int(ch);
            ++typed;
        }
        EXPECT_GT(typed, 180) << c.kscn;
        if (std::strcmp(c.kscn, "KSCN_GER") == 0) {
            SendRow(0xE4);   // 'ä', on its own key
            EXPECT_EQ(Screen()[Cell(3, 2)], 0xC0);
        }
        ASSERT_EQ(GantrellCloseSession(display_), 0);
    }
}
