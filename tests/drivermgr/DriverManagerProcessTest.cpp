// The driver manager in the real program, opened by the start-up with an
// empty store: a driver installed from the demo disk and removed again.
#include "tests/kolvarin/KolvarinFixture.h"

#include "resources/kolvarin/DriverManagerIds.h"

namespace kolvarintest {
namespace {

const char kNoDrivers[] =
    "There are no device drivers installed to work with the emulator.\nYou must install and configure at least "
    "one device driver before you can use the emulator.\nOK to install now?";
const char kManager[] = "New Connection Method";

std::string DemoDisk()
{
    const std::string bin = TestProcess::BinDirectory();
    return bin.substr(0, bin.find_last_of("\\/") + 1) + "driverdisk\\";
}

// A visible window of the program with that caption.
HWND WaitForCaption(const TestProcess& process, const std::string& caption, DWORD ms = kWaitMs)
{
    const DWORD start = GetTickCount();
    do {
        for (HWND window : process.TopLevelWindows())
            if (IsWindowVisible(window) && WindowText(window) == caption)
                return window;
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
    const DWORD start = GetTickCount();
    while (ListLines(list) != lines) {
        if (GetTickCount() - start > kWaitMs)
            return false;
        PumpMessagesFor(30);
    }
    return true;
}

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
    const std::string shown = MessageBoxText(box);
    Press(box, button);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(20);
    if (shown != text)
        return ::testing::AssertionFailure() << "box says \"" << shown << "\", expected \"" << text << "\"";
    return ::testing::AssertionSuccess();
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

class DriverManagerProcess : public KolvarinTest {};

TEST_F(DriverManagerProcess, EmptyStoreInstallsTheTn5250DriverFromTheDiskAndRemovesIt)
{
    TestProcess& program = Start();
    ASSERT_TRUE(AnswerBox(program, kNoDrivers, IDOK));
    HWND manager = WaitForCaption(program, kManager);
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
    Select(install, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    Press(install, IDOK);

    // The server's rescan at the end of the update finds the new driver.
    EXPECT_TRUE(WaitForLines(drivers, {"TN5250 (TCP/IP) Driver"})) << ListLines(drivers).size();
    EXPECT_NE(GetFileAttributesA((m_store.Dir() + "KRN5250T.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadAll(m_store.Dir() + "KRN5250T.CFG").rfind("[Driver]", 0), 0u);
    EXPECT_EQ(Profile(SettingsFile(), "Uninstall", "KRN5250T.CFG"), "");


    // Removal: asked with the configuration path; refused while another
    // emulator's window exists, then done.
    const std::string companion = WindowsFile("krn5250t.ini");
    WriteAll(companion, "[Adapter]\r\n");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QuorvinPrinter:WClass";
    RegisterClassA(&wc);
    HWND printer =
        CreateWindowA(wc.lpszClassName, "printer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(printer, nullptr);
    Select(manager, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    EXPECT_TRUE(Enabled(manager, IDC_REMOVE_DRIVER));
    const std::string question = "OK to remove the device driver\n" + LowerCase(m_store.Dir() + "krn5250t.cfg") +
                                 "\nAll devices configured for this driver will also be removed.";
    const char kAnotherEmulator[] =
        "This action cannot be performed while another copy of the emulator is running or a session is connected. "
        "Please close all other copies of the emulator, and ensure that this emulator is not connected.";
    Press(manager, IDC_REMOVE_DRIVER);
    EXPECT_TRUE(AnswerProductBox(program, question, IDOK));
    EXPECT_TRUE(AnswerProductBox(program, kAnotherEmulator, IDOK));
    EXPECT_NE(GetFileAttributesA((m_store.Dir() + "KRN5250T.CFG").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesA(companion.c_str()), INVALID_FILE_ATTRIBUTES);
    DestroyWindow(printer);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);

    Select(manager, IDC_DRIVER_LIST, "TN5250 (TCP/IP) Driver");
    Press(manager, IDC_REMOVE_DRIVER);
    EXPECT_TRUE(AnswerProductBox(program, question, IDOK));
    EXPECT_TRUE(WaitForLines(drivers, {}));
    EXPECT_EQ(GetFileAttributesA((m_store.Dir() + "KRN5250T.CFG").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(companion.c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileA(companion.c_str());
    // What the installation copied stays.
    EXPECT_NE(GetFileAttributesA((m_store.Dir() + "KRN5250T.DLL").c_str()), INVALID_FILE_ATTRIBUTES);

    // Closed, the start-up looks again and still finds no driver.
    Press(manager, IDCANCEL);
    EXPECT_TRUE(AnswerProductBox(program, kNoDrivers, IDCANCEL));
    EXPECT_TRUE(program.WaitForExit(kWaitMs));
}

}  // namespace
}  // namespace kolvarintest
