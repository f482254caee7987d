// One page shown by the host program in another process, driven with
// window messages: controls found by id on the shown page, lists picked by
// text, OK pressed, message boxes answered by a box watcher, and the
// outcome read from the host's result file.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "TestProcess.h"
#include "common/DriverLookups.h"
#include "tests/configmodel/ConfigTestSupport.h"

// Waits, with a deadline, until the condition holds.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs = 15000)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

class PageHost {
public:
    PageHost(const std::string& arguments, bool windows95 = false)
        : m_result(ResultPath()),
          m_process(windows95 ? "devpages_host95.exe" : "devpages_host.exe",
                    arguments + " --result \"" + m_result + "\"")
    {
        DeleteFileA(m_result.c_str());
        // The first window may be a box the page shows while the sheet is
        // being made; the sheet is the one with the tab control.
        if (HWND first = m_process.WaitForWindow("#32770"))
            m_thread = GetWindowThreadProcessId(first, nullptr);
        WaitUntil([this] { return (m_sheet = FindSheet()) != nullptr; });
    }
    ~PageHost() { DeleteFileA(m_result.c_str()); }

    bool Shown() const { return m_sheet != nullptr; }
    HWND Sheet() const { return m_sheet; }
    DWORD Thread() const { return m_thread; }
    HWND Page() const { return reinterpret_cast<HWND>(SendWithTimeout(m_sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }
    HWND Control(int id) const { return GetDlgItem(Page(), id); }

    std::string Text(int id) const { return WindowText(Control(id)); }
    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
    bool Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
    bool Checked(int id) const { return SendWithTimeout(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    // Picks the list entry of exactly that text, as the user would.
    bool Pick(int id, const std::string& text) const
    {
        HWND combo = Control(id);
        LRESULT index = SendWithTimeout(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(text.c_str()));
        if (index == CB_ERR)
            return false;
        SendWithTimeout(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendWithTimeout(Page(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        return true;
    }
    void SetText(int id, const std::string& text) const
    {
        SendWithTimeout(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void Click(int id) const { SendWithTimeout(Control(id), BM_CLICK, 0, 0); }
    // Posts OK; the boxes that follow are the watcher's.
    void PressOk() const
    {
        PostMessageA(m_sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(m_sheet, IDOK)));
    }
    // Waits until the host has handled everything posted so far (and no box
    // is up): true when it answered in time.
    bool Settle() const
    {
        bool ok = false;
        SendWithTimeout(m_sheet, WM_NULL, 0, 0, 10000, &ok);
        return ok;
    }
    bool Closed(DWORD timeoutMs = 15000) const { return m_process.WaitForExit(timeoutMs); }
    // Still open after everything posted so far was handled.
    bool StaysOpen() const { return Settle() && IsWindow(m_sheet) && !FindBox(); }

    // Waits for the host's next message box, presses the button and gives
    // the box's text ("" when no box came).
    std::string Answer(int button, DWORD timeoutMs = 15000) const
    {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindBox()) != nullptr; }, timeoutMs))
            return "";
        std::string text;
        EnumChildWindows(box, [](HWND child, LPARAM param) -> BOOL {
            char cls[32] = {};
            GetClassNameA(child, cls, sizeof cls);
            char value[2048] = {};
            if (_stricmp(cls, "Static") == 0 && GetWindowTextA(child, value, sizeof value) > 0)
                *reinterpret_cast<std::string*>(param) = value;
            return TRUE;
        }, reinterpret_cast<LPARAM>(&text));
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); });
        return text;
    }
    // A visible message box of the host, or nullptr.
    HWND FindBox() const { return FindTopLevel(true); }
    // The host's result file after it closed: "key=value" lines.
    std::string Result(const std::string& key) const
    {
        return ProfileLine(ReadWholeFile(m_result), key);
    }

    static std::string ProfileLine(const std::string& text, const std::string& key)
    {
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find("\r\n", at);
            if (end == std::string::npos)
                end = text.size();
            std::string line = text.substr(at, end - at);
            if (line.compare(0, key.size() + 1, key + "=") == 0)
                return line.substr(key.size() + 1);
            at = end + 2;
        }
        return "\x01";
    }

private:
    HWND FindSheet() const { return FindTopLevel(false); }
    // The host thread's visible box (captioned with the product name) or its
    // sheet (the dialog with a tab control).
    HWND FindTopLevel(bool box) const
    {
        struct Search {
            DWORD thread;
            bool box;
            HWND found;
        } search{m_thread, box, nullptr};
        if (!m_thread)
            return nullptr;
        EnumThreadWindows(m_thread, [](HWND w, LPARAM p) -> BOOL {
            auto* s = reinterpret_cast<Search*>(p);
            char cls[32] = {}, caption[64] = {};
            GetClassNameA(w, cls, sizeof cls);
            GetWindowTextA(w, caption, sizeof caption);
            if (std::string(cls) != "#32770")
                return TRUE;
            const bool sheet = GetDlgItem(w, 0x3020) != nullptr;
            if (s->box ? (!sheet && IsWindowVisible(w) && std::string(caption) == "Quorvin Client") : sheet) {
                s->found = w;
                return FALSE;
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    static std::string ResultPath()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        static int counter = 0;
        return std::string(temp) + "devpages-result-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(++counter) + ".txt";
    }

    std::string m_result;
    TestProcess m_process;
    HWND m_sheet = nullptr;
    DWORD m_thread = 0;
};

// The Windows 95 host copy runs as Windows 95 under Wine.
inline void UseWindows95ForHost()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\devpages_host95.exe", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS) {
        const char version[] = "win95";
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), sizeof version);
        RegCloseKey(key);
    }
}

// A stored device's record by name, read through the session server.
inline bool StoredDevice(const char* name, DeviceRecord& record, HostRecord* host = nullptr)
{
    int kind = 0;
    FindDeviceByName(record, name, host, &kind);
    return record.DeviceName[0] != 0;
}
