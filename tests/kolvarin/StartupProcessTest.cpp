// Start-up of the real program: the checks that drivers and devices exist,
// the language library, and the API servers.
#include "tests/kolvarin/KolvarinFixture.h"

namespace kolvarintest {
namespace {

// Asked when the store holds no driver. Cancel ends the program, and OK goes on to the
// installation.
const char kNoDrivers[] =
    "There are no device drivers installed to work with the emulator.\nYou must install and configure at least "
    "one device driver before you can use the emulator.\nOK to install now?";
// Asked when there is a driver but no device, and asked again for as long as that stays so.
const char kNoDevices[] =
    "You have not configured any emulation devices.\nYou must configure at least one device before you can use "
    "the emulator.\nOK to configure now.";
// Refuses OK on the driver question while another emulator's window exists.
const char kAnotherEmulator[] =
    "This action cannot be performed while another copy of the emulator is running or a session is connected. "
    "Please close all other copies of the emulator, and ensure that this emulator is not connected.";

// Adds no set-up of its own, so a test here starts with an empty store unless it fills it.
class KolvarinStartup : public KolvarinTest {};

TEST_F(KolvarinStartup, EmptyStoreAsksForDriversAndCancelEndsWithoutWindow)
{
    TestProcess& program = Start();
    EXPECT_TRUE(AnswerBox(program, kNoDrivers, IDCANCEL));
    DWORD code = 0;
    // The exit is awaited first; looking for the window earlier could miss one that was still to
    // come.
    EXPECT_TRUE(program.WaitForExit(kWaitMs, &code));
    EXPECT_EQ(FindWindowA(kMainClass, nullptr), nullptr);
}

TEST_F(KolvarinStartup, DriverWithoutDeviceAsksForDevicesAndOkOpensTheConfigurationManager)
{
    // A driver alone gets the program past the first question and on to the one about devices.
    ASSERT_NE(m_store.AddDriverWithCard("DEMO5250.CFG", "KRN5250T.DLL", 0, "Demo Host"), 0u);
    TestProcess& program = Start();
    EXPECT_TRUE(AnswerBox(program, kNoDevices, IDOK));
    HWND manager = WaitForBox(program);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(WindowText(manager), "Configure Connection Methods and Devices");
    // Closed without a device, the question comes again.
    Press(manager, IDCANCEL);
    // The manager must be gone before the next wait, or it could be taken for the box that is
    // expected.
    const DWORD start = GetTickCount();
    while (IsWindow(manager) && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(20);
    EXPECT_TRUE(AnswerBox(program, kNoDevices, IDCANCEL));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(KolvarinStartup, OkBesideAnotherEmulatorRefuses)
{
    // Another emulator's window, as the printer emulator shows it.
    WNDCLASSA wc = {};
    // The window needs no behaviour, since its class name alone marks it as an emulator.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuorvinPrinter:WClass";
    RegisterClassA(&wc);
    HWND printer = CreateWindowA(wc.lpszClassName, "printer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_NE(printer, nullptr);
    TestProcess& program = Start();
    EXPECT_TRUE(AnswerBox(program, kNoDrivers, IDOK));
    // OK leads to the refusal instead of the installation, and the program ends once that is
    // answered.
    EXPECT_TRUE(AnswerBox(program, kAnotherEmulator, IDOK));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
    // Destroyed before the class is unregistered, which would fail while the window exists.
    DestroyWindow(printer);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

// One value of the Language setting and the boxes it leads to. In firstBox, %s stands for the
// library's name as the program shows it.
struct LanguageCase {
    const char* file;         // in the program's folder, or missing
    const char* firstBox;     // empty: the program starts without a box
    bool fallsBack;           // 6170 follows
};

class KolvarinLanguage : public KolvarinTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(KolvarinLanguage, LibraryIsCheckedBeforeUse)
{
    const LanguageCase& c = GetParam();
    InstallDemo();
    const std::string bin = TestProcess::BinDirectory() + "\\";
    std::vector<std::string> extra;
    // MISSING.DLL is named in the settings but not put in the folder, which makes the case of a
    // file that is not there.
    if (std::string(c.file) != "MISSING.DLL")
        extra.push_back(bin + "kolvarin-language\\" + c.file);
    const std::string folder = ProgramFolder(extra);
    WriteSettings(std::string("Save=0\r\nSplashOFF=1\r\nLanguage=") + c.file + "\r\n");
    TestProcess& program = Start("", folder);
    const std::string path = LowerCase(folder + c.file);
    if (c.firstBox[0]) {
        std::string text = c.firstBox;
        // A library that was found is shown with its full path, a missing one with its bare name.
        // Both are in lower case.
        const std::string shownName = std::string(c.file) == "MISSING.DLL" ? LowerCase(c.file) : path;
        text.replace(text.find("%s"), 2, shownName);
        EXPECT_TRUE(AnswerBox(program, text, IDOK));
    }
    // The fallback message is a second box after the first, and it gives the name as the settings
    // spell it, for example MISSING.DLL and not missing.dll.
    if (c.fallsBack) {
        std::string text = "Unable to load language details from %s.\nEnglish language will be used.";
        text.replace(text.find("%s"), 2, c.file);
        EXPECT_TRUE(AnswerBox(program, text, IDOK));
    }
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // The library's own caption marks which resources the frame took.
    const std::string title = WindowText(main);
    const bool usesLibrary = !c.fallsBack;
    // The title carries "Language Test" just when a test library is in use. KOLVENG.DLL is
    // accepted too but has no such caption, so the mark must be absent there, as it is after a
    // fallback.
    EXPECT_EQ(title.find("Language Test") != std::string::npos, usesLibrary && std::string(c.file) != "KOLVENG.DLL")
        << title;
    CloseProgram(main);
}

// Two libraries are accepted without a box. The other three fail in different ways, by version, by
// format and by absence, and all end in English.
INSTANTIATE_TEST_SUITE_P(
    Versions, KolvarinLanguage,
    ::testing::Values(LanguageCase{"KOLVENG.DLL", "", false}, LanguageCase{"LANG4049.DLL", "", false},
                      LanguageCase{"LANG4101.DLL",
                                   "The language DLL %s is not the correct version for the emulator.", true},
                      LanguageCase{"LANGNONE.DLL", "The lenguage DLL %s is corrupt or in the wrong format.", true},
                      LanguageCase{"MISSING.DLL", "Unable to load find language file %s.", true}));

TEST_F(KolvarinStartup, ApiServerWithoutWindowsStopsTheStart)
{
    InstallDemo();
    const std::string servers = TestProcess::BinDirectory() + "\\..\\apiserver\\";
    const std::string folder = ProgramFolder({servers + "QRAPIDDE.DLL", servers + "QRAPIDLL.DLL"});
    // The program copies this process's environment when it is started, so the variable must be
    // set before Start. It can be cleared right afterwards, which keeps it from programs started
    // by later tests.
    SetEnvironmentVariableA("QRAPI_NO_WINDOWS", "1");
    TestProcess& program = Start("", folder);
    SetEnvironmentVariableA("QRAPI_NO_WINDOWS", nullptr);
    EXPECT_TRUE(AnswerBox(program, "Unable to load DDE server, XKT functionality will not work.", IDOK));
    // Unlike a bad language library, this failure is final: the program ends after the message.
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

TEST_F(KolvarinStartup, ApiServerIsToldOfConnectAndDisconnect)
{
    InstallDemo();
    const std::string servers = TestProcess::BinDirectory() + "\\..\\apiserver\\";
    const std::string folder = ProgramFolder({servers + "QRAPIDDE.DLL", servers + "QRAPIDLL.DLL"});
    const std::string apiLog = m_work + "qrapi.log";
    // The same order as above: set, start, clear. The running program keeps its own copy of the
    // log's path.
    SetEnvironmentVariableA("QRAPI_LOG", apiLog.c_str());
    const std::string session = SessionFile("Api Session.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\nShortName=K\r\n");
    Start("\"" + session + "\"", folder);
    SetEnvironmentVariableA("QRAPI_LOG", nullptr);
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    // The server is told the session's path in lower case, and the short name K from the session
    // file.
    const std::string registered = "title=" + LowerCase(session) + " short=K";
    const DWORD start = GetTickCount();
    // The log is written by another process, so it is read again until the entry appears or the
    // time is up.
    while (ReadAll(apiLog).find(registered) == std::string::npos && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_NE(ReadAll(apiLog).find("WM_USER+30"), std::string::npos) << ReadAll(apiLog);
    EXPECT_NE(ReadAll(apiLog).find(registered), std::string::npos) << ReadAll(apiLog);
    // Closing has to come before the log is read again, because it is what makes the program
    // report the disconnect.
    CloseProgram(main);
    const std::string log = ReadAll(apiLog);
    const size_t unregister = log.find("WM_USER+31");
    ASSERT_NE(unregister, std::string::npos) << log;
    // The search starts at the disconnect entry. From the beginning of the log, the title written
    // on connecting would satisfy it.
    EXPECT_NE(log.find("title=" + LowerCase(session), unregister), std::string::npos) << log;
}

}  // namespace
}  // namespace kolvarintest
