// The manager's commands that run the session property sheet: a new device
// and its session file, a device renamed or turned into a printer (its
// customization moves, the open session follows), and the first method and
// device of a driver without one, opened by the start-up afterwards.
#include "tests/configmgr/ConfigManagerFixture.h"

namespace kolvarintest {
namespace {

constexpr char kDemoMethod[] = "TN5250 over TCP/IP : Demo Host";
constexpr char kOpenNow[] = "Do you want to open this new configuration now?";

struct NewDeviceCase {
    const char* device;
    bool printer;
    const char* existing;   // the file already at the device's path, or null
    bool homeMissing;       // the home directory does not exist
};

class ConfigManagerNewDevice : public ConfigManager, public ::testing::WithParamInterface<NewDeviceCase> {};

TEST_P(ConfigManagerNewDevice, TheSheetMakesTheDeviceAndItsSessionFile)
{
    const NewDeviceCase& c = GetParam();
    InstallDemo();
    const std::string home = c.homeMissing ? m_work + "gone\\" : m_home;
    WriteSettings("Save=1\r\nSplashOFF=1\r\nHomeDir=" + home + "\r\n");
    const std::string defaultPath = home + c.device + (c.printer ? ".QZP" : ".QZD");
    if (c.existing)
        WriteAll(defaultPath, c.existing);
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    ASSERT_TRUE(EnterDevice(kDemoMethod, 1036, c.device, c.printer));

    std::string path = defaultPath;
    if (c.homeMissing) {
        // The writer asks first, then the manager offers another place.
        const std::string retry = LowerCase(AnswerNext(IDCANCEL));
        EXPECT_EQ(retry.rfind(LowerCase("Unable to save " + defaultPath + ".\nError: "), 0), 0u) << retry;
        EXPECT_EQ(LowerCase(AnswerNext(IDOK)), LowerCase("Unable to write the customization file " + defaultPath +
                                                         ".\nDo you want to select where to write this file?"));
        EXPECT_TRUE(ChooseFile(m_work + "chosen"));
        path = m_work + "chosen" + (c.printer ? ".qzp" : ".qzd");
    }
    EXPECT_TRUE(AnswerBox(*m_program, kOpenNow, IDNO, m_manager));
    EXPECT_TRUE(WaitForItem(std::string("demohost : ") + c.device));

    EXPECT_EQ(Profile(path, "Session", "HostLinkName"), c.device);
    if (c.existing) {
        // An existing customization keeps everything else.
        EXPECT_EQ(Profile(path, "Session", "ScreenSize"), "2");
        EXPECT_EQ(Profile(path, "Keyboard", "Map"), "mine");
    }
    if (c.printer && !c.existing)
        ExpectNewPrinterKeys(path);
    DeviceRecord record = {};
    bool stored = false;
    for (GantrellDevice d = GantrellNextDevice(0, 0); d && !stored; d = GantrellNextDevice(d, 0))
        stored = GantrellGetDeviceRecord(d, &record) == 0 &&
                 std::string(record.DeviceName, strnlen(record.DeviceName, sizeof record.DeviceName)) == c.device;
    ASSERT_TRUE(stored);
    EXPECT_EQ(record.BaseId == kBaseIdDisplay, !c.printer);
    CloseManager();
    CloseProgram(m_main);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigManagerNewDevice,
    ::testing::Values(NewDeviceCase{"NEWPRT", true, nullptr, false},
                      NewDeviceCase{"NEWDSP", false,
                                    "[Session]\r\nHostLinkName=OLDDEV\r\nScreenSize=2\r\n[Keyboard]\r\nMap=mine\r\n",
                                    false},
                      NewDeviceCase{"LOSTPRT", true, nullptr, true}));

constexpr char kSpareSession[] = "[Session]\r\nHostLinkName=SPARE\r\nScreenSize=2\r\n";

struct MoveCase {
    const char* newName;
    bool toPrinter;
    bool sourceExists;
    const char* target;        // an existing file at the new path, or null
    int overwrite;             // the answer to "already exists"
    const char* sourceAfter;   // the old path's content afterwards, null: gone
    const char* targetAfter;   // the new path's, null: none
};

class ConfigManagerMoveFile : public ConfigManager, public ::testing::WithParamInterface<MoveCase> {};

// The device SPARE, not the open session's, changes name or kind.
TEST_P(ConfigManagerMoveFile, TheCustomizationFollowsTheDevice)
{
    const MoveCase& c = GetParam();
    InstallDemo();
    ASSERT_NE(GantrellTestStore::AddDevice(m_driver, 0, "SPARE", 2), 0u);
    ASSERT_TRUE(GantrellTestStore::SetHost(m_driver, 2, "sparehost"));
    const std::string source = m_home + "SPARE.QZD";
    const std::string target = m_home + c.newName + (c.toPrinter ? ".QZP" : ".QZD");
    if (c.sourceExists)
        WriteAll(source, kSpareSession);
    if (c.target)
        WriteAll(target, c.target);
    ASSERT_NE(OpenFromFileNew("DEMODSP"), nullptr);
    ASSERT_TRUE(EnterDevice("sparehost : SPARE", 1033, c.newName, c.toPrinter));
    if (c.target) {
        // The program gives its paths in lower case.
        EXPECT_EQ(LowerCase(AnswerNext(c.overwrite)),
                  LowerCase("The file " + target + " already exists.\nOK to overwrite this file?"));
        if (c.overwrite != IDOK) {
            // The target stays, so the rename fails and says so.
            AnswerNext(IDOK);
            EXPECT_EQ(LowerCase(AnswerNext(IDOK)), LowerCase("Unable to rename " + source + "\nto " + target +
                                                             "\nYou should use window to rename this file."));
        }
    }
    // The item follows once every question is answered.
    const std::string item = std::string("sparehost : ") + c.newName;
    ASSERT_TRUE(WaitForItem(item));
    EXPECT_EQ(Find(item)->image, c.toPrinter ? 3 : 1);
    if (c.sourceAfter)
        EXPECT_EQ(ReadAll(source), c.sourceAfter);
    else
        EXPECT_EQ(GetFileAttributesA(source.c_str()), INVALID_FILE_ATTRIBUTES);
    if (c.targetAfter)
        EXPECT_EQ(ReadAll(target), c.targetAfter);
    else
        EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
    CloseManager();
    CloseProgram(m_main);
}

INSTANTIATE_TEST_SUITE_P(
    Renames, ConfigManagerMoveFile,
    ::testing::Values(
        // A display turned printer: the file is renamed, its content as it was.
        MoveCase{"SPARE", true, true, nullptr, 0, nullptr, kSpareSession},
        MoveCase{"OTHER", false, true, "[Session]\r\nHostLinkName=OTHER\r\n", IDOK, nullptr,
                 "[Session]\r\nHostLinkName=OTHER\r\nScreenSize=2\r\n"},
        MoveCase{"OTHER", false, true, "[Session]\r\nHostLinkName=OTHER\r\n", IDCANCEL, kSpareSession,
                 "[Session]\r\nHostLinkName=OTHER\r\n"},
        // Without a customization there is nothing to move and nothing to say.
        MoveCase{"OTHER", false, false, nullptr, 0, nullptr, nullptr},
        // Only the case changes: the file is its own target and must stay.
        MoveCase{"Spare", false, true, nullptr, 0, "[Session]\r\nHostLinkName=Spare\r\nScreenSize=2\r\n",
                 "[Session]\r\nHostLinkName=Spare\r\nScreenSize=2\r\n"}));

class ConfigManagerRenameOpen : public ConfigManager, public ::testing::WithParamInterface<bool> {};

// The open session's device is renamed. Its session file moves when it is
// the device's customization; one kept elsewhere stays where it is. Either
// way the document names the new device.
TEST_P(ConfigManagerRenameOpen, TheOpenSessionFollowsTheDevice)
{
    const bool customization = GetParam();
    InstallDemo();
    const std::string oldPath = customization ? m_home + "DEMODSP.QZD" : m_work + "elsewhere.qzd";
    const std::string newPath = customization ? m_home + "RENAMED.QZD" : oldPath;
    WriteAll(oldPath, "[Session]\r\nHostLinkName=DEMODSP\r\nScreenSize=2\r\n");
    ASSERT_NE(OpenFileThenManager(oldPath), nullptr);
    ASSERT_TRUE(EnterDevice("demohost : DEMODSP", 1033, "RENAMED", false));
    EXPECT_TRUE(WaitForItem("demohost : RENAMED"));
    if (customization) {
        EXPECT_EQ(GetFileAttributesA(oldPath.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(Profile(newPath, "Session", "HostLinkName"), "RENAMED");
        EXPECT_EQ(Profile(newPath, "Session", "ScreenSize"), "2");
    } else {
        EXPECT_EQ(Profile(oldPath, "Session", "HostLinkName"), "DEMODSP");
    }
    CloseManager();

    // Saved, the document writes its own file and names the new device;
    // nothing comes back under the old name.
    EXPECT_NE(LowerCase(WindowText(m_main)).find(customization ? "renamed" : "elsewhere"), std::string::npos)
        << WindowText(m_main);
    WriteAll(newPath, "[Session]\r\nHostLinkName=STALE\r\nScreenSize=2\r\n");
    SendWithTimeout(m_main, WM_COMMAND, ID_FILE_SAVE_COMMAND, 0);
    EXPECT_EQ(Profile(newPath, "Session", "HostLinkName"), "RENAMED");
    if (customization)
        EXPECT_EQ(GetFileAttributesA(oldPath.c_str()), INVALID_FILE_ATTRIBUTES);
    CloseProgram(m_main);
    // The moved file is the one to open next time, in either list.
    if (customization)
        EXPECT_EQ(LowerCase(Profile(SettingsFile(), "Main", "LastFile")), LowerCase(newPath));
    EXPECT_EQ(LowerCase(Profile(SettingsFile(), "Recent File List", "File1")), LowerCase(newPath));
}

INSTANTIATE_TEST_SUITE_P(SessionFile, ConfigManagerRenameOpen, ::testing::Bool());

// The start-up finds a driver without any method: the first method and
// device are made in two sheets, and the start-up opens their display
// session afterwards.
TEST_F(ConfigManager, PropertiesOfNotConfiguredMakeTheFirstMethodAndDeviceAndTheirSessionOpens)
{
    ASSERT_NE(m_store.AddDriver("fresh.cfg", "KRN5250T.DLL"), 0u);
    TestProcess& program = Start();
    ASSERT_TRUE(AnswerBox(program,
                          "You have not configured any emulation devices.\nYou must configure at least one device "
                          "before you can use the emulator.\nOK to configure now.",
                          IDOK));
    ASSERT_NE(WaitForManager(), nullptr);
    Select("Not Configured");
    Press(m_manager, 1033);
    HWND method = WaitForSheet();
    ASSERT_NE(method, nullptr);
    SetOnPage(method, IDC_METHOD_NAME, "Fresh");
    PressAndWait(method, IDOK);
    ASSERT_FALSE(IsWindow(method)) << "the method page refused";
    HWND device = WaitForSheet();
    ASSERT_NE(device, nullptr);
    SetOnPage(device, IDC_DEVICE_NAME, "FIRST");
    SetOnPage(device, IDC_TELNET_ADDRESS, "fresh.example");
    PressAndWait(device, IDOK);
    ASSERT_FALSE(IsWindow(device)) << "the device page refused";
    EXPECT_TRUE(WaitForItem("TN5250 over TCP/IP : Fresh"));
    const std::string path = m_home + "FIRST.QZD";
    EXPECT_EQ(Profile(path, "Session", "HostLinkName"), "FIRST");
    CloseManager();
    m_main = MainWindow();
    ASSERT_NE(m_main, nullptr);
    EXPECT_NE(LowerCase(WindowText(m_main)).find("first"), std::string::npos) << WindowText(m_main);
    CloseProgram(m_main);
}

}  // namespace
}  // namespace kolvarintest
