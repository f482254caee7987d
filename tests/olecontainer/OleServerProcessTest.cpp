// The display emulator as an OLE server: what a normal start writes in the
// registry, and a real container making, reading, saving and reloading the
// session object through Wine's ole32, which starts the program for it.
#include "display/document/KolvarinClassId.h"
#include "platform/framework/FrameworkIds.h"
#include "tests/kolvarin/KolvarinFixture.h"
#include "tests/support/CopyDataReceiver.h"

#include <commctrl.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <map>
#include <memory>

namespace kolvarintest {
namespace {

const char kSerializeBox[] = "OLE server asked to serialize";
const char kShellCommandKey[] = "QzdFile\\shell\\open\\command";

std::string ClassIdText()
{
    wchar_t wide[40] = {};
    StringFromGUID2(CLSID_KolvarinDoc, wide, 40);
    char narrow[40] = {};
    WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

// A key's default value under HKEY_CLASSES_ROOT; "<none>" when it is missing.
std::string ClassesValue(const std::string& key)
{
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS)
        return "<none>";
    return value;
}

void SetClassesValue(const std::string& key, const std::string& value)
{
    RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
}

std::string ProcessImageName(DWORD processId)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return "";
    std::string name;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == processId) {
            name = entry.szExeFile;
            break;
        }
    }
    CloseHandle(snapshot);
    return name.substr(name.find_last_of('\\') + 1);
}

// The visible top-level windows of another process, by class.
std::vector<std::string> VisibleWindowClasses(DWORD processId)
{
    struct Search {
        DWORD processId;
        std::vector<std::string> classes;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId && IsWindowVisible(window)) {
                char name[64] = {};
                GetClassNameA(window, name, sizeof name);
                s->classes.push_back(name);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.classes;
}

// A visible message box of any process with that text; the server is
// started by OLE, not by the test.
HWND WaitForBoxSaying(const std::string& text, DWORD ms = kWaitMs)
{
    const DWORD start = GetTickCount();
    do {
        struct Search {
            const std::string* text;
            HWND found;
        } search{&text, nullptr};
        EnumWindows(
            [](HWND window, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                char name[16] = {};
                GetClassNameA(window, name, sizeof name);
                if (IsWindowVisible(window) && std::string(name) == "#32770" && MessageBoxText(window) == *s->text) {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        PumpMessagesFor(50);
    } while (GetTickCount() - start < ms);
    return nullptr;
}

// The container's "name=value" lines.
std::map<std::string, std::string> ReadResults(const std::string& path)
{
    std::map<std::string, std::string> results;
    for (const std::string& line : ReadLines(path)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            results[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return results;
}

// The visible session window of a server process (started by OLE).
HWND VisibleServerWindow()
{
    for (HWND found = FindWindowExA(nullptr, nullptr, kMainClass, nullptr); found;
         found = FindWindowExA(nullptr, found, kMainClass, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(found, &owner);
        if (IsWindowVisible(found) && ProcessImageName(owner) == "Kolvarin.exe")
            return found;
    }
    return nullptr;
}

// The menu bar of another process's window, read inside that process by
// menuprobe.dll: popup titles, each followed by its items' "\t<id>\t<text>".
std::string MenuBarOf(HWND window)
{
    HMODULE probe = LoadLibraryA((TestProcess::BinDirectory() + "\\menuprobe.dll").c_str());
    auto hook = probe ? reinterpret_cast<HOOKPROC>(GetProcAddress(probe, "MenuProbeHook")) : nullptr;
    if (!hook)
        return "<no probe>";
    HHOOK installed = SetWindowsHookExA(WH_GETMESSAGE, hook, probe, GetWindowThreadProcessId(window, nullptr));
    std::string bar = "<no answer>";
    if (installed) {
        CopyDataReceiver receiver;
        PostMessageA(window, RegisterWindowMessageA("MenuProbe"), reinterpret_cast<WPARAM>(receiver.Handle()), 0);
        if (receiver.WaitFor(1, kWaitMs))
            bar = receiver.Packets().front().data;
        UnhookWindowsHookEx(installed);
    }
    FreeLibrary(probe);
    return bar;
}

// Whether a command's button on a toolbar of another process's window is
// enabled: 1 or 0, -1 when no toolbar of the window has it.
int ToolbarButtonEnabled(HWND window, UINT id)
{
    struct Search {
        UINT id;
        int enabled;
    } search{id, -1};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            char name[32] = {};
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) != TOOLBARCLASSNAMEA || SendMessageA(child, TB_COMMANDTOINDEX, s->id, 0) < 0)
                return TRUE;
            s->enabled = SendMessageA(child, TB_ISBUTTONENABLED, s->id, 0) ? 1 : 0;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.enabled;
}

class OleServer : public KolvarinTest {
protected:
    void SetUp() override
    {
        KolvarinTest::SetUp();
        m_shellCommand = ClassesValue(kShellCommandKey);
    }
    void TearDown() override
    {
        if (m_go)
            CloseHandle(m_go);
        if (m_shellCommand != "<none>")
            SetClassesValue(kShellCommandKey, m_shellCommand);
        KolvarinTest::TearDown();
    }

    // A normal start writes the server's entries; the program is closed again.
    void StartAndClose(const std::string& folder = "")
    {
        Start("", folder);
        HWND main = MainWindow();
        ASSERT_NE(main, nullptr);
        CloseProgram(main);
        ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    }

    // The container in one of its modes, after it opened the object in the
    // session window of the server that OLE started: m_window.
    void OpenInContainer(const std::string& name, const std::string& mode)
    {
        m_resultFile = m_work + name + ".txt";
        const std::string goName = "olecontainer-" + name + "-" + std::to_string(GetCurrentProcessId());
        m_go = CreateEventA(nullptr, TRUE, FALSE, goName.c_str());
        ASSERT_NE(m_go, nullptr);
        m_container = std::make_unique<TestProcess>(
            "olecontainer.exe", "\"" + m_work + name + ".stg\" \"" + m_resultFile + "\" " + goName + " " + mode);
        ASSERT_TRUE(m_container->Started()) << m_container->Error();
        ASSERT_TRUE(WaitForText(m_resultFile, "open=")) << ReadAll(m_resultFile);
        m_window = VisibleServerWindow();
        ASSERT_NE(m_window, nullptr) << "the open verb shows the session window";
    }

    // Lets the waiting container go on; its results once it ended.
    std::map<std::string, std::string> ContainerResults()
    {
        SetEvent(m_go);
        EXPECT_TRUE(m_container->WaitForExit(kWaitMs)) << ReadAll(m_resultFile);
        return ReadResults(m_resultFile);
    }

    std::string m_shellCommand;
    std::string m_resultFile;
    HANDLE m_go = nullptr;
    std::unique_ptr<TestProcess> m_container;
    HWND m_window = nullptr;
};

// Every expected "name=value" of the container's results.
void ExpectResults(const std::map<std::string, std::string>& results,
                   std::initializer_list<std::pair<const char*, const char*>> expected)
{
    for (const auto& [name, value] : expected) {
        const auto found = results.find(name);
        EXPECT_TRUE(found != results.end() && found->second == value)
            << name << " = " << (found == results.end() ? "<missing>" : found->second);
    }
}

TEST_F(OleServer, NormalStartRegistersTheLocalServerAndKeepsTheShellCommand)
{
    InstallDemo();
    const std::string classKey = "CLSID\\" + ClassIdText();
    SHDeleteKeyA(HKEY_CLASSES_ROOT, classKey.c_str());
    const std::string owned = "\"C:\\shell-owner\\open.exe\" \"%1\"";
    SetClassesValue(kShellCommandKey, owned);

    // A settings file in the start-up folder keeps this from counting as a
    // first start, whose registry script writes the shell keys itself.
    const std::string folder = ProgramFolder({});
    WriteAll(folder + "Kolvarin.ini", ReadAll(SettingsFile()));
    StartAndClose(folder);

    const std::string program = "\"" + folder + "Kolvarin.exe\"";
    EXPECT_EQ(LowerCase(ClassesValue(classKey + "\\LocalServer32")), LowerCase(program));
    EXPECT_EQ(ClassesValue(classKey + "\\ProgID"), "QzdFile");
    EXPECT_EQ(ClassesValue(classKey), "AS/400 Display Emulator Customisation");
    EXPECT_EQ(ClassesValue(classKey + "\\Verb\\0"), "&Edit,0,2");
    EXPECT_EQ(ClassesValue(classKey + "\\InprocHandler32"), "ole32.dll");
    EXPECT_EQ(ClassesValue("QzdFile\\CLSID"), ClassIdText());
    EXPECT_EQ(ClassesValue(kShellCommandKey), owned);
}

TEST_F(OleServer, ContainerMakesReadsSavesAndReloadsTheObject)
{
    InstallDemo();
    StartAndClose();
    // The splash is on, so that an embedded start shows whether it closes it.
    WriteSettings("Save=0\r\nSplashOFF=0\r\n");
    const std::string compound = m_work + "container.stg";
    const std::string resultFile = m_work + "container.txt";
    const std::string goName = "olecontainer-go-" + std::to_string(GetCurrentProcessId());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, goName.c_str());
    ASSERT_NE(go, nullptr);
    TestProcess container("olecontainer.exe", "\"" + compound + "\" \"" + resultFile + "\" " + goName);
    ASSERT_TRUE(container.Started()) << container.Error();

    // The container waits while the server runs: OLE started the program,
    // whose session window exists hidden, and the splash is gone.
    ASSERT_TRUE(WaitForText(resultFile, "run=")) << ReadAll(resultFile);
    DWORD first = 0;
    for (HWND window = FindWindowExA(nullptr, nullptr, kMainClass, nullptr); window;
         window = FindWindowExA(nullptr, window, kMainClass, nullptr)) {
        if (!IsWindowVisible(window))
            GetWindowThreadProcessId(window, &first);
    }
    EXPECT_NE(first, 0u) << "no hidden session window";
    EXPECT_EQ(ProcessImageName(first), "Kolvarin.exe");
    for (const std::string& shown : VisibleWindowClasses(first))
        ADD_FAILURE() << "an embedded start shows " << shown << "; the splash and the session window stay away";
    SetEvent(go);
    CloseHandle(go);

    // The save, then the load of the second object: each time the embedded
    // item shows the box, in a copy of the program of its own.
    std::vector<DWORD> servers;
    for (const char* step : {"save", "reload"}) {
        HWND box = WaitForBoxSaying(kSerializeBox);
        ASSERT_NE(box, nullptr) << step << ": " << ReadAll(resultFile);
        DWORD server = 0;
        GetWindowThreadProcessId(box, &server);
        servers.push_back(server);
        EXPECT_EQ(ProcessImageName(server), "Kolvarin.exe") << step;
        for (const std::string& shown : VisibleWindowClasses(server))
            EXPECT_NE(shown, kMainClass) << step << ": the session window stays hidden";
        Press(box, IDOK);
        // Gone before the next one is looked for.
        const DWORD pressed = GetTickCount();
        while (IsWindow(box) && GetTickCount() - pressed < kWaitMs)
            PumpMessagesFor(20);
    }
    ASSERT_TRUE(container.WaitForExit(kWaitMs)) << ReadAll(resultFile);
    EXPECT_EQ(servers[0], first);
    EXPECT_NE(servers[0], servers[1]) << "every object starts a program of its own";

    const std::map<std::string, std::string> results = ReadResults(resultFile);
    ExpectResults(results, {
        {"create", "0x00000000"},
        {"run", "0x00000000"},
        {"waited", "yes"},
        {"extent", "3000x3000"},
        {"getdata", "0x00000000"},
        {"text", "KOLVARIN ERROR: Terminal screen not connected to host. Could not copy\\r\\n"},
        {"save", "0x00000000"},
        {"open", "0x00000000"},
        {"close", "0x00000000"},
        {"shown", "1/1"},
        {"savedclass", "KolvarinDoc"},
        {"contents", "0"},
        {"reload", "0x00000000"},
        {"rerun", "0x00000000"},
        {"reloadextent", "3000x3000"},
        {"reloadclose", "0x00000000"},
        {"dispatch", "0x00000000"},
        {"dispatchname", "0x80020006"},  // DISP_E_UNKNOWNNAME
        {"done", "yes"},
    });
    // Each program ends when its container lets go of the object.
    for (DWORD server : servers) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, server);
        if (process) {
            EXPECT_EQ(WaitForSingleObject(process, kWaitMs), WAIT_OBJECT_0) << "server " << server << " still runs";
            CloseHandle(process);
        }
    }
    EXPECT_EQ(CallLog().find("GantrellOpenSession"), std::string::npos) << "an embedded start opens no session";
}

TEST_F(OleServer, ClosingTheObjectsWindowEndsTheServerWhileTheContainerHoldsIt)
{
    InstallDemo();
    StartAndClose();
    ASSERT_NO_FATAL_FAILURE(OpenInContainer("closed", "userclose"));
    HWND window = m_window;
    DWORD server = 0;
    GetWindowThreadProcessId(window, &server);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, server);
    ASSERT_NE(process, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process, kWaitMs), WAIT_OBJECT_0) << "the server ends with its window";
    CloseHandle(process);

    const std::map<std::string, std::string> results = ContainerResults();
    EXPECT_EQ(results.count("afterclose") ? results.at("afterclose") : "<missing>", "failed");
    EXPECT_EQ(results.count("done") ? results.at("done") : "<missing>", "yes");
}

TEST_F(OleServer, TheObjectOpenedInItsOwnWindowHasTheEmbeddedMenu)
{
    InstallDemo();
    // The normal menu, read from a normal start (which also registers the
    // server), to compare with.
    Start();
    HWND normal = MainWindow();
    ASSERT_NE(normal, nullptr);
    const std::string normalBar = MenuBarOf(normal);
    CloseProgram(normal);
    ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    ASSERT_NE(normalBar.find("\t" + std::to_string(ID_FILE_OPEN) + "\t"), std::string::npos) << normalBar;

    ASSERT_NO_FATAL_FAILURE(OpenInContainer("embedded", "embedded"));
    HWND window = m_window;

    // The container's document names the commands that go back to it; the
    // commands that would put another session in the object's place are gone,
    // and the other menus are the normal ones.
    const std::string bar = MenuBarOf(window);
    const std::string update = "\t" + std::to_string(ID_FILE_UPDATE) + "\t&Update Q&&A Report\n";
    const std::string exitReturn = "\t" + std::to_string(ID_APP_EXIT) + "\tE&xit && Return to Q&&A Report\n";
    EXPECT_EQ(bar.rfind("&File\n" + update, 0), 0u) << bar;
    EXPECT_NE(bar.find(exitReturn), std::string::npos) << bar;
    for (UINT gone : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE_AS, ID_FILE_MRU_FILE1})
        EXPECT_EQ(bar.find("\t" + std::to_string(gone) + "\t"), std::string::npos) << gone << " in\n" << bar;
    EXPECT_EQ(bar.substr(bar.find("&Edit\n")), normalBar.substr(normalBar.find("&Edit\n")));
    // Nor can the toolbar run them: the idle update disables them.
    for (UINT gone : {ID_FILE_NEW, ID_FILE_OPEN}) {
        const DWORD start = GetTickCount();
        while (ToolbarButtonEnabled(window, gone) != 0 && GetTickCount() - start < kWaitMs)
            PumpMessagesFor(20);
        EXPECT_EQ(ToolbarButtonEnabled(window, gone), 0) << gone << " on the toolbar";
    }

    // Update asks the container to save the object; Exit & Return closes the
    // window, and the container hears that it is no longer open, then closed.
    DWORD server = 0;
    GetWindowThreadProcessId(window, &server);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, server);
    ASSERT_NE(process, nullptr);
    PostMessageA(window, WM_COMMAND, ID_FILE_UPDATE, 0);
    PostMessageA(window, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(WaitForSingleObject(process, kWaitMs), WAIT_OBJECT_0) << "the server ends with its window";
    CloseHandle(process);

    ExpectResults(ContainerResults(), {{"advise", "0x00000000"},
                                       {"open", "0x00000000"},
                                       {"waited", "yes"},
                                       {"saverequests", "1"},
                                       {"shown", "1/1"},
                                       {"closed", "1"},
                                       {"done", "yes"}});
}

}  // namespace
}  // namespace kolvarintest
