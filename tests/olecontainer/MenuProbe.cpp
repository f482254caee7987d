// A message hook that the process test sets on the server's window thread,
// so that Windows loads this library into the server: a menu can only be
// read in the process that made it. The registered message "MenuProbe"
// posted to a frame (wParam: the window to answer) is answered there with
// that frame's menu bar as WM_COPYDATA text, one line per entry:
//   "<popup title>" for each popup of the bar, then "\t<id>\t<text>" for
//   each of its items (a separator is id 0 with no text).
#include <windows.h>

#include <string>

namespace {

std::string ItemText(HMENU menu, int position)
{
    char text[256] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

std::string DescribeBar(HMENU bar)
{
    std::string out;
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
        out += ItemText(bar, i) + "\n";
        HMENU popup = GetSubMenu(bar, i);
        for (int j = 0; popup && j < GetMenuItemCount(popup); ++j)
            out += "\t" + std::to_string(GetMenuItemID(popup, j)) + "\t" + ItemText(popup, j) + "\n";
    }
    return out;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == RegisterWindowMessageA("MenuProbe")) {
        const std::string text = DescribeBar(GetMenu(msg->hwnd));
        COPYDATASTRUCT data = {1, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
        SendMessageA(reinterpret_cast<HWND>(msg->wParam), WM_COPYDATA, reinterpret_cast<WPARAM>(msg->hwnd),
                     reinterpret_cast<LPARAM>(&data));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
