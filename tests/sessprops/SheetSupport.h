// The session property sheet seen from another process: its tabs, its
// buttons and the page shown, and the small host program that opens it in
// the configuration manager's modes.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/configmodel/ConfigTestSupport.h"
#include "tests/kolvarin/KolvarinFixture.h"

namespace sessproptest {

using kolvarintest::RemoteBuffer;

// Waits, with a deadline, until the condition holds.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 15000)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        PumpMessagesFor(20);
    }
    return true;
}

// A property sheet is the dialog with the tab control.
inline bool IsSheet(HWND window)
{
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    return std::string(cls) == "#32770" && GetDlgItem(window, 0x3020) != nullptr;
}

inline HWND FindSheet(const TestProcess& process)
{
    for (HWND window : process.TopLevelWindows())
        if (IsSheet(window) && IsWindowVisible(window))
            return window;
    return nullptr;
}

inline HWND WaitForSheet(const TestProcess& process, DWORD ms = 20000)
{
    HWND sheet = nullptr;
    WaitUntil([&] { return (sheet = FindSheet(process)) != nullptr || !process.IsRunning(); }, ms);
    return sheet;
}

// The tab texts of a sheet in another process, in order.
inline std::vector<std::string> TabTexts(HWND sheet, DWORD processId)
{
    std::vector<std::string> texts;
    HWND tabs = GetDlgItem(sheet, 0x3020);
    RemoteBuffer remote(processId, sizeof(TCITEMA) + 128);
    const int count = static_cast<int>(SendWithTimeout(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = static_cast<char*>(remote.Address()) + sizeof(TCITEMA);
        item.cchTextMax = 127;
        if (!remote.Write(&item, sizeof item) ||
            !SendWithTimeout(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote.Address())))
            break;
        // The item, then its text where pszText pointed.
        std::vector<char> whole(sizeof(TCITEMA) + 128, '\0');
        remote.Read(whole.data(), whole.size() - 1);
        texts.emplace_back(whole.data() + sizeof(TCITEMA));
    }
    return texts;
}

// A key of an ini file, parsed from the file's text as it is on disk now,
// so that no cached copy of the profile functions stands in for it;
// "<none>" when the file has no such key.
inline std::string IniValue(const std::string& path, const std::string& section, const std::string& key)
{
    const std::string text = ReadWholeFile(path);
    bool inSection = false;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            inSection = lstrcmpiA(line.c_str(), ("[" + section + "]").c_str()) == 0;
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos && lstrcmpiA(line.substr(0, equals).c_str(), key.c_str()) == 0)
            return line.substr(equals + 1);
    }
    return "<none>";
}

// The colour the screen shows at the middle of a window.
inline COLORREF ScreenColourAtCentre(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return colour;
}

inline HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(SendWithTimeout(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// The sheet's Apply button (hidden in every mode but the session's).
inline HWND ApplyButton(HWND sheet)
{
    return GetDlgItem(sheet, 0x3021);
}

// Waits until the sheet's thread has handled everything posted so far.
inline bool Settle(HWND sheet)
{
    bool ok = false;
    SendWithTimeout(sheet, WM_NULL, 0, 0, 10000, &ok);
    return ok;
}

inline void PostButton(HWND sheet, int id)
{
    PostMessageA(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, id)));
}

inline UINT RefreshMessage()
{
    static const UINT message = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");
    return message;
}

// A visible message box of the process other than the sheet: its text in
// `text`, nullptr when none came in time.
inline HWND WaitForBox(const TestProcess& process, std::string* text, DWORD ms = 15000)
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND window : process.TopLevelWindows()) {
            char cls[32] = {};
            GetClassNameA(window, cls, sizeof cls);
            if (std::string(cls) == "#32770" && IsWindowVisible(window) && !IsSheet(window)) {
                found = window;
                return true;
            }
        }
        return false;
    }, ms);
    if (found && text)
        *text = MessageBoxText(found);
    return found;
}

// The host program with the sheet open in one mode; the result file holds
// what the callers read back after it closed.
class SheetHost {
public:
    explicit SheetHost(const std::string& arguments)
        : m_result(ResultPath()), m_process("sessprops_host.exe", arguments + " --result \"" + m_result + "\"")
    {
        DeleteFileA(m_result.c_str());
        m_sheet = WaitForSheet(m_process);
    }
    ~SheetHost() { DeleteFileA(m_result.c_str()); }

    HWND Sheet() const { return m_sheet; }
    const TestProcess& Process() const { return m_process; }
    std::vector<std::string> Tabs() const { return TabTexts(m_sheet, m_process.Id()); }
    bool Closed(DWORD ms = 15000) const { return m_process.WaitForExit(ms); }
    std::string Result(const std::string& key) const
    {
        const std::string text = ReadWholeFile(m_result);
        const std::string start = key + "=";
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find("\r\n", at);
            if (end == std::string::npos)
                end = text.size();
            if (text.compare(at, start.size(), start) == 0)
                return text.substr(at + start.size(), end - at - start.size());
            at = end + 2;
        }
        return "<none>";
    }

private:
    static std::string ResultPath()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        static int counter = 0;
        return std::string(temp) + "sessprops-result-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(++counter) + ".txt";
    }

    std::string m_result;
    TestProcess m_process;
    HWND m_sheet = nullptr;
};

}  // namespace sessproptest
