#pragma once
// Process tests of the real Kolvarin.exe: a private session-server store
// with the demo configuration and its call log, fresh program settings,
// session files in a scratch folder, and helpers that find the program's
// windows and message boxes and read its toolbars and tips from outside.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/sessionserver/GantrellTestStore.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/TestProcess.h"

namespace kolvarintest {

constexpr DWORD kWaitMs = 20000;
constexpr char kMainClass[] = "QuorvinClient:WClass";
constexpr char kProduct[] = "Quorvin Client";

struct Cell {
    int width;
    int height;
};

// The cell of a screen font made as the view makes a session's.
inline Cell FontCell(const char* face, int height, int width)
{
    LOGFONTA lf = {};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FIXED_PITCH;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return {static_cast<int>(tm.tmAveCharWidth), static_cast<int>(tm.tmHeight + tm.tmExternalLeading)};
}

inline void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The scan codes the program sent, in order, from the call log.
inline std::vector<int> SentScanCodes(const std::string& log)
{
    std::vector<int> codes;
    const std::string call = "GantrellSendScanCode(";
    for (size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + 1)) {
        const size_t comma = log.find(", ", at);
        const size_t close = log.find(") -> 0x0", at);
        const size_t end = log.find('\n', at);
        if (comma == std::string::npos || close == std::string::npos || close > end)
            continue;   // refused: sent again later
        codes.push_back(static_cast<int>(std::strtol(log.c_str() + comma + 2, nullptr, 16)));
    }
    return codes;
}

inline std::string WindowsFile(const char* name)
{
    char dir[MAX_PATH] = {};
    GetWindowsDirectoryA(dir, sizeof dir);
    return std::string(dir) + "\\" + name;
}

inline std::string Profile(const std::string& path, const char* section, const char* key)
{
    char value[512] = {};
    GetPrivateProfileStringA(section, key, "", value, sizeof value, path.c_str());
    return value;
}

inline std::string LowerCase(std::string text)
{
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

inline HWND WaitForBox(const TestProcess& process, DWORD ms = kWaitMs)
{
    return WaitForDialog(process, ms);
}

// Waits for a box, checks its caption and text, presses the button.
// `except` is a dialog of the program that is not the box (a main window
// that is a dialog).
inline ::testing::AssertionResult AnswerBox(const TestProcess& process, const std::string& text, int button,
                                            HWND except = nullptr)
{
    HWND box = WaitForDialog(process, kWaitMs, except);
    if (!box)
        return ::testing::AssertionFailure() << "no message box; expected \"" << text << "\"";
    const std::string caption = WindowText(box);
    const std::string shown = MessageBoxText(box);
    Press(box, button);
    // The box must be gone before the next one is looked for.
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(20);
    if (shown != text)
        return ::testing::AssertionFailure() << "box says \"" << shown << "\", expected \"" << text << "\"";
    if (caption != kProduct)
        return ::testing::AssertionFailure() << "box caption \"" << caption << "\"";
    return ::testing::AssertionSuccess();
}

// A window of another emulator's class in the test process while it lives:
// the program under test takes it for another copy running.
class OtherEmulatorWindow {
public:
    explicit OtherEmulatorWindow(const char* className) : m_class(className)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = m_class.c_str();
        RegisterClassA(&wc);
        m_window = CreateWindowA(wc.lpszClassName, "other", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance,
                                 nullptr);
    }
    ~OtherEmulatorWindow()
    {
        if (m_window)
            DestroyWindow(m_window);
        UnregisterClassA(m_class.c_str(), GetModuleHandleA(nullptr));
    }
    OtherEmulatorWindow(const OtherEmulatorWindow&) = delete;
    OtherEmulatorWindow& operator=(const OtherEmulatorWindow&) = delete;
    bool Exists() const { return m_window != nullptr; }

private:
    std::string m_class;
    HWND m_window = nullptr;
};

// Memory in another process for the messages whose pointers are not carried
// across (toolbar buttons, tool-tip requests).
class RemoteBuffer {
public:
    RemoteBuffer(DWORD processId, size_t size)
        : m_process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId)),
          m_size(size)
    {
        if (m_process)
            m_address = VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBuffer()
    {
        if (m_address)
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        if (m_process)
            CloseHandle(m_process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    void* Address() const { return m_address; }
    bool Write(const void* data, size_t size) const
    {
        return m_address && WriteProcessMemory(m_process, m_address, data, size, nullptr);
    }
    bool Read(void* data, size_t size) const
    {
        return m_address && ReadProcessMemory(m_process, m_address, data, size, nullptr);
    }

private:
    HANDLE m_process;
    void* m_address = nullptr;
    size_t m_size;
};

struct BarButton {
    int command;
    int image;
    BYTE state;
    BYTE style;
    int width;  // of its item rectangle
};

// The buttons of a toolbar of another process.
inline std::vector<BarButton> ReadToolbar(HWND toolbar, DWORD processId)
{
    std::vector<BarButton> buttons;
    RemoteBuffer remote(processId, sizeof(TBBUTTON) + sizeof(RECT));
    const int count = static_cast<int>(SendWithTimeout(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        RECT rect = {};
        if (!SendWithTimeout(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(remote.Address())) ||
            !remote.Read(&button, sizeof button))
            break;
        if (SendWithTimeout(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(remote.Address())))
            remote.Read(&rect, sizeof rect);
        buttons.push_back({button.idCommand, button.iBitmap, button.fsState, button.fsStyle,
                           static_cast<int>(rect.right - rect.left)});
    }
    return buttons;
}

// The screen rectangle of a toolbar's button in another process.
inline RECT ButtonRect(HWND toolbar, DWORD processId, int index)
{
    RemoteBuffer remote(processId, sizeof(RECT));
    RECT rect = {};
    if (SendWithTimeout(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(remote.Address())))
        remote.Read(&rect, sizeof rect);
    MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Moves the pointer as the user does, through the system's input.
inline void MovePointer(int x, int y)
{
    SetCursorPos(x, y);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (x * 65535) / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = (y * 65535) / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// The tip the program shows while the pointer rests on a button.
inline std::string HoverTip(const TestProcess& process, HWND toolbar, int index, const std::string& unlike)
{
    const RECT rect = ButtonRect(toolbar, process.Id(), index);
    const DWORD start = GetTickCount();
    int step = 0;
    while (GetTickCount() - start < kWaitMs) {
        // The pointer comes to rest on the button, as the tip control waits
        // for; it moves again now and then in case the first move was lost.
        if (step++ % 10 == 0)
            MovePointer((rect.left + rect.right) / 2 + (step / 10) % 2, (rect.top + rect.bottom) / 2);
        PumpMessagesFor(150);
        for (HWND window : process.TopLevelWindows()) {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 || !IsWindowVisible(window))
                continue;
            const std::string text = WindowText(window);
            if (!text.empty() && text != unlike)
                return text;
        }
    }
    return "<no tip>";
}

// Types a path into a file dialog's name box and presses OK.
inline ::testing::AssertionResult ChooseInFileDialog(const TestProcess& process, const std::string& path)
{
    HWND dialog = WaitForBox(process);
    if (!dialog)
        return ::testing::AssertionFailure() << "no file dialog";
    // The explorer style has a combo box for the name, the old style an edit.
    HWND name = GetDlgItem(dialog, 0x47C);
    if (!name)
        name = GetDlgItem(dialog, 0x480);
    if (!name)
        return ::testing::AssertionFailure() << "no file name box";
    SendWithTimeout(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    Press(dialog, IDOK);
    return ::testing::AssertionSuccess();
}

// The environment every test of the program starts from.
class KolvarinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        static int counter = 0;
        m_work = std::string(temp) + "kolvarin-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++counter) + "\\";
        CreateDirectoryA(m_work.c_str(), nullptr);
        m_callLog = m_store.Dir() + "calls.log";
        m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\n");
        SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", (m_store.Dir() + "testhooks.ini").c_str());
        WriteSettings("Save=1\r\nSplashOFF=1\r\n");
        DeleteFileA(WindowsFile("brimoran.ini").c_str());
    }

    void TearDown() override
    {
        m_program.reset();
        SetEnvironmentVariableA("GANTRELL_TEST_HOOKS", nullptr);
        DeleteFileA(SettingsFile().c_str());
        DeleteFileA(WindowsFile("brimoran.ini").c_str());
        // The scratch folder with the sessions and program folders; the
        // operation takes a list ended by an empty name.
        std::string folder = m_work.substr(0, m_work.size() - 1);
        folder.push_back('\0');
        folder.push_back('\0');
        SHFILEOPSTRUCTA remove = {};
        remove.wFunc = FO_DELETE;
        remove.pFrom = folder.c_str();
        remove.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        SHFileOperationA(&remove);
    }

    static std::string SettingsFile() { return WindowsFile("Kolvarin.ini"); }
    void WriteSettings(const std::string& mainKeys) const
    {
        WriteAll(SettingsFile(), "[Main]\r\n" + mainKeys);
    }
    void FailCall(const char* function) const
    {
        m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\nFailCall=" + function + "\r\n");
    }

    // The demo configuration: a TN5250 driver with one method, the display
    // DEMODSP and the printer DEMOPRT on the demo host.
    void InstallDemo()
    {
        m_driver = m_store.AddDriverWithCard("DEMO5250.CFG", "KRN5250T.DLL", 0, "Demo Host");
        ASSERT_NE(m_driver, 0u);
        ASSERT_NE(GantrellTestStore::AddDevice(m_driver, 0, "DEMODSP", 0), 0u);
        ASSERT_NE(GantrellTestStore::AddDevice(m_driver, 0, "DEMOPRT", 1, 45), 0u);
        ASSERT_TRUE(GantrellTestStore::SetHost(m_driver, 0, "demohost"));
    }

    std::string SessionFile(const std::string& name, const std::string& sessionKeys,
                            const std::string& moreSections = "") const
    {
        const std::string path = m_work + name;
        WriteAll(path, "[Session]\r\n" + sessionKeys + moreSections);
        return path;
    }

    TestProcess& Start(const std::string& arguments = "", const std::string& folder = "")
    {
        m_program = folder.empty() ? std::make_unique<TestProcess>("Kolvarin.exe", arguments)
                                   : std::make_unique<TestProcess>("Kolvarin.exe", arguments, folder);
        EXPECT_TRUE(m_program->Started()) << m_program->Error();
        return *m_program;
    }

    HWND MainWindow(DWORD ms = kWaitMs) const { return WaitForVisibleWindow(*m_program, kMainClass, ms); }

    // Closes the program as the user does, answering OK to the sign-off question.
    void CloseProgram(HWND main)
    {
        if (!m_program || !m_program->IsRunning())
            return;
        PostMessageA(main, WM_CLOSE, 0, 0);
        const DWORD start = GetTickCount();
        while (!m_program->WaitForExit(50) && GetTickCount() - start < kWaitMs) {
            if (HWND box = WaitForBox(*m_program, 0))
                Press(box, GetDlgItem(box, IDOK) ? IDOK : IDYES);
        }
    }

    std::string CallLog() const { return ReadAll(m_callLog); }

    // Waits until the call log holds the text.
    bool WaitForCall(const std::string& text, DWORD ms = kWaitMs) const
    {
        const DWORD start = GetTickCount();
        while (CallLog().find(text) == std::string::npos) {
            if (GetTickCount() - start > ms)
                return false;
            PumpMessagesFor(30);
        }
        return true;
    }

    // A program folder of the test's own: the program, the server and the
    // demo host's files, and whatever the test adds.
    std::string ProgramFolder(const std::vector<std::string>& extraFiles)
    {
        const std::string bin = TestProcess::BinDirectory() + "\\";
        const std::string folder = m_work + "program\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        for (const char* file : {"Kolvarin.exe", "Gantrell.dll"})
            CopyFileA((bin + file).c_str(), (folder + file).c_str(), FALSE);
        for (const std::string& file : extraFiles) {
            const std::string name = file.substr(file.find_last_of('\\') + 1);
            CopyFileA(file.c_str(), (folder + name).c_str(), FALSE);
        }
        for (const char* sub : {"demohost\\", "demohost\\screens\\"})
            CreateDirectoryA((folder + sub).c_str(), nullptr);
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((bin + "demohost\\screens\\*.scr").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                CopyFileA((bin + "demohost\\screens\\" + found.cFileName).c_str(),
                          (folder + "demohost\\screens\\" + found.cFileName).c_str(), FALSE);
            } while (FindNextFileA(find, &found));
            FindClose(find);
        }
        m_folders.push_back(folder);
        return folder;
    }

    GantrellTestStore m_store;
    GantrellDriver m_driver = 0;
    std::string m_work;
    std::string m_callLog;
    std::unique_ptr<TestProcess> m_program;
    std::vector<std::string> m_folders;
};

}  // namespace kolvarintest
