// The session document in the real program: opening, connecting through
// the session server, the SyncPulse, and the files it writes.
#include "tests/kolvarin/KolvarinFixture.h"

#include "resources/kolvarin/KolvarinIds.h"

namespace kolvarintest {
namespace {

// The question that precedes a disconnect, whether the user asks for it or opens another session
// while connected.
const char kSignOff[] =
    "Please ensure that you have signed off from the host before disconnecting this session.\nOK to disconnect?";

// Windows of the test process that stand where the other programs' windows
// would: an emulator window of each class, and a configuration dialog.
class PulseListeners {
public:
    // One WM_COPYDATA message as it arrived, with its bytes copied out.
    struct Received {
        HWND window;
        ULONG_PTR kind;
        std::string data;
    };

    PulseListeners()
    {
        // Set before the windows exist, because creating a window already sends messages to Proc.
        g_self = this;
        HINSTANCE instance = GetModuleHandleA(nullptr);
        // Both classes share one procedure, so the pulses and refreshes of either window end up in
        // the same lists.
        for (const char* name : {"QuorvinPrinter:WClass", "KolvarinTestDialog"}) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = &PulseListeners::Proc;
            wc.hInstance = instance;
            wc.lpszClassName = name;
            RegisterClassA(&wc);
        }
        // This class name is one that IsEmulatorWindowClass accepts, which makes the window a
        // receiver of pulses.
        printer = CreateWindowA("QuorvinPrinter:WClass", "printer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                instance, nullptr);
        properties = CreateWindowA("KolvarinTestDialog", "Configuration Properties", WS_POPUP, 0, 0, 1, 1,
                                   nullptr, nullptr, instance, nullptr);
    }
    // The windows go first, because a class cannot be unregistered while a window of it exists.
    // Unregistering lets the next test register the same names again.
    ~PulseListeners()
    {
        DestroyWindow(printer);
        DestroyWindow(properties);
        UnregisterClassA("QuorvinPrinter:WClass", GetModuleHandleA(nullptr));
        UnregisterClassA("KolvarinTestDialog", GetModuleHandleA(nullptr));
        g_self = nullptr;
    }

    // Waits for a total since construction, not for that many new pulses; a caller who wants a new
    // one passes the earlier size plus one. Messages sent from another process are delivered only
    // while this thread handles messages, so a plain sleep would block the sender. The unsigned
    // tick difference stays right when the counter wraps.
    bool WaitForPulses(size_t count) const
    {
        const DWORD start = GetTickCount();
        while (pulses.size() < count && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        return pulses.size() >= count;
    }

    HWND printer = nullptr;
    HWND properties = nullptr;
    // In order of arrival, so back() is the latest pulse.
    std::vector<Received> pulses;
    // Counts messages, not rounds: one refresh sent to both windows adds two, so tests ask for at
    // least one or for no change.
    int refreshes = 0;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Windows gives the same number to every process that registers this string, which lets
        // the test recognise the program's message.
        static const UINT refresh = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");
        if (g_self && message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // The sender's data is valid just while the message is being handled, so the bytes are
            // copied here. The length comes from cbData, as the bytes contain zeros.
            g_self->pulses.push_back(
                {wnd, data->dwData, std::string(static_cast<const char*>(data->lpData), data->cbData)});
            return TRUE;
        }
        if (g_self && message == refresh) {
            ++g_self->refreshes;
            return 0;
        }
        return DefWindowProcA(wnd, message, wParam, lParam);
    }

    // A window procedure receives no object pointer, so it finds the listeners through this one.
    // That allows a single PulseListeners at a time.
    static PulseListeners* g_self;
};

PulseListeners* PulseListeners::g_self = nullptr;

// Two little-endian 32-bit words, both 2. The explicit length is needed: without it the string
// would end at the first zero byte and hold one byte instead of 8.
const std::string kPulseBytes("\x02\x00\x00\x00\x02\x00\x00\x00", 8);

// Sessions need a driver and a device, so these tests begin with the demo ones, while the start-up
// tests begin with an empty store.
class KolvarinSession : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        InstallDemo();
    }

    // Starts on session a with b in the recent files; a, just opened, heads
    // the list then, so b is the second recent-file command.
    HWND StartWithRecent(const std::string& a, const std::string& b)
    {
        // Only b is written to the list. Opening a pushes it down to second place, which is what
        // kSecondRecent relies on.
        WriteSettings("Save=1\r\nSplashOFF=1\r\n[Recent File List]\r\nFile1=" + b + "\r\n");
        Start("\"" + a + "\"");
        return MainWindow();
    }
    static constexpr UINT kSecondRecent = ID_FILE_MRU_FILE1 + 1;
};

TEST_F(KolvarinSession, DemoHostConnectsPollsAndPulsesEveryEmulatorWindow)
{
    // Has to exist before the program starts, or the pulse of the first connection could be
    // missed.
    PulseListeners listeners;
    const std::string session = SessionFile("Demo.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    char className[64] = {};
    GetClassNameA(main, className, sizeof className);
    EXPECT_STREQ(className, kMainClass);

    ASSERT_TRUE(listeners.WaitForPulses(1));
    EXPECT_EQ(listeners.pulses[0].kind, 2u);
    EXPECT_EQ(listeners.pulses[0].data, kPulseBytes);
    // The program's own window got it too and refreshed the dialog.
    const DWORD start = GetTickCount();
    // The refresh follows the pulse as a separate message, so it needs a wait of its own.
    while (listeners.refreshes < 1 && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(20);
    EXPECT_GE(listeners.refreshes, 1);

    const std::string open = "GantrellOpenSession(";
    ASSERT_TRUE(WaitForCall(open));
    ASSERT_TRUE(WaitForCall("GantrellPollDriver("));
    const std::string log = CallLog();
    const size_t at = log.find(open);
    // Cuts the one log line that starts at the call. If the newline is not there yet, the huge
    // length is clamped to the end of the text.
    const std::string line = log.substr(at, log.find('\n', at) - at);
    // The path is logged in lower case, and the call must have returned 0.
    EXPECT_NE(line.find(", \"" + LowerCase(session) + "\", 0x0) -> 0x0"), std::string::npos) << line;
    // Counting starts at the open call, so a poll logged earlier would not count.
    const size_t polls = [&] {
        size_t n = 0;
        for (size_t p = log.find("GantrellPollDriver(", at); p != std::string::npos;
             p = log.find("GantrellPollDriver(", p + 1))
            ++n;
        return n;
    }();
    EXPECT_GE(polls, 1u);

    // Disconnect asks first, then pulses again.
    const size_t before = listeners.pulses.size();
    // Posted, not sent: the command opens a question box, and a sent message would hold this
    // thread until the box closed, although this thread has to answer it.
    PostMessageA(main, WM_COMMAND, ID_SESSION_DISCONNECT, 0);
    EXPECT_TRUE(AnswerBox(program, kSignOff, IDOK));
    ASSERT_TRUE(listeners.WaitForPulses(before + 1));
    EXPECT_EQ(listeners.pulses.back().data, kPulseBytes);
    EXPECT_TRUE(WaitForCall("GantrellCloseSession("));

    // A short pulse is no pulse for the frame, but the server still sees it.
    const int refreshes = listeners.refreshes;
    // Right kind but 4 bytes instead of 8, the size ReadSyncPulse turns down.
    const int32_t shortPulse = 2;
    ASSERT_TRUE(SendCopyData(main, listeners.printer, 2, &shortPulse, sizeof shortPulse));
    EXPECT_TRUE(WaitForCall("GantrellOnCopyData("));
    // Nothing signals that a refresh did not come, so the test gives one time to arrive before
    // comparing the counts.
    PumpMessagesFor(100);
    EXPECT_EQ(listeners.refreshes, refreshes);
    CloseProgram(main);
}

// A session file that cannot be opened as it stands, with the message it brings up.
struct OpenFailure {
    const char* name;
    const char* keys;
    const char* message;  // %s: the device name
    // Whether the window title still names the session once the message is answered.
    bool staysLoaded;
};

// The parameter comes from WithParamInterface because KolvarinSession already brings the test
// base; TestWithParam would add a second one.
class KolvarinOpenFailure : public KolvarinSession, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(KolvarinOpenFailure, ShowsWhyAndKeepsOrForgetsTheSession)
{
    const OpenFailure& c = GetParam();
    // The file is named after the case, so the title can be searched for that name.
    const std::string session = SessionFile(std::string(c.name) + ".qzd", c.keys);
    // Read before the start and compared after the program has closed, so a write on exit is
    // caught too.
    const std::string before = ReadAll(session);
    TestProcess& program = Start("\"" + session + "\"");
    EXPECT_TRUE(AnswerBox(program, c.message, IDOK));
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    const std::string title = WindowText(main);
    EXPECT_EQ(title.find(c.name) != std::string::npos, c.staysLoaded) << title;
    EXPECT_EQ(CallLog().find("GantrellOpenSession("), std::string::npos);
    CloseProgram(main);
    // A session that failed to open is never written, under any name.
    if (!c.staysLoaded) {
        EXPECT_EQ(ReadAll(session), before);
    }
}

// A printer device or a missing device name makes the program drop the session. An unknown device
// keeps it loaded, and its message appears even with Active=0.
INSTANTIATE_TEST_SUITE_P(
    Devices, KolvarinOpenFailure,
    ::testing::Values(
        OpenFailure{"Printer", "HostLinkName=DEMOPRT\r\nActive=1\r\n",
                    "The device named DEMOPRT in this configuration is for a printer device. You cannot connect a "
                    "printer device from the display emulator, please use the printer emulator to open this "
                    "configuration.",
                    false},
        OpenFailure{"Nameless", "Active=1\r\n",
                    "This configuration does not have a device name. A configuration must contain a valid device "
                    "name.",
                    false},
        OpenFailure{"Unknown", "HostLinkName=NOSUCH\r\nActive=0\r\n",
                    "The device named NOSUCH in this customization cannot be found.\nSelect a device name from the "
                    "device page on the properties sheet or configure a device using this name.",
                    true}));

TEST_F(KolvarinSession, FailedOpenSessionIsReportedClosedAndNotPulsed)
{
    PulseListeners listeners;
    // Has to be arranged before the start, because Active=1 connects as soon as the session opens.
    FailCall("GantrellOpenSession");
    const std::string session = SessionFile("Refused.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
    TestProcess& program = Start("\"" + session + "\"");
    EXPECT_TRUE(AnswerBox(program, "Unable to connect to device DEMODSP.", IDOK));
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // The close call is expected even though the open call failed.
    EXPECT_TRUE(WaitForCall("GantrellCloseSession("));
    PumpMessagesFor(200);
    EXPECT_TRUE(listeners.pulses.empty());
    CloseProgram(main);
}

TEST_F(KolvarinSession, CancelAtTheSignOffQuestionKeepsTheSession)
{
    // A has to be connected, as the sign-off question depends on that; B stays unconnected.
    const std::string a = SessionFile("A.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n");
    const std::string b = SessionFile("B.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    HWND main = StartWithRecent(a, b);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitForCall("GantrellOpenSession("));
    PostMessageA(main, WM_COMMAND, kSecondRecent, 0);
    EXPECT_TRUE(AnswerBox(*m_program, kSignOff, IDCANCEL));
    PumpMessagesFor(200);
    // Cancel stops the whole switch: A keeps the title and its connection is not closed.
    EXPECT_NE(WindowText(main).find("A.qzd"), std::string::npos) << WindowText(main);
    EXPECT_EQ(CallLog().find("GantrellCloseSession("), std::string::npos);
    CloseProgram(main);
}

TEST_F(KolvarinSession, OpeningBAfterALeavesAHoldingA)
{
    const std::string a = SessionFile("A.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\nShortName=A\r\n");
    // The unknown device brings up a message on opening, yet B stays loaded, so the title can show
    // when the switch is done.
    const std::string b = SessionFile("B.qzd", "HostLinkName=NOSUCH\r\nActive=0\r\nShortName=B\r\n");
    HWND main = StartWithRecent(a, b);
    ASSERT_NE(main, nullptr);
    PostMessageA(main, WM_COMMAND, kSecondRecent, 0);
    EXPECT_TRUE(AnswerBox(*m_program,
                          "The device named NOSUCH in this customization cannot be found.\nSelect a device name "
                          "from the device page on the properties sheet or configure a device using this name.",
                          IDOK));
    const DWORD start = GetTickCount();
    while (WindowText(main).find("B.qzd") == std::string::npos && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_NE(WindowText(main).find("B.qzd"), std::string::npos);
    // Checked once after the switch and again after closing, as either step could write B's values
    // into A's file. The differing short names and devices would show it.
    EXPECT_EQ(Profile(a, "Session", "HostLinkName"), "DEMODSP");
    EXPECT_EQ(Profile(a, "Session", "ShortName"), "A");
    CloseProgram(main);
    EXPECT_EQ(Profile(a, "Session", "ShortName"), "A");
    EXPECT_EQ(Profile(b, "Session", "ShortName"), "B");
    EXPECT_EQ(Profile(b, "Session", "HostLinkName"), "NOSUCH");
}

class KolvarinLastFile : public KolvarinSession, public ::testing::WithParamInterface<bool> {};

TEST_P(KolvarinLastFile, ReopensAndConnectsOnlyWhenNoOtherEmulatorRuns)
{
    const bool another = GetParam();
    // Declared outside the branch, so that the other window lives until the test ends.
    std::unique_ptr<OtherEmulatorWindow> other;
    if (another) {
        other = std::make_unique<OtherEmulatorWindow>(kMainClass);
        ASSERT_TRUE(other->Exists());
    }
    // With Active=0 the file itself does not ask to connect; a connection here comes from
    // ConnectLast=1.
    const std::string last = SessionFile("Last.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    WriteSettings("Save=0\r\nSplashOFF=1\r\nOpenLast=1\r\nConnectLast=1\r\nLastFile=" + last + "\r\n");
    Start();
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // The title names the last file exactly when no other emulator window exists.
    EXPECT_EQ(WindowText(main).find("Last.qzd") != std::string::npos, !another) << WindowText(main);
    if (!another) {
        EXPECT_TRUE(WaitForCall("GantrellOpenSession("));
    } else {
        EXPECT_EQ(CallLog().find("GantrellOpenSession("), std::string::npos);
    }
    CloseProgram(main);
}

INSTANTIATE_TEST_SUITE_P(OtherEmulator, KolvarinLastFile, ::testing::Bool());

}  // namespace
}  // namespace kolvarintest
