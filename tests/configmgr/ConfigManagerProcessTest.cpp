// The connection-method and device manager of the real program: opened by
// the start-up when drivers exist but no device, and by File New; its tree,
// its buttons, its removals and its session files, read from outside
// through window messages, the store, the files and the call log.
#include "tests/configmgr/ConfigManagerFixture.h"

#include <cstdlib>

namespace kolvarintest {
namespace {

// Every kind of item: a TN5250 method with a display and a printer (one
// in use), a twinax method whose device has host link id 10, an IBM driver
// without a card, a driver of unknown kind, an APPC method without host.
TEST_F(ConfigManager, TheTreeShowsEveryMethodAndDeviceWithTheirImagesAndButtons)
{
    // A name of 31 characters would show up any shortening: it must come back whole in the tree
    // and, at the end, in the question of the removal box.
    const std::string longName(31, 'M');
    GantrellDriver tn = m_store.AddDriverWithCard("tn.cfg", "KRN5250T.DLL", 0, longName.c_str());
    ASSERT_NE(tn, 0u);
    ASSERT_NE(GantrellTestStore::AddDevice(tn, 0, "DSP1", 0), 0u);
    GantrellDevice printer = GantrellTestStore::AddDevice(tn, 0, "PRT1", 1, 45);
    ASSERT_NE(printer, 0u);
    ASSERT_TRUE(GantrellTestStore::SetHost(tn, 0, "as400.example"));
    GantrellDriver twinax = m_store.AddDriver("vondra.cfg", "VONDRA.DLL");
    // This card is number 1, not 0, and its device is added with 10; the tree is expected to show
    // that device as "3 : DEV1".
    ASSERT_TRUE(GantrellTestStore::AddCard(twinax, 1, "Twin1"));
    ASSERT_NE(GantrellTestStore::AddDevice(twinax, 1, "DEV1", 10), 0u);
    ASSERT_NE(m_store.AddDriver("ibm.cfg", "IBMORVEL.DLL"), 0u);
    // Its kind has no card slots.
    ASSERT_NE(m_store.AddDriver("odd.cfg", "STRANGE.DLL"), 0u);
    GantrellDriver appc = m_store.AddDriverWithCard("sna.cfg", "KRN5250.DLL", 0, "SNA");
    ASSERT_NE(GantrellTestStore::AddDevice(appc, 0, "APPC1", 0), 0u);
    // A session of this test holds the printer: it and its method are in use.
    ASSERT_EQ(GantrellOpenSession(printer, "test", 0), 0);

    ASSERT_NE(OpenFromFileNew("DSP1"), nullptr);
    const std::vector<TreeItem> items = Tree();
    std::vector<std::string> shown;
    // One string per item, "level image text", so that a single comparison covers depth, picture,
    // wording and order. The printer has no host text, so its text starts with a space and its row
    // reads "2 4  : PRT1" with two spaces.
    for (const TreeItem& item : items)
        shown.push_back(std::to_string(item.level) + " " + std::to_string(item.image) + " " + item.text);
    // Drivers in the server's order; a TN5250 device without a host text
    // shows none, an APPC one "<Default>".
    const std::vector<std::string> expected = {
        "0 0 This Computer",
        "1 10 Not Configured",
        "1 13 Not Configured",
        "1 17 APPC through SNA Server : SNA",
        "2 1 <Default> : APPC1",
        "1 15 TN5250 over TCP/IP : " + longName,
        "2 1 as400.example : DSP1",
        "2 4  : PRT1",
        "1 5 Vondra Adapter : Twin1",
        "2 1 3 : DEV1",
    };
    // The rows do not follow the order in which the drivers were added (tn, vondra, ibm, odd, sna)
    // but run ibm, odd, sna, tn, vondra.
    EXPECT_EQ(shown, expected);
    // No item has been selected yet, so all four buttons must be off.
    EXPECT_EQ(ItemButtons(), "0000");
    // For a picture of the tree (scripts/screenshot): the methods opened.
    char showMs[16] = {};
    // Without this variable the block is skipped. Its value is a number of milliseconds, during
    // which the expanded tree stays on the screen before the test goes on.
    if (GetEnvironmentVariableA("CONFIGMGR_SHOW_MS", showMs, sizeof showMs)) {
        for (const TreeItem& item : items)
            SendWithTimeout(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item.handle));
        PumpMessagesFor(static_cast<DWORD>(std::strtoul(showMs, nullptr, 10)));
    }

    struct Row {
        const char* text;
        int image;   // -1: the first item of the text
        const char* buttons;
    };
    // The digits stand in the order of ItemButtons: New Device, New Customization, Properties,
    // Remove. An idle device gives "0111". The printer with the open session gives "0010", and its
    // method "1010", because neither may be removed while in use.
    const Row rows[] = {
        {"Not Configured", 10, "0010"},
        // A driver of unknown kind offers nothing, not even Properties.
        {"Not Configured", 13, "0000"},
        {"as400.example : DSP1", -1, "0111"},
        {" : PRT1", -1, "0010"},
        {"3 : DEV1", -1, "0111"},
        {"Vondra Adapter : Twin1", -1, "1011"},
        {"TN5250 over TCP/IP", -1, "1010"},
        {"This Computer", -1, "0000"},
    };
    const std::string tnText = "TN5250 over TCP/IP : " + longName;
    for (const Row& row : rows) {
        // The table is made of literals and cannot hold the generated name, so a row that starts
        // with "TN5250" is swapped for the full text. rfind with position 0 tests for a prefix.
        const std::string text = std::string(row.text).rfind("TN5250", 0) == 0 ? tnText : row.text;
        Select(text, row.image);
        EXPECT_EQ(ItemButtons(), row.buttons) << text << " " << row.image;
    }

    // Once the session ends the method can go; its name is asked whole.
    EXPECT_EQ(GantrellCloseSession(printer), 0);
    // Registering the same string yields the same message number in each process on the desktop,
    // which lets the test reach the program's handler. The manager has to be told, because the
    // session was closed from the test's process; the item is then selected again to have its
    // buttons set anew.
    SendWithTimeout(m_manager, RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh"), 0, 0);
    Select(tnText);
    EXPECT_EQ(ItemButtons(), "1011");
    Press(m_manager, 1034);
    HWND confirm = WaitForOther("Remove Connection Method or Card");
    ASSERT_NE(confirm, nullptr);
    char question[256] = {};
    GetDlgItemTextA(confirm, 1132, question, sizeof question);
    EXPECT_EQ(std::string(question), "OK to remove " + longName + " and all devices configured for this connection method?");
    // Cancel leaves the method in place; this test is about the question, and the removals
    // themselves have their own tests below.
    PressAndWait(confirm, IDCANCEL);
    CloseManager();
    CloseProgram(m_main);
}

// Follows the start-up path without a session file: a driver with a card but no device leads to
// the box that OpenFromStartup answers, and from there to the manager. The test then takes the
// driver away as well, to check both the refresh and the check made after closing.
TEST_F(ConfigManager, StartupWithDriversButNoDeviceOpensTheManagerAndARefreshRefillsTheTree)
{
    ASSERT_NE(m_store.AddDriverWithCard("tn.cfg", "KRN5250T.DLL", 0, "Demo Host"), 0u);
    ASSERT_NE(OpenFromStartup(), nullptr);
    // The root and the one method; with no device there is nothing on a deeper level.
    EXPECT_EQ(Tree().size(), 2u);
    EXPECT_NE(Find("TN5250 over TCP/IP : Demo Host"), nullptr);

    // The driver goes elsewhere; the manager's tree follows on the refresh.
    GantrellBeginDriverUpdate();
    DeleteFileA((m_store.Dir() + "tn.cfg").c_str());
    GantrellEndDriverUpdate();
    SendWithTimeout(m_manager, RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh"), 0, 0);
    const std::vector<TreeItem> items = Tree();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "This Computer");

    // Closing the manager checks again: now there is no driver at all.
    CloseManager();
    // Cancel declines the installation and the program ends by itself, so this test waits for its
    // exit where the others call CloseProgram.
    EXPECT_TRUE(AnswerBox(*m_program,
                          "There are no device drivers installed to work with the emulator.\nYou must install and "
                          "configure at least one device driver before you can use the emulator.\nOK to install now?",
                          IDCANCEL));
    EXPECT_TRUE(m_program->WaitForExit(kWaitMs));
}

// One run of the device removal: whether the customization box stays ticked, and whether the
// session file is expected to be there afterwards.
struct RemoveDeviceCase {
    bool removeCustomization;
    bool fileStays;
};

class ConfigManagerRemoveDevice : public ConfigManager, public ::testing::WithParamInterface<RemoveDeviceCase> {};

// Removes a third device, SPARE, while the open session uses DEMODSP. A session file in the home
// directory names SPARE as its link, which makes it the customization that goes or stays with the
// box in the confirmation.
TEST_P(ConfigManagerRemoveDevice, TheDeviceGoesAndItsFileAsTicked)
{
    const RemoveDeviceCase& c = GetParam();
    InstallDemo();
    ASSERT_NE(GantrellTestStore::AddDevice(m_driver, 0, "SPARE", 2), 0u);
    const std::string customization = m_home + "SPARE.QZD";
    WriteAll(customization, "[Session]\r\nHostLinkName=SPARE\r\n");
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    Select(" : SPARE");
    Press(m_manager, 1034);
    HWND confirm = WaitForOther("Remove Device");
    ASSERT_NE(confirm, nullptr);
    // The box comes up ticked, so the run that removes the file leaves it alone and just the other
    // run has to clear it.
    if (!c.removeCustomization)
        SendWithTimeout(GetDlgItem(confirm, 1133), BM_SETCHECK, BST_UNCHECKED, 0);
    PressAndWait(confirm, IDOK);
    EXPECT_TRUE(WaitForCall("GantrellDeleteDevice"));
    const DWORD start = GetTickCount();
    // The logged call shows that the deletion was asked for, not that the tree has been filled
    // again, so the item is polled for until it disappears or the time is up.
    while (Find(" : SPARE") && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(50);
    EXPECT_EQ(Find(" : SPARE"), nullptr);
    // The demo set-up brings two devices and SPARE made three, so two must be left.
    EXPECT_EQ(GantrellTestStore::CountDevices(), 2);
    EXPECT_EQ(GetFileAttributesA(customization.c_str()) != INVALID_FILE_ATTRIBUTES, c.fileStays);
    CloseManager();
    CloseProgram(m_main);
}

INSTANTIATE_TEST_SUITE_P(Customization, ConfigManagerRemoveDevice,
                         ::testing::Values(RemoveDeviceCase{true, false}, RemoveDeviceCase{false, true}));

// One run of the method removal. An empty failingCall means that no fault is injected, and an
// empty box that no message is expected after the confirmation.
struct RemoveMethodCase {
    const char* failingCall;
    const char* box;         // shown after the confirmation
    // Counted over the whole store: two demo devices and two of the second method make 4, so 2
    // means that both of the second method's are gone.
    int devicesLeft;
    bool cardStays;
    // Defaults to true, so a row names it just to clear the box.
    bool removeCustomizations = true;
};

class ConfigManagerRemoveMethod : public ConfigManager, public ::testing::WithParamInterface<RemoveMethodCase> {};

// A second TN5250 method with two devices is removed; the session's own
// method stays.
TEST_P(ConfigManagerRemoveMethod, AFailedDeleteKeepsTheCardAndRefillsTheTree)
{
    const RemoveMethodCase& c = GetParam();
    InstallDemo();
    GantrellDriver second = m_store.AddDriverWithCard("tn2.cfg", "KRN5250T.DLL", 0, "Second");
    ASSERT_NE(second, 0u);
    ASSERT_NE(GantrellTestStore::AddDevice(second, 0, "TWO1", 0), 0u);
    ASSERT_NE(GantrellTestStore::AddDevice(second, 0, "TWO2", 1), 0u);
    const std::string customization = m_home + "TWO1.QZD";
    WriteAll(customization, "[Session]\r\nHostLinkName=TWO1\r\n");
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    // The fault is set after the manager is up, so the start and the first filling of the tree run
    // without it.
    if (c.failingCall[0])
        FailCall(c.failingCall);
    Select("TN5250 over TCP/IP : Second");
    Press(m_manager, 1034);
    HWND confirm = WaitForOther("Remove Connection Method or Card");
    ASSERT_NE(confirm, nullptr);
    if (!c.removeCustomizations)
        SendWithTimeout(GetDlgItem(confirm, 1133), BM_SETCHECK, BST_UNCHECKED, 0);
    PressAndWait(confirm, IDOK);
    if (c.box[0]) {
        std::vector<std::string> boxes = {c.box};
        // A refused device deletion does not stop the removal at the first device: each of the two
        // gets its own box, in this order. The "x" in that row of the table is never compared; it
        // just says that boxes are expected.
        if (std::string(c.failingCall) == "GantrellDeleteDevice")
            boxes = {"Unable to remove device named: TWO1", "Unable to remove device named: TWO2"};
        for (const std::string& text : boxes)
            EXPECT_TRUE(AnswerBox(*m_program, text, IDOK, m_manager));
    }
    EXPECT_TRUE(WaitForCall("GantrellDeleteDevice"));
    const DWORD start = GetTickCount();
    // Waits while the tree shows the opposite of what is expected. If the card should go, the loop
    // runs as long as the item is found; if it should stay, it runs as long as the item is
    // missing, so it normally ends on the first look.
    while ((Find("TN5250 over TCP/IP : Second") != nullptr) == !c.cardStays && GetTickCount() - start < 3000)
        PumpMessagesFor(50);
    EXPECT_EQ(Find("TN5250 over TCP/IP : Second") != nullptr, c.cardStays);
    EXPECT_EQ(GantrellTestStore::CountDevices(), c.devicesLeft);
    CardRecord card = {};
    // The card counts as present when its record can be read and also has a nonzero IoBase; a
    // successful read of a record with IoBase 0 counts as gone.
    EXPECT_EQ(GantrellGetCardRecord(second, 0, &card) == 0 && card.IoBase != 0, c.cardStays);
    // Removal with "Remove Customization" ticked: a deleted device's file goes.
    EXPECT_EQ(GetFileAttributesA(customization.c_str()) != INVALID_FILE_ATTRIBUTES,
              c.devicesLeft == 4 || !c.removeCustomizations);
    CloseManager();
    CloseProgram(m_main);
}

// Without a fault the devices and the card go. When the devices cannot be deleted, all 4 and the
// card stay. When just the card's deletion fails, the devices are already gone, so 2 are left, the
// card stays and the customization file has been removed.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigManagerRemoveMethod,
    ::testing::Values(RemoveMethodCase{"", "", 2, false},
                      RemoveMethodCase{"", "", 2, false, false},
                      RemoveMethodCase{"GantrellDeleteDevice", "x", 4, true},
                      RemoveMethodCase{"GantrellDeleteCard", "Unable to write this configuration, please reconfigure this device.", 2, true}));

constexpr char kAdapterKey[] = "SYSTEM\\CurrentControlSet\\Services\\ibmtdlc\\Parameters\\ExtraParameters";

// One run of the adapter removal: windows95 selects how the program is started and which settings
// must vanish, removeDriver whether the driver's files go too.
struct AdapterCase {
    bool windows95;
    bool removeDriver;
};

class ConfigManagerRemoveAdapter : public ConfigManager, public ::testing::WithParamInterface<AdapterCase> {
protected:
    // The machine's system.ini and the adapter's registry values are put
    // back as they were, byte for byte.
    void SetUp() override
    {
        ConfigManager::SetUp();
        // Read before the test adds its keys, so that TearDown has the untouched content to write
        // back.
        m_systemIni = ReadAll(WindowsFile("system.ini"));
    }

    void TearDown() override
    {
        WriteAll(WindowsFile("system.ini"), m_systemIni);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kAdapterKey);
        DeleteFileA(WindowsFile("cfgmibm.ini").c_str());
        // Empty unless StartAsWindows95 ran; the Wine key and the settings file exist for the copy
        // alone.
        if (!m_copyName.empty()) {
            RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\Wine\\AppDefaults\\" + m_copyName + ".exe").c_str());
            DeleteFileA(WindowsFile((m_copyName + ".ini").c_str()).c_str());
        }
        ConfigManager::TearDown();
    }

    // The program as Windows 95 runs it: a copy of its own name, for which
    // Wine reports Windows 95, with its own settings file.
    TestProcess& StartAsWindows95(const std::string& arguments)
    {
        // Set before anything is created under this name, so that TearDown cleans up even when a
        // later step fails.
        m_copyName = "Kolvarin95";
        const std::string folder = ProgramFolder({});
        CopyFileA((folder + "Kolvarin.exe").c_str(), (folder + m_copyName + ".exe").c_str(), FALSE);
        HKEY key = nullptr;
        // Wine looks up AppDefaults by the name of the executable, so the version applies to the
        // copy and leaves other programs as they are. It has to be in place before the process
        // starts.
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ("Software\\Wine\\AppDefaults\\" + m_copyName + ".exe").c_str(),
                                  0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const char version[] = "win95";
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
        RegCloseKey(key);
        WriteAll(WindowsFile((m_copyName + ".ini").c_str()),
                 "[Main]\r\nSave=1\r\nSplashOFF=1\r\nHomeDir=" + m_home + "\r\n");
        // Kept in m_program like a normal start, because WaitForManager, AnswerNext and the other
        // helpers look for windows of that process.
        m_program = std::make_unique<TestProcess>(m_copyName + ".exe", arguments, folder);
        EXPECT_TRUE(m_program->Started()) << m_program->Error();
        return *m_program;
    }

    std::string m_copyName;
    std::string m_systemIni;
};

// The IBM adapter's settings of adapter 1 go with its method: system.ini's
// under Windows 95, the service's registry values on NT.
TEST_P(ConfigManagerRemoveAdapter, TheAdaptersSettingsGoWithTheMethod)
{
    const AdapterCase& c = GetParam();
    GantrellDriver ibm = m_store.AddDriverWithCard("cfgmibm.cfg", "IBMORVEL.DLL", 0, "Ibm1");
    ASSERT_NE(ibm, 0u);
    ASSERT_NE(GantrellTestStore::AddDevice(ibm, 0, "IBMDSP", 0), 0u);
    const std::string companion = WindowsFile("cfgmibm.ini");
    WriteAll(companion, "[Adapter]\r\nMode=1\r\n");
    const std::string systemIni = WindowsFile("system.ini");
    // Both sets of settings are written in both runs. That lets the checks at the end show that
    // the right place was cleared and also that the other one was left untouched.
    const char* const iniKeys[] = {"VBTD1IRQ", "VBTD1BASE", "VBTD1PAGE"};
    const char* const regValues[] = {"IRQLevel1", "IOAddress1", "PageAddress1"};
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    for (const char* name : regValues) {
        const DWORD value = 5;
        RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    for (const char* name : iniKeys)
        WritePrivateProfileStringA("386Enh", name, "5", systemIni.c_str());

    const std::string file = SessionFile("ibm.qzd", "HostLinkName=IBMDSP\r\n");
    if (c.windows95)
        StartAsWindows95("\"" + file + "\"");
    else
        Start("\"" + file + "\"");
    m_main = MainWindow();
    ASSERT_NE(m_main, nullptr);
    PostMessageA(m_main, WM_COMMAND, ID_FILE_NEW_COMMAND, 0);
    ASSERT_NE(WaitForManager(), nullptr);
    Select("IBM Twinax Adapter : Ibm1");
    Press(m_manager, 1034);
    HWND confirm = WaitForOther("Remove Connection Method or Card");
    ASSERT_NE(confirm, nullptr);
    // This box comes up cleared, the reverse of the customization one, so the driver's files stay
    // unless it is ticked here.
    if (c.removeDriver)
        SendWithTimeout(GetDlgItem(confirm, 1134), BM_SETCHECK, BST_CHECKED, 0);
    PressAndWait(confirm, IDOK);
    if (c.windows95) {
        // The button matters: Cancel turns down the restart of Windows that the box offers.
        EXPECT_EQ(AnswerNext(IDCANCEL), "To complete this operation you must restart Windows.\nPlease ensure that "
                                        "you remove any floppy disks from drive A,\nDo you want to restart windows "
                                        "now?");
    } else {
        // The test's service does not run, so it cannot be stopped either.
        EXPECT_EQ(AnswerNext(IDOK), "Unable to stop service: ibmtdlc\nThe settings will not be used until the "
                                    "service is stopped and started again.\nPlease ensure that no other process "
                                    "is using this service.");
    }
    EXPECT_TRUE(WaitForItem("IBM Twinax Adapter : Ibm1", false));
    for (const char* name : iniKeys)
        EXPECT_EQ(Profile(systemIni, "386Enh", name).empty(), c.windows95) << name;
    // A failed query means that the value is gone. That is expected on NT, while under Windows 95
    // the values must still be there; the ini keys above are checked the other way round.
    for (const char* name : regValues)
        EXPECT_EQ(RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS, !c.windows95)
            << name;
    // With "Remove Device Driver" its configuration file and its companion go.
    EXPECT_EQ(GetFileAttributesA((m_store.Dir() + "cfgmibm.cfg").c_str()) == INVALID_FILE_ATTRIBUTES, c.removeDriver);
    EXPECT_EQ(GetFileAttributesA(companion.c_str()) == INVALID_FILE_ATTRIBUTES, c.removeDriver);
    RegCloseKey(key);
    CloseManager();
    CloseProgram(m_main);
}

// Two runs give each flag both of its values; they do not cover all four combinations.
INSTANTIATE_TEST_SUITE_P(Platforms, ConfigManagerRemoveAdapter,
                         ::testing::Values(AdapterCase{true, false}, AdapterCase{false, true}));

// The parameter is the destination: true for the text file, false for the clipboard.
class ConfigManagerPrint : public ConfigManager, public ::testing::WithParamInterface<bool> {};

// The configuration report of the chosen destination comes from the main
// window: a text file or the clipboard here, where it can be read.
TEST_P(ConfigManagerPrint, PrintSendsTheReportToTheChosenDestination)
{
    const bool toFile = GetParam();
    InstallDemo();
    // The report commands work while the session is connected: the status
    // bar's cursor pane shows it.
    Start("\"" + SessionFile("report.qzd", "HostLinkName=DEMODSP\r\nActive=1\r\n") + "\"");
    m_main = MainWindow();
    ASSERT_NE(m_main, nullptr);
    HWND bar = FindWindowExA(m_main, nullptr, STATUSCLASSNAMEA, nullptr);
    const DWORD connecting = GetTickCount();
    // Pane 1 is empty until the session is connected. The low word of the answer is the length of
    // its text, so the wait ends at the first character.
    while (bar && LOWORD(SendWithTimeout(bar, SB_GETTEXTLENGTHA, 1, 0)) == 0 && GetTickCount() - connecting < kWaitMs)
        PumpMessagesFor(50);
    PostMessageA(m_main, WM_COMMAND, ID_FILE_NEW_COMMAND, 0);
    ASSERT_NE(WaitForManager(), nullptr);
    // Emptied first, so that text found later comes from this report, and so that an empty
    // clipboard at the end proves the file run did not write to it.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    Press(m_manager, 1039);
    HWND destination = WaitForOther("Print Emulator Configuration");
    ASSERT_NE(destination, nullptr);
    SendWithTimeout(GetDlgItem(destination, toFile ? 1140 : 1142), BM_CLICK, 0, 0);
    PressAndWait(destination, IDOK);
    const std::string file = m_work + "report.txt";
    if (toFile)
        EXPECT_TRUE(ChooseFile(file));
    std::string text;
    const DWORD start = GetTickCount();
    while (text.find("Emulator Version:") == std::string::npos && GetTickCount() - start < kWaitMs) {
        PumpMessagesFor(100);
        if (!toFile) {
            text = ClipboardText();
            continue;
        }
        // The program shares the file with nobody until it is whole.
        HANDLE whole = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // Sharing mode 0 fails as long as another process has the file open, so success means that
        // the writer is done. The handle is closed before ReadAll, which it would otherwise lock
        // out as well.
        if (whole != INVALID_HANDLE_VALUE) {
            CloseHandle(whole);
            text = ReadAll(file);
        }
    }
    EXPECT_NE(text.find("Emulator Version:"), std::string::npos) << text;
    EXPECT_NE(text.find("DEMODSP"), std::string::npos) << text;
    // Only the chosen destination has it.
    EXPECT_EQ(ClipboardText().empty(), toFile);
    CloseManager();
    CloseProgram(m_main);
}

INSTANTIATE_TEST_SUITE_P(TextFileOrClipboard, ConfigManagerPrint, ::testing::Bool());

// The file name is typed without an extension and the program must save it as mine.qzp. The new
// file has to hold the default printer keys and a link to the selected device, DEMOPRT.
TEST_F(ConfigManager, NewCustomizationOfAPrinterWritesTheNewPrinterSession)
{
    InstallDemo();
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    Select(" : DEMOPRT");
    Press(m_manager, 1037);
    const std::string path = m_home + "mine.qzp";
    EXPECT_TRUE(ChooseFile(m_home + "mine"));
    // No keeps the new session from being opened, so the file is examined as it was written.
    EXPECT_TRUE(AnswerBox(*m_program, "Do you want to open this new configuration now?", IDNO, m_manager));
    ExpectNewPrinterKeys(path);
    EXPECT_EQ(Profile(path, "Session", "HostLinkName"), "DEMOPRT");
    CloseManager();
    CloseProgram(m_main);
}

TEST_F(ConfigManager, NewDeviceOnAMethodWithEveryHostLinkIdUsedOpensNoSheet)
{
    GantrellDriver twinax = m_store.AddDriverWithCard("vondra.cfg", "VONDRA.DLL", 0, "Twin0");
    ASSERT_NE(twinax, 0u);
    // Numbers 0 to 6 take all seven places of the card, so an eighth device has no id left.
    for (int station = 0; station < 7; ++station)
        ASSERT_NE(GantrellTestStore::AddDevice(twinax, 0, ("D" + std::to_string(station)).c_str(), station), 0u);
    ASSERT_NE(OpenFromFileNew("D0"), nullptr);
    Select("Vondra Adapter : Twin0");
    Press(m_manager, 1036);
    EXPECT_TRUE(AnswerBox(*m_program,
                          "You have already configured the maximum number of devices available for this connection "
                          "method. Either modify an existing device or remove a device.",
                          IDOK, m_manager));
    // A sheet would be up before the program answers anything sent now.
    SendWithTimeout(m_manager, WM_NULL, 0, 0);
    // With a time of 0 WaitForOther looks exactly once, which is enough after the message above
    // has been answered.
    EXPECT_EQ(WaitForOther("Configuration Properties", 0), nullptr);
    EXPECT_EQ(GantrellTestStore::CountDevices(), 7);
    CloseManager();
    CloseProgram(m_main);
}

// Sends the same refresh twice, with the sheet open and after it is closed. The second one takes
// effect, which shows that the first was ignored because of the sheet and not for some other
// reason.
TEST_F(ConfigManager, ARefreshWhileASheetIsOpenLeavesTheTreeAlone)
{
    InstallDemo();
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    Select("TN5250 over TCP/IP : Demo Host");
    Press(m_manager, 1033);
    HWND sheet = WaitForOther("Configuration Properties");
    ASSERT_NE(sheet, nullptr);
    // The printer goes behind the manager's back; the refresh is dropped.
    GantrellDevice printer = 0;
    // Device numbers are walked from 0 until 0 comes back. The match is just remembered here and
    // deleted after the loop, so the walk never continues from a deleted device.
    for (GantrellDevice d = GantrellNextDevice(0, 0); d; d = GantrellNextDevice(d, 0)) {
        DeviceRecord record = {};
        if (GantrellGetDeviceRecord(d, &record) == 0 && std::string(record.DeviceName) == "DEMOPRT")
            printer = d;
    }
    ASSERT_EQ(GantrellDeleteDevice(printer), 0);
    const UINT refresh = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");
    SendWithTimeout(m_manager, refresh, 0, 0);
    // The store no longer has the printer, but the tree must still show it.
    EXPECT_NE(Find(" : DEMOPRT"), nullptr);
    PressAndWait(sheet, IDCANCEL);
    SendWithTimeout(m_manager, refresh, 0, 0);
    EXPECT_EQ(Find(" : DEMOPRT"), nullptr);
    CloseManager();
    CloseProgram(m_main);
}

TEST_F(ConfigManager, OptionsShowTheGeneralPageAloneUnderTheApplicationTitle)
{
    InstallDemo();
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    Press(m_manager, 1038);
    // Found by its tab control and not by its caption, since the caption is what this test checks.
    HWND sheet = WaitForSheet();
    ASSERT_NE(sheet, nullptr);
    HWND tabs = FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr);
    EXPECT_EQ(SendWithTimeout(tabs, TCM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_NE(WindowText(sheet), kManagerTitle);
    EXPECT_NE(WindowText(sheet), "Configuration Properties");
    EXPECT_EQ(WindowText(sheet).find("Properties"), std::string::npos);
    EXPECT_EQ(WindowText(sheet), "Quorvin 5250 Terminal Emulator");
    PressAndWait(sheet, IDCANCEL);
    CloseManager();
    CloseProgram(m_main);
}

TEST_F(ConfigManager, AddRemoveMethodBesideAnotherEmulatorRefuses)
{
    InstallDemo();
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    // A hidden window of this class, owned by the test itself, is enough to pass for another
    // running emulator; no second program has to be started.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuorvinPrinter:WClass";
    RegisterClassA(&wc);
    HWND printer = CreateWindowA(wc.lpszClassName, "printer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    ASSERT_NE(printer, nullptr);
    Press(m_manager, 1032);
    EXPECT_TRUE(AnswerBox(*m_program,
                          "This action cannot be performed while another copy of the emulator is running or a "
                          "session is connected. Please close all other copies of the emulator, and ensure that "
                          "this emulator is not connected.",
                          IDOK, m_manager));
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    DestroyWindow(printer);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
    CloseManager();
    CloseProgram(m_main);
}

}  // namespace
}  // namespace kolvarintest
