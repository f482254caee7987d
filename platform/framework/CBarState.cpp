// Saving and restoring where the frame's bars lie and whether they show, in
// sections of an ini file: "<name>-Summary" Bars=<count>, then one section
// "<name>-Bar<n>" per bar with BarID, Visible, DockBarID and, for a
// floating bar, XPos and YPos.
#include "platform/framework/CFrameWnd.h"

#include "platform/framework/CControlBar.h"

#include <cstdlib>
#include <string>

namespace {

// More than any frame holds; a file that claims more is not believed.
constexpr int kMaxBars = 32;
const int kMissing = static_cast<int>(0x80000000u);

std::string Section(LPCSTR name, int index)
{
    return std::string(name) + "-Bar" + std::to_string(index);
}

void WriteNumber(const std::string& section, LPCSTR key, long value, LPCSTR profile)
{
    WritePrivateProfileStringA(section.c_str(), key, std::to_string(value).c_str(), profile);
}

// The key's value as a whole decimal number, kMissing when it is absent or
// not a number.
int ReadNumber(const std::string& section, LPCSTR key, LPCSTR profile)
{
    char text[24] = {};
    GetPrivateProfileStringA(section.c_str(), key, "", text, sizeof text, profile);
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!text[0] || *end || value <= static_cast<long>(kMissing) || value > 0x7FFFFFFF)
        return kMissing;
    return static_cast<int>(value);
}

bool IsPlace(int value)
{
    return value >= AFX_IDW_DOCKBAR_TOP && value <= AFX_IDW_DOCKBAR_FLOAT;
}

}  // namespace

void CFrameWnd::SaveBarState(LPCSTR name, LPCSTR profile) const
{
    int index = 0;
    for (CControlBar* bar : m_controlBars) {
        if (!bar->m_hWnd || !bar->m_nDockBarID)
            continue;  // only bars that dock have a place to keep
        const std::string section = Section(name, index++);
        WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, profile);
        WriteNumber(section, "BarID", bar->GetDlgCtrlID(), profile);
        CWnd* floating = bar->GetFloatingFrame();
        const HWND shown = floating ? floating->m_hWnd : bar->m_hWnd;
        WriteNumber(section, "Visible", (::GetWindowLongA(shown, GWL_STYLE) & WS_VISIBLE) ? 1 : 0, profile);
        WriteNumber(section, "DockBarID", static_cast<long>(bar->m_nDockBarID), profile);
        if (floating) {
            RECT rect;
            floating->GetWindowRect(&rect);
            WriteNumber(section, "XPos", rect.left, profile);
            WriteNumber(section, "YPos", rect.top, profile);
        }
    }
    const std::string summary = std::string(name) + "-Summary";
    WriteNumber(summary, "Bars", index, profile);
    // Sections of bars this frame no longer has would be read back as theirs.
    for (int stale = index; stale < kMaxBars; ++stale)
        WritePrivateProfileStringA(Section(name, stale).c_str(), nullptr, nullptr, profile);
}

void CFrameWnd::LoadBarState(LPCSTR name, LPCSTR profile)
{
    const int count = ReadNumber(std::string(name) + "-Summary", "Bars", profile);
    if (count == kMissing || count < 0)
        return;
    for (int index = 0; index < count && index < kMaxBars; ++index) {
        const std::string section = Section(name, index);
        const int id = ReadNumber(section, "BarID", profile);
        CControlBar* bar = id == kMissing ? nullptr : GetControlBar(static_cast<UINT>(id));
        if (!bar || !bar->m_nDockBarID)
            continue;
        const int place = ReadNumber(section, "DockBarID", profile);
        if (place == AFX_IDW_DOCKBAR_FLOAT) {
            const int x = ReadNumber(section, "XPos", profile);
            const int y = ReadNumber(section, "YPos", profile);
            if (x != kMissing && y != kMissing)
                FloatControlBar(bar, POINT{x, y});
        } else if (IsPlace(place)) {
            DockControlBar(bar, static_cast<UINT>(place));
        }
        const int visible = ReadNumber(section, "Visible", profile);
        if (visible == 0 || visible == 1)
            ShowControlBar(bar, visible, TRUE);
    }
    RecalcLayout();
}
