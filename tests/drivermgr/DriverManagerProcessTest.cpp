// The driver manager in the real program, opened by the start-up with an
// empty store: a driver installed from the demo disk and removed again.
#include "tests/kolvarin/KolvarinFixture.h"

#include <winsvc.h>

#include <algorithm>

#include "resources/kolvarin/ConfigPagesIds.h"
#include "resources/kolvarin/DriverManagerIds.h"
#include "tests/support/TraceSink.h"

namespace kolvarintest {
namespace {

// The start-up shows this whenever it finds no driver: at the beginning of each test here, and
// again when the manager is closed with the store still empty.
const char kNoDrivers[] =
    "There are no device drivers installed to work with the emulator.\nYou must install and configure at least "
    "one device driver before you can use the emulator.\nOK to install now?";
const char kManager[] = "New Connection Method";

std::string DemoDisk()
{
    // Replaces the last component of the bin path: C:\out\bin leads to C:\out\driverdisk\.
    // BinDirectory() has to come without a trailing separator for this.
    const std::string bin = TestProcess::BinDirectory();
    return bin.substr(0, bin.find_last_of("\\/") + 1) + "driverdisk\\";
}

// A visible window of the program with that caption.
HWND WaitForCaption(const TestProcess& process, const std::string& caption, DWORD ms = kWaitMs)
{
    // The loop looks at least once even with a time-out of 0, and fetches the window list anew on
    // each turn, because the dialogs come and go. The unsigned difference of tick counts stays
    // right when the counter wraps.
    const DWORD start = GetTickCount();
    do {
        for (HWND window : process.TopLevelWindows())
            if (IsWindowVisible(window) && WindowText(window) == caption)
                return window;
        // Waiting by pumping messages lets windows that belong to this thread go on answering
        // while the program is being watched.
        PumpMessagesFor(30);
    } while (GetTickCount() - start < ms);
    return nullptr;
}

// List texts cross the process boundary as Unicode.
std::vector<std::string> ListLines(HWND list)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendWithTimeout(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXT is given no buffer size, so a line has to stay below 256 characters. The
        // buffer starts zeroed: when the send times out, the line is recorded as empty and the
        // count still agrees with the list box.
        wchar_t wide[256] = {};
        DWORD_PTR result = 0;
        SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG, kWaitMs, &result);
        char text[256] = {};
        WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        lines.push_back(text);
    }
    return lines;
}

// Waits until the list shows the lines.
bool WaitForLines(HWND list, const std::vector<std::string>& lines)
{
    // The whole list is compared, order and number of lines included. Waiting for {} therefore
    // means waiting until the last line has gone, and returns at once on a list that is already
    // empty.
    const DWORD start = GetTickCount();
    while (ListLines(list) != lines) {
        if (GetTickCount() - start > kWaitMs)
            return false;
        PumpMessagesFor(30);
    }
    return true;
}

// Does what a click on the line does, in two messages: LB_SETCURSEL moves the selection but sends
// no notification, so the dialog would not update its buttons without the LBN_SELCHANGE sent by
// hand. A text that is not listed leaves the index at -1, which clears the selection; passing ""
// uses this to press OK with nothing chosen.
void Select(HWND dialog, int listId, const std::string& line)
{
    HWND list = GetDlgItem(dialog, listId);
    const std::vector<std::string> lines = ListLines(list);
    int index = -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            index = static_cast<int>(i);
    SendWithTimeout(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendWithTimeout(dialog, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

// Waits for a message box (captioned with the product, unlike the
// program's dialogs), checks its text and presses the button.
::testing::AssertionResult AnswerProductBox(const TestProcess& process, const std::string& text, int button)
{
    HWND box = WaitForCaption(process, kProduct);
    if (!box)
        return ::testing::AssertionFailure() << "no message box; expected \"" << text << "\"";
    // The text is read before the button is pressed, since the box is gone afterwards. A wrong
    // text is reported only after the press, so the program is not left waiting in a modal box.
    const std::string shown = MessageBoxText(box);
    Press(box, button);
    // Boxes often follow each other under the same caption. Returning before this one has closed
    // would let the next call find it again and take its text for the next box's.
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(20);
    if (shown != text)
        return ::testing::AssertionFailure() << "box says \"" << shown << "\", expected \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

bool Enabled(HWND dialog, int id)
{
    // A control that does not exist counts as disabled, because IsWindowEnabled fails on a null
    // handle. An expectation of false alone does not prove that the button is there.
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

std::string TestDisk()
{
    const std::string bin = TestProcess::BinDirectory();
    return bin.substr(0, bin.find_last_of("\\/") + 1) + "testdriverdisk\\";
}

// Matches the whole line exactly, but lets other drivers stand beside it, unlike WaitForLines. The
// tests that install several drivers one after another need this.
bool IsListed(HWND list, const std::string& line)
{
    const std::vector<std::string> lines = ListLines(list);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Waits until the line is listed, or is gone.
bool WaitForListed(HWND list, const std::string& line, bool listed = true)
{
    // With listed set to false the loop runs until the line has disappeared. The program changes
    // its list on its own time after a button is pressed, so a single look could come too early.
    const DWORD start = GetTickCount();
    while (IsListed(list, line) != listed) {
        if (GetTickCount() - start > kWaitMs)
            return false;
        PumpMessagesFor(30);
    }
    return true;
}

// The session sheet: a dialog with a tab control.
HWND WaitForSheet(const TestProcess& program, HWND unlike = nullptr)
{
    // The caller passes the sheet it has just closed as unlike. That window may still be visible
    // on the first turns and would otherwise be returned as the new one.
    for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs; PumpMessagesFor(30))
        for (HWND window : program.TopLevelWindows())
            if (window != unlike && IsWindowVisible(window) && GetDlgItem(window, 0x3020))
                return window;
    return nullptr;
}

int CheckedChoice(HWND dialog)
{
    // Returns the id of the first checked button in this order, or 0 when none is checked.
    for (int id : {IDC_SECURITY_ADMINISTRATORS, IDC_SECURITY_GROUP, IDC_SECURITY_EVERYONE})
        if (SendWithTimeout(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED)
            return id;
    return 0;
}

// Shown for installing and for removing alike while an OtherEmulatorWindow exists.
const char kAnotherEmulator[] =
    "This action cannot be performed while another copy of the emulator is running or a session is connected. "
    "Please close all other copies of the emulator, and ensure that this emulator is not connected.";
// The tests answer this with Cancel, as OK would agree to the restart.
const char kRestart[] =
    "To complete this operation you must restart Windows.\nPlease ensure that you remove any floppy disks from drive "
    "A,\nDo you want to restart windows now?";
const char kSecurityCaption[] = "Device Driver Service Security";
// Not the text of a box but a line of the program's trace, counted through ProgramTraceSink.
const char kSecurityUpdated[] = "Security object updated OK";
const char kWrongSystem[] = "This device driver cannot be used with the operating system that you are currently running.";

// Drives the manager from outside, as a user would, by pressing buttons and waiting for the
// windows that follow. The helpers give back a null handle, false or a failed assertion when an
// expected window does not come, and it is left to the test to stop there. The manager stays open
// between the steps, so its handle and that of its list can be reused.
class DriverManagerProcess : public KolvarinTest {
protected:
    // The start-up with the empty store asks 6200; OK opens the manager.
    HWND OpenManager(TestProcess& program)
    {
        // Without the question there will be no manager either, so the second wait is spared.
        if (!AnswerBox(program, kNoDrivers, IDOK))
            return nullptr;
        return WaitForCaption(program, kManager);
    }

    // Add Driver with the driver list file up to the install dialog, with
    // the driver selected; `offered` receives the path the disk dialog
    // offered.
    HWND ChooseDriver(TestProcess& program, HWND manager, const std::string& list, const std::string& driver,
                      std::string* offered = nullptr)
    {
        Press(manager, IDC_ADD_DRIVER);
        HWND disk = WaitForCaption(program, "Find Device Driver Disk");
        if (!disk)
            return nullptr;
        // Read before the path is overwritten below, since the offered text is lost after
        // WM_SETTEXT.
        if (offered)
            *offered = WindowText(GetDlgItem(disk, IDC_DRIVER_DISK_PATH));
        SendWithTimeout(GetDlgItem(disk, IDC_DRIVER_DISK_PATH), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(list.c_str()));
        Press(disk, IDOK);
        HWND install = WaitForCaption(program, "Install Driver");
        // A driver name that matches no line leaves the dialog without a selection, and the dialog
        // is returned all the same.
        if (install)
            Select(install, IDC_DRIVER_LIST, driver);
        return install;
    }

    // The install dialog's OK for the driver.
    bool Install(TestProcess& program, HWND manager, const std::string& list, const std::string& driver)
    {
        // True says only that the dialog came up and OK was pressed. How the installation ended
        // has to be read from the boxes, the sheets or the list that follow.
        HWND install = ChooseDriver(program, manager, list, driver);
        if (install)
            Press(install, IDOK);
        return install != nullptr;
    }

    // Remove Driver on the line: asked with the configuration path, OK.
    ::testing::AssertionResult AskRemove(TestProcess& program, HWND manager, const std::string& line,
                                         const char* configFile)
    {
        // OK is pressed on the question, but the removal itself runs afterwards in the program.
        // Callers wait for the list to change, or for a further box, before they look at files or
        // services. The expected path is put in lower case, as the box shows it.
        Select(manager, IDC_DRIVER_LIST, line);
        Press(manager, IDC_REMOVE_DRIVER);
        return AnswerProductBox(program,
                                "OK to remove the device driver\n" + LowerCase(m_store.Dir() + configFile) +
                                    "\nAll devices configured for this driver will also be removed.",
                                IDOK);
    }

    // The start-up's manager, with the test disk's driver for no system
    // refused first.
    HWND OpenManagerOnTestDisk(TestProcess& program)
    {
        // Besides the refusal this leaves the test disk's list file as the path last chosen, which
        // the next disk dialog is expected to offer.
        HWND manager = OpenManager(program);
        if (manager)
            ExpectRefusedOnEverySystem(program, manager);
        return manager;
    }

    // A driver for no system is refused and the install dialog stays.
    void ExpectRefusedOnEverySystem(TestProcess& program, HWND manager)
    {
        // The method returns nothing because ASSERT_NE needs a void function. When it fails, only
        // this method ends; the caller still gets its manager and carries on.
        HWND install = ChooseDriver(program, manager, TestDisk() + "TESTS.QZI", "Every System (Options 12)");
        ASSERT_NE(install, nullptr);
        // Sorted; the empty Name0 makes no line.
        EXPECT_EQ(ListLines(GetDlgItem(install, IDC_DRIVER_LIST)),
                  (std::vector<std::string>{"Every System (Options 12)", "Reserved Device Name",
                                            "Service for Administrators (Windows NT)",
                                            "Service Named Like Another (Windows NT)",
                                            "Service with Open Level (Windows NT)",
                                            "Twinax Lost Second File (Windows 95)", "Twinax Pair (Windows 95)"}));
        // The refusal must not close the dialog, so the same handle is checked and then cancelled.
        // Left open, it would be found as the next "Install Driver" window.
        Press(install, IDOK);
        EXPECT_TRUE(AnswerProductBox(program, kWrongSystem, IDOK));
        EXPECT_TRUE(IsWindowVisible(install));
        Press(install, IDCANCEL);
    }
};

// Goes through one driver's whole life in a single run: list file not found, prerequisite
// declined, installation, no security to set, removal refused and removal done. Each step starts
// from the state the one before it left, so they cannot be reordered.
TEST_F(DriverManagerProcess, EmptyStoreInstallsTheTn5250DriverFromTheDiskAndRemovesIt)
{
    TestProcess& program = Start();
    HWND manager = OpenManager(program);
    ASSERT_NE(manager, nullptr);
    HWND drivers = GetDlgItem(manager, IDC_DRIVER_LIST);
    EXPECT_TRUE(ListLines(drivers).empty());
    EXPECT_FALSE(Enabled(manager, IDC_REMOVE_DRIVER));
    EXPECT_FALSE(Enabled(manager, IDC_ADD_CARD));
    EXPECT_FALSE(Enabled(manager, IDC_DRIVER_SECURITY));

    Press(manager, IDC_ADD_DRIVER);
    HWND disk = WaitForCaption(program, "Find Device Driver Disk");
    ASSERT_NE(disk, nullptr);
    HWND path = GetDlgItem(disk, IDC_DRIVER_DISK_PATH);
    EXPECT_EQ(WindowText(path), "a:\\drivers.qzi");
    // After the error the disk dialog is still open, so path and disk remain valid and the right
    // list file is entered in the same window.
    const std::string missing = m_work + "nodisk.qzi";
    SendWithTimeout(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(missing.c_str()));
    Press(disk, IDOK);
    EXPECT_TRUE(AnswerProductBox(
        program,
        "Unable to open file:\n" + missing +
            "\nPlease check that the path and filename are correct and that the file exists.",
        IDOK));
    const std::string list = DemoDisk() + "DRIVERS.QZI";
    SendWithTimeout(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(list.c_str()));
    Press(disk, IDOK);

    HWND install = WaitForCaption(program, "Install Driver");
    ASSERT_NE(install, nullptr);
    // Sorted, as the list box declares.
    EXPECT_EQ(ListLines(GetDlgItem(install, IDC_DRIVER_LIST)),
              (std::vector<std::string>{"SNA Server (APPC) Driver", "TN5250 (TCP/IP) Driver",
                                        "Vondra Twinax Adapter Driver (Windows 95)",
                                        "Vondra Twinax Adapter Driver (Windows NT)"}));
    // A prerequisite is confirmed first; Cancel keeps the dialog open.
    Select(install, IDC_DRIVER_LIST, "SNA Server (APPC) Driver");
    Press(install, IDOK);
    EXPECT_TRUE(AnswerProductBox(program,
                                 "Please Note:\nThis driver requires Microsoft SNA Server 3.0 or later\nPlease ensure "
                                 "this is installed and configured before attempting to use this connection "
                                 "method.\nDo you still want to install this device driver?",
                                 IDCANCEL));
    EXPECT_TRUE(IsWindowVisible(install));
    Select(install, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    Press(install, IDOK);

    // The driver asks for its first connection method to be set up, in the
    // session sheet; cancelled, no session file is written.
    HWND sheet = WaitForSheet(program);
    ASSERT_NE(sheet, nullptr);
    Press(sheet, IDCANCEL);

    // The server's rescan at the end of the update finds the new driver.
    EXPECT_TRUE(WaitForLines(drivers, {"TN5250 (TCP/IP) Driver"})) << ListLines(drivers).size();
    EXPECT_NE(GetFileAttributesA((m_store.Dir() + "KRN5250T.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    // The file on the disk is compressed; beginning with the section header shows that it arrived
    // expanded.
    EXPECT_EQ(ReadAll(m_store.Dir() + "KRN5250T.CFG").rfind("[Driver]", 0), 0u);
    // The Uninstall entry names the services or virtual device drivers that a removal has to take
    // out as well, as the later tests show. This driver brings neither, so it gets no entry.
    EXPECT_EQ(Profile(SettingsFile(), "Uninstall", "KRN5250T.CFG"), "");
    // Nothing of it has security attributes.
    Select(manager, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    Press(manager, IDC_DRIVER_SECURITY);
    EXPECT_TRUE(AnswerProductBox(
        program, "This connection method does not use any resources that have security attributes.", IDOK));

    // Removal: asked with the configuration path; refused while another
    // emulator's window exists, then done.
    const std::string companion = WindowsFile("krn5250t.ini");
    WriteAll(companion, "[Adapter]\r\n");
    Select(manager, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    EXPECT_TRUE(Enabled(manager, IDC_REMOVE_DRIVER));
    {
        // The window exists only within this block, so the second request below meets no other
        // emulator. The refusal comes after the user has confirmed, hence two boxes for one press
        // of Remove.
        OtherEmulatorWindow printer("QuorvinPrinter:WClass");
        ASSERT_TRUE(printer.Exists());
        EXPECT_TRUE(AskRemove(program, manager, "TN5250 (TCP/IP) Driver", "krn5250t.cfg"));
        EXPECT_TRUE(AnswerProductBox(program, kAnotherEmulator, IDOK));
        EXPECT_NE(GetFileAttributesA((m_store.Dir() + "KRN5250T.CFG").c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributesA(companion.c_str()), INVALID_FILE_ATTRIBUTES);
    }

    EXPECT_TRUE(AskRemove(program, manager, "TN5250 (TCP/IP) Driver", "krn5250t.cfg"));
    // The files are looked at only once the list is empty, because the removal is still running
    // when AskRemove returns.
    EXPECT_TRUE(WaitForLines(drivers, {}));
    EXPECT_EQ(GetFileAttributesA((m_store.Dir() + "KRN5250T.CFG").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(companion.c_str()), INVALID_FILE_ATTRIBUTES);
    // Does nothing after a passing check; after a failed one it keeps the leftover file out of the
    // next run.
    DeleteFileA(companion.c_str());
    // What the installation copied stays.
    EXPECT_NE(GetFileAttributesA((m_store.Dir() + "KRN5250T.DLL").c_str()), INVALID_FILE_ATTRIBUTES);

    // Closed, the start-up looks again and still finds no driver.
    Press(manager, IDCANCEL);
    EXPECT_TRUE(AnswerProductBox(program, kNoDrivers, IDCANCEL));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}


// What the service manager holds under a name. exists stays false when the manager or the service
// cannot be opened; if only the configuration cannot be read, exists is true and the other fields
// keep their defaults.
struct ServiceConfig {
    bool exists = false;
    DWORD type = 0;
    DWORD start = 0;
    std::string image;
};

ServiceConfig QueryService(const char* name)
{
    ServiceConfig result;
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return result;
    if (SC_HANDLE service = OpenServiceA(manager, name, SERVICE_QUERY_CONFIG)) {
        result.exists = true;
        DWORD needed = 0;
        // This call is meant to fail: without a buffer it only reports the size needed. The extra
        // byte keeps the vector from being empty if no size came back, and in that case the second
        // call is skipped.
        QueryServiceConfigA(service, nullptr, 0, &needed);
        std::vector<char> buffer(needed + 1);
        auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer.data());
        if (needed && QueryServiceConfigA(service, config, needed, &needed)) {
            result.type = config->dwServiceType;
            result.start = config->dwStartType;
            // lpBinaryPathName points into buffer, so the text has to be copied before the buffer
            // goes.
            result.image = config->lpBinaryPathName ? config->lpBinaryPathName : "";
        }
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return result;
}

// A service or manager that cannot be opened is passed over silently, so the same call serves to
// clear leftovers before a test and to clean up after it. The call with :: in front is the Windows
// function of the same name.
void DeleteService(const char* name)
{
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager)
        return;
    if (SC_HANDLE service = OpenServiceA(manager, name, DELETE)) {
        ::DeleteService(service);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
}

TEST_F(DriverManagerProcess, NtDriverRegistersItsKernelServiceAndRemovalTakesItOut)
{
    // A service left by an interrupted run would let the existence check pass even if this
    // installation registered nothing.
    DeleteService("VBTDNT");
    ProgramTraceSink trace;
    TestProcess& program = Start();
    HWND manager = OpenManager(program);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(Install(program, manager, DemoDisk() + "DRIVERS.QZI", "Vondra Twinax Adapter Driver (Windows NT)"));
    // Level 2 needs the local group, which this system never finds.
    EXPECT_TRUE(AnswerProductBox(program,
                                 "Unable to update the security attributes for this device driver.\nOnly the "
                                 "administrator can perform this function.",
                                 IDOK));
    HWND sheet = WaitForSheet(program);
    ASSERT_NE(sheet, nullptr);
    Press(sheet, IDCANCEL);
    // The driver asks for a restart once it is installed whole.
    EXPECT_TRUE(AnswerProductBox(program, kRestart, IDCANCEL));

    const ServiceConfig service = QueryService("VBTDNT");
    EXPECT_TRUE(service.exists);
    EXPECT_EQ(service.type, static_cast<DWORD>(SERVICE_KERNEL_DRIVER));
    EXPECT_EQ(service.start, static_cast<DWORD>(SERVICE_DEMAND_START));
    // Compared in lower case, because Windows paths do not depend on case and the spelling may
    // differ between the two sources.
    EXPECT_EQ(LowerCase(service.image), LowerCase(m_store.Dir() + "VBTDNT.SYS"));
    // The raw file is searched so that the blank after the name and the line end count too. A
    // service stands behind a colon in the entry; the Windows 95 drivers below are written without
    // one.
    EXPECT_NE(ReadAll(SettingsFile()).find("\r\nTWINDEV.CFG=:VBTDNT \r\n"), std::string::npos) << ReadAll(SettingsFile());
    EXPECT_EQ(trace.Count("SYS: Driver: VBTDNT.SY_, Name: Vondra Twinax Adapter, Options 2"), 1u);
    HWND drivers = GetDlgItem(manager, IDC_DRIVER_LIST);
    // The list shows the server's description of the driver.
    EXPECT_TRUE(WaitForLines(drivers, {"Vondra Twinax Adapter Driver"})) << ListLines(drivers).size();

    EXPECT_TRUE(AskRemove(program, manager, "Vondra Twinax Adapter Driver", "twindev.cfg"));
    // The service is queried only after the list has emptied, when the removal has got that far.
    EXPECT_TRUE(WaitForLines(drivers, {}));
    EXPECT_FALSE(QueryService("VBTDNT").exists);
    Press(manager, IDCANCEL);
    EXPECT_TRUE(AnswerProductBox(program, kNoDrivers, IDCANCEL));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
    DeleteService("VBTDNT");
}


TEST_F(DriverManagerProcess, BothSheetsOkWriteTheFirstDevicesSessionAndTheStartupOpensIt)
{
    // HomeDir directs the session file into the test's work folder, where it is looked for below,
    // and the settings have to be in place before the program starts.
    WriteSettings("Save=1\r\nSplashOFF=1\r\nHomeDir=" + m_work + "\r\n");
    TestProcess& program = Start();
    HWND manager = OpenManager(program);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(Install(program, manager, DemoDisk() + "DRIVERS.QZI", "TN5250 (TCP/IP) Driver"));

    // The method page of the new driver proposes the kind's own name.
    HWND method = WaitForSheet(program);
    ASSERT_NE(method, nullptr);
    // The field sits on a page inside the sheet. GetDlgItem sees direct children only, so the
    // search has to go deeper.
    HWND methodName = FindDescendant(method, IDC_METHOD_NAME, true);
    ASSERT_NE(methodName, nullptr);
    EXPECT_EQ(WindowText(methodName), "TCP/IP");
    Press(method, IDOK);

    // The method sheet may still be closing at this moment, so it is excluded by its handle.
    HWND device = WaitForSheet(program, method);
    ASSERT_NE(device, nullptr);
    HWND deviceName = FindDescendant(device, IDC_DEVICE_NAME, true);
    HWND address = FindDescendant(device, IDC_TELNET_ADDRESS, true);
    ASSERT_NE(deviceName, nullptr);
    ASSERT_NE(address, nullptr);
    SendWithTimeout(deviceName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("TNDSP1"));
    SendWithTimeout(address, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("demohost"));
    Press(device, IDOK);

    HWND drivers = GetDlgItem(manager, IDC_DRIVER_LIST);
    ASSERT_TRUE(WaitForLines(drivers, {"TN5250 (TCP/IP) Driver"}));
    // The file takes its name from the device: TNDSP1 typed above becomes TNDSP1.QZD. It is read
    // only after the driver is listed, when the installation has finished.
    const std::string session = m_work + "TNDSP1.QZD";
    EXPECT_NE(ReadAll(session).find("TNDSP1"), std::string::npos) << session;
    // Its one slot now holds the new method.
    Select(manager, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    EXPECT_TRUE(Enabled(manager, IDC_REMOVE_DRIVER));
    EXPECT_FALSE(Enabled(manager, IDC_ADD_CARD));

    // The same press ends in kNoDrivers in the other tests. Here the store has a driver with a
    // device, so the start-up goes on to the main window, and its title proves which session was
    // opened.
    Press(manager, IDCANCEL);
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(LowerCase(WindowText(main)).find("tndsp1.qzd"), std::string::npos) << WindowText(main);
    CloseProgram(main);
}

// The kernel services of the test disk, and one of another product's.
class DriverManagerServices : public DriverManagerProcess {
protected:
    // Leftovers are cleared first, or CreateServiceA would fail on a name that is still taken. An
    // ASSERT that fails here makes gtest skip the test body, while TearDown still runs.
    void SetUp() override
    {
        DriverManagerProcess::SetUp();
        TearDownServices();
        SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        ASSERT_NE(manager, nullptr);
        // Only registered, with an image that none of the test drivers brings. The test later
        // checks that an installation using the same service name leaves this image as it is.
        SC_HANDLE other = CreateServiceA(manager, "QVTOTHER", "Another product's driver", SERVICE_ALL_ACCESS,
                                         SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                         kOtherImage, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(other, nullptr);
        if (other)
            CloseServiceHandle(other);
        CloseServiceHandle(manager);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the fixture's own teardown comes first and the services go last.
        DriverManagerProcess::TearDown();
        TearDownServices();
    }
    // Static and tolerant of missing entries, so it can run both before and after a test. The
    // registry key is the one the test creates to make QVTADM look shared.
    static void TearDownServices()
    {
        for (const char* name : {"QVTADM", "QVTOPEN", "QVTOTHER"})
            DeleteService(name);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kAdminLinks);
    }

    static constexpr char kOtherImage[] = "C:\\windows\\system32\\drivers\\another.sys";
    static constexpr char kAdminLinks[] = "System\\CurrentControlSet\\Services\\QVTADM\\Parameters\\ExtraParameters";
};

// Works through the security levels in one run of the program. The drivers pile up in the list, so
// single lines are awaited, and the trace is never reset, so its counts are running totals:
// kSecurityUpdated stands at 1 after the administrators' service, 2 after the open one, still 2
// after the foreign one and 3 after the security dialog.
TEST_F(DriverManagerServices, LevelsRightsForeignServicesAndSharedServicesOnWindowsNt)
{
    ProgramTraceSink trace;
    TestProcess& program = Start();
    HWND manager = OpenManagerOnTestDisk(program);
    ASSERT_NE(manager, nullptr);
    HWND drivers = GetDlgItem(manager, IDC_DRIVER_LIST);
    const std::string disk = TestDisk() + "TESTS.QZI";

    // OK without a chosen driver ends the dialog with nothing installed.
    // The disk dialog offers the disk last chosen.
    std::string offered;
    HWND install = ChooseDriver(program, manager, disk, "", &offered);
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(offered, disk);
    Press(install, IDOK);
    // The list is checked only after the dialog has gone; right after the press an empty list
    // would prove nothing.
    for (DWORD start = GetTickCount(); IsWindow(install) && GetTickCount() - start < kWaitMs;)
        PumpMessagesFor(30);
    EXPECT_FALSE(IsWindow(install));
    EXPECT_TRUE(ListLines(drivers).empty());

    // A file entry that names a device ends the installation at once.
    ASSERT_TRUE(Install(program, manager, disk, "Reserved Device Name"));
    // The box gives the bare name from the list file, without the disk's path that other failed
    // files are shown with.
    EXPECT_TRUE(AnswerProductBox(program, "Unable to open file CON.DL_", IDOK));

    // Level 3: administrators only, set without asking; not while another
    // emulator runs.
    install = ChooseDriver(program, manager, disk, "Service for Administrators (Windows NT)");
    ASSERT_NE(install, nullptr);
    {
        // The other emulator exists for this block only. The refused dialog keeps its selection,
        // so OK is simply pressed again after the block.
        OtherEmulatorWindow printer("QuorvinPrinter:WClass");
        ASSERT_TRUE(printer.Exists());
        Press(install, IDOK);
        EXPECT_TRUE(AnswerProductBox(program, kAnotherEmulator, IDOK));
        EXPECT_TRUE(IsWindowVisible(install));
    }
    Press(install, IDOK);
    // Filled again only once the installation is done: no dialog came up.
    ASSERT_TRUE(WaitForListed(drivers, "Twinax Service for Administrators"));
    EXPECT_EQ(trace.Count("SYS: Driver: QVTADM.SY_, Name: Twinax Service for Administrators, Options 3"), 1u);
    EXPECT_EQ(trace.Count(kSecurityUpdated), 1u);
    EXPECT_EQ(QueryService("QVTADM").start, static_cast<DWORD>(SERVICE_DEMAND_START));
    // The entry is keyed by the driver's configuration file and holds its service, here
    // ADMINNT.CFG=:QVTADM.
    EXPECT_EQ(Profile(SettingsFile(), "Uninstall", "ADMINNT.CFG"), ":QVTADM");

    // An open level asks, starting from administrators.
    ASSERT_TRUE(Install(program, manager, disk, "Service with Open Level (Windows NT)"));
    HWND security = WaitForCaption(program, kSecurityCaption);
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(CheckedChoice(security), IDC_SECURITY_ADMINISTRATORS);
    // The label ends at the backslash with no group name after it, and the choice is disabled, so
    // it cannot be picked.
    EXPECT_EQ(WindowText(GetDlgItem(security, IDC_SECURITY_GROUP)), "Group: Quorvin Series User\\");
    EXPECT_FALSE(Enabled(security, IDC_SECURITY_GROUP));
    Press(security, IDOK);
    ASSERT_TRUE(WaitForListed(drivers, "Twinax Service Level Open"));
    EXPECT_EQ(trace.Count(kSecurityUpdated), 2u);
    EXPECT_EQ(trace.Count("SYS: Driver: QVTOPEN.SY_, Name: Twinax Service Level Open, Options 0"), 1u);

    // A service of that name runs another product's image: it is left alone.
    ASSERT_TRUE(Install(program, manager, disk, "Service Named Like Another (Windows NT)"));
    EXPECT_TRUE(AnswerProductBox(program,
                                 "Unable to install service Twinax Service Named Like Another.\nYou may need to "
                                 "reconfigure this connection method before it can be used.",
                                 IDOK));
    ASSERT_TRUE(WaitForListed(drivers, "Twinax Service Named Like Another"));
    // Three things must hold for the foreign service: its image is unchanged, it was not stopped,
    // and no Uninstall entry names it, so a later removal has no service recorded to take out. The
    // driver itself is listed all the same.
    EXPECT_EQ(QueryService("QVTOTHER").image, kOtherImage);
    EXPECT_EQ(trace.Count("Stop Service: QVTOTHER"), 0u);
    // The trace shows the level the disk wrote, unusual as it is.
    EXPECT_EQ(trace.Count("SYS: Driver: QVTOTHER.SY_, Name: Twinax Service Named Like Another, Options 7"), 1u);
    EXPECT_EQ(trace.Count(kSecurityUpdated), 2u);
    EXPECT_EQ(Profile(SettingsFile(), "Uninstall", "OTHERNT.CFG"), "");

    // Security: the service of the list, read as administrators only here.
    Select(manager, IDC_DRIVER_LIST, "Twinax Service for Administrators");
    EXPECT_TRUE(Enabled(manager, IDC_DRIVER_SECURITY));
    Press(manager, IDC_DRIVER_SECURITY);
    security = WaitForCaption(program, kSecurityCaption);
    ASSERT_NE(security, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(security, IDC_SECURITY_GROUP_BOX)), "Access to QVTADM is limited to:");
    EXPECT_EQ(CheckedChoice(security), IDC_SECURITY_ADMINISTRATORS);
    Press(security, IDOK);
    // This OK opens no box and changes no line, so the trace is the only sign of the end that can
    // be waited for.
    for (DWORD start = GetTickCount(); trace.Count(kSecurityUpdated) < 3 && GetTickCount() - start < kWaitMs;)
        PumpMessagesFor(30);
    EXPECT_EQ(trace.Count(kSecurityUpdated), 3u);

    // A service that SNA Server shares stays; another one goes.
    HKEY links = nullptr;
    // RegCreateKeyExA creates the missing keys on the way to ExtraParameters. The LinkService1
    // value written there is what makes the program report QVTADM as used by SNA Server.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAdminLinks, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &links, nullptr),
              ERROR_SUCCESS);
    const char link[] = "SnaLink";
    // sizeof counts the terminating zero, which belongs to REG_SZ data.
    RegSetValueExA(links, "LinkService1", 0, REG_SZ, reinterpret_cast<const BYTE*>(link), sizeof link);
    RegCloseKey(links);
    // Two boxes for this removal: the question, then the notice about the shared service.
    // Afterwards the driver is gone from the list while its service remains; the open one, with no
    // such link, loses both.
    EXPECT_TRUE(AskRemove(program, manager, "Twinax Service for Administrators", "adminnt.cfg"));
    EXPECT_TRUE(AnswerProductBox(program,
                                 "The service QVTADM is also used by SNA Server.\nThis service will not be removed "
                                 "when this connection method is removed.",
                                 IDOK));
    EXPECT_TRUE(WaitForListed(drivers, "Twinax Service for Administrators", false));
    EXPECT_TRUE(QueryService("QVTADM").exists);
    EXPECT_TRUE(AskRemove(program, manager, "Twinax Service Level Open", "opennt.cfg"));
    EXPECT_TRUE(WaitForListed(drivers, "Twinax Service Level Open", false));
    EXPECT_FALSE(QueryService("QVTOPEN").exists);
}

// A copy of the program that Wine runs as Windows 95, with a system.ini of
// the test's own (restored afterwards, with the backups it left removed).
// The copy's name names its settings file.
class DriverManagerWindows95 : public DriverManagerProcess {
protected:
    // The order matters: the contents of system.ini and the names of its backups are recorded
    // before the file is overwritten, and all of it is ready before StartAsWindows95. The short
    // known file lets the test compare system.ini as a whole.
    void SetUp() override
    {
        DriverManagerProcess::SetUp();
        WriteAll(Windows95Settings(), "[Main]\r\nSave=1\r\nSplashOFF=1\r\n");
        m_systemIni = WindowsFile("system.ini");
        m_savedSystemIni = ReadAll(m_systemIni);
        m_backupsBefore = Backups();
        WriteAll(m_systemIni, "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\nwoafont=dosapp.fon\r\n");
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppDefaults, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        const char version[] = "win95";
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
        RegCloseKey(key);
    }
    void TearDown() override
    {
        // The program is let go first, so that system.ini is put back only when the fixture has
        // finished with it.
        m_program.reset();
        RegDeleteKeyA(HKEY_CURRENT_USER, kAppDefaults);
        WriteAll(m_systemIni, m_savedSystemIni);
        // Only backups that were not there before SetUp are deleted; those found on the system
        // stay.
        for (const std::string& backup : NewBackups())
            DeleteFileA(WindowsFile(backup.c_str()).c_str());
        DeleteFileA(Windows95Settings().c_str());
        DriverManagerProcess::TearDown();
    }

    TestProcess& StartAsWindows95()
    {
        // FALSE lets the copy replace one left by an earlier run. The start is checked with EXPECT
        // because a function returning a reference cannot use ASSERT; a program that did not start
        // shows up in the test as a missing manager.
        const std::string folder = ProgramFolder({});
        CopyFileA((folder + "Kolvarin.exe").c_str(), (folder + "Kolvarin95.exe").c_str(), FALSE);
        m_program = std::make_unique<TestProcess>("Kolvarin95.exe", "", folder);
        EXPECT_TRUE(m_program->Started()) << m_program->Error();
        return *m_program;
    }

    static std::string Windows95Settings() { return WindowsFile("Kolvarin95.ini"); }

    // The numbered backups of system.ini in the Windows directory.
    static std::vector<std::string> Backups()
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA(WindowsFile("system.0??").c_str(), &found);
        // No match is the normal case on a system without backups and gives an empty list.
        if (find == INVALID_HANDLE_VALUE)
            return names;
        do
            names.push_back(LowerCase(found.cFileName));
        while (FindNextFileA(find, &found));
        FindClose(find);
        // FindFirstFileA promises no order. Sorted, system.001 comes before system.002, so the
        // numbered backups can be read in the order of their numbers.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> NewBackups() const
    {
        // Compares by name with the list taken in SetUp. Both sides come from Backups() and are in
        // lower case, so a difference in spelling does not make a file look new.
        std::vector<std::string> added;
        for (const std::string& name : Backups())
            if (std::find(m_backupsBefore.begin(), m_backupsBefore.end(), name) == m_backupsBefore.end())
                added.push_back(name);
        return added;
    }
    // The line system.ini gets for a file of the server directory.
    std::string DeviceLine(const char* file) const
    {
        // GetShortPathNameA works only for a file that exists. For a missing one the buffer stays
        // empty and the result would be "device=" alone, so this may be called only after the
        // driver's file has been copied and while it is still there.
        char shortPath[MAX_PATH] = {};
        GetShortPathNameA((m_store.Dir() + file).c_str(), shortPath, MAX_PATH);
        return "device=" + LowerCase(shortPath) + "\r\n";
    }

    // Wine reads this key by the name of the executable, so the setting applies to the copy and
    // not to Kolvarin.exe.
    static constexpr char kAppDefaults[] = "Software\\Wine\\AppDefaults\\Kolvarin95.exe";
    // The first is the path of system.ini, the second its whole former contents.
    std::string m_systemIni, m_savedSystemIni;
    std::vector<std::string> m_backupsBefore;
};

// Two drivers are installed, the second only in part, and the first is removed again. After each
// step system.ini is compared as a whole, so a line that is misplaced, doubled or lost is noticed.
TEST_F(DriverManagerWindows95, VirtualDeviceDriversGoIntoSystemIniAndOutAgain)
{
    TestProcess& program = StartAsWindows95();
    HWND manager = OpenManagerOnTestDisk(program);
    ASSERT_NE(manager, nullptr);
    HWND drivers = GetDlgItem(manager, IDC_DRIVER_LIST);
    const std::string disk = TestDisk() + "TESTS.QZI";

    ASSERT_TRUE(Install(program, manager, disk, "Twinax Pair (Windows 95)"));
    EXPECT_TRUE(AnswerProductBox(program, kRestart, IDCANCEL));
    ASSERT_TRUE(WaitForListed(drivers, "Twinax Pair"));
    // Each line goes right after the section header, the later one first.
    const std::string header = "[boot]\r\nshell=Explorer.exe\r\n[386Enh]\r\n";
    const std::string installed = header + DeviceLine("VBTDB.386") + DeviceLine("VBTDA.386") + "woafont=dosapp.fon\r\n";
    EXPECT_EQ(ReadAll(m_systemIni), installed);
    // The entry keeps the order of installation, the reverse of the lines in system.ini.
    EXPECT_EQ(Profile(Windows95Settings(), "Uninstall", "PAIR95.CFG"), "vbtda.386 vbtdb.386");

    // The second file is not on the disk: the first line stays, nothing is
    // listed and no restart is asked for.
    ASSERT_TRUE(Install(program, manager, disk, "Twinax Lost Second File (Windows 95)"));
    // The path class keeps the drive in lower case.
    std::string source = TestDisk() + "VBTDLOST.38_";
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can have.
    source[0] = static_cast<char>(tolower(static_cast<unsigned char>(source[0])));
    EXPECT_TRUE(AnswerProductBox(program, "Unable to open file " + source, IDOK));
    // The list is filled again only after a restart question would close.
    ASSERT_TRUE(WaitForListed(drivers, "Twinax Pair Lost"));
    // VBTDC.386 was copied before the failure and went in right after the header, above the two
    // lines of the first driver.
    const std::string withLost = header + DeviceLine("VBTDC.386") + DeviceLine("VBTDB.386") +
                                 DeviceLine("VBTDA.386") + "woafont=dosapp.fon\r\n";
    EXPECT_EQ(ReadAll(m_systemIni), withLost);
    // The unfinished installation leaves no Uninstall entry, although its driver shows in the
    // manager's list and its first line is in system.ini.
    EXPECT_EQ(ReadAll(Windows95Settings()).find("LOST95.CFG"), std::string::npos);

    // A list of virtual device drivers has nothing to secure.
    Select(manager, IDC_DRIVER_LIST, "Twinax Pair");
    Press(manager, IDC_DRIVER_SECURITY);
    EXPECT_TRUE(AnswerProductBox(program, "The operating system does not support security access control lists.", IDOK));

    // Removal: both lines go, each rewrite keeping its backup.
    const std::vector<std::string> backupsBeforeRemoval = Backups();
    EXPECT_TRUE(AskRemove(program, manager, "Twinax Pair", "pair95.cfg"));
    ASSERT_TRUE(WaitForListed(drivers, "Twinax Pair", false));
    // Only the lines named in the removed driver's Uninstall entry go; VBTDC.386 belongs to the
    // other driver and stays.
    EXPECT_EQ(ReadAll(m_systemIni), header + DeviceLine("VBTDC.386") + "woafont=dosapp.fon\r\n");
    std::vector<std::string> removalBackups;
    for (const std::string& name : Backups())
        if (std::find(backupsBeforeRemoval.begin(), backupsBeforeRemoval.end(), name) == backupsBeforeRemoval.end())
            removalBackups.push_back(name);
    // Two lines are taken out in two rewrites, which makes two backups. The first holds the file
    // as it was before the removal; the second was made after the line for vbtda.386 had gone, so
    // that name is no longer in it.
    ASSERT_EQ(removalBackups.size(), 2u);
    EXPECT_EQ(ReadAll(WindowsFile(removalBackups[0].c_str())), withLost);
    EXPECT_EQ(ReadAll(WindowsFile(removalBackups[1].c_str())).find("vbtda.386"), std::string::npos);
}

}  // namespace
}  // namespace kolvarintest
