/*
 * Keeps the last key and modifier pressed as one pair and reports it to the target window when it
 * changes. Filter updates the pair from key messages, and Send compares it with lastSent_, so a
 * key repeating while held is reported once. SetKeyCapture supplies the mode and the window both
 * rely on.
 */
#include "display/keyboard/KeyCapture.h"

#include "display/api/ApiMessages.h"

#include "common/TraceClient.h"
#include "display/keyboard/KeyboardMap.h"

const char RefreshKeyMessageName[] = "QMRStr:QuorvinRefreshKey";
const char FlushMessageQueueMessageName[] = "QMRStr:QuorvinFlushMessageQueue";

namespace {

constexpr LPARAM ExtendedKey = 1 << 24;
constexpr std::int32_t ModifierAlt = 1;
constexpr std::int32_t ModifierShift = 4;

bool Same(const CapturedKey& a, const CapturedKey& b) { return a.Key == b.Key && a.Modifiers == b.Modifiers; }

}  // namespace

KeyCapture::KeyCapture()
    : refreshKeyMessage_(ApiMessages().RefreshKey),
      flushMessage_(ApiMessages().FlushMessageQueue)
{
}

void KeyCapture::SetKeyCapture(int mode, HWND target)
{
    state_.Mode = mode;
    state_.Target = target;
    state_.Key = CapturedKey{0, 0};
}

void KeyCapture::Send()
{
    // SendMessageA returns only after the window has handled the message, so the pointer into
    // state_ stays valid while it is read.
    if (state_.Target && !Same(state_.Key, lastSent_)) {
        sent_ = true;
        SendMessageA(state_.Target, refreshKeyMessage_, 0, reinterpret_cast<LPARAM>(&state_.Key));
        lastSent_ = state_.Key;
    }
}

BOOL KeyCapture::Filter(const MSG* msg)
{
    if (!msg)
        return FALSE;
    if (msg->message == flushMessage_)
        Trace("Flush Message Received and Dispatched\n");
    if (state_.Mode == 0)
        return FALSE;
    Trace("Keyboard is Captured\n");

    bool extended = (msg->lParam & ExtendedKey) != 0;
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (msg->wParam) {
        case VK_RETURN: state_.Key.Key = extended ? KeyIndex::NumpadEnter : VK_RETURN; break;
        case VK_SHIFT: state_.Key.Modifiers = ModifierShift; break;
        case VK_CONTROL: state_.Key.Key = extended ? KeyIndex::RightControl : KeyIndex::LeftControl; break;
        case VK_MENU: state_.Key.Modifiers = ModifierAlt; break;
        default: state_.Key.Key = static_cast<std::int32_t>(msg->wParam); break;
        }
        Send();
        return TRUE;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (msg->wParam == VK_SHIFT || msg->wParam == VK_MENU) {
            state_.Key.Modifiers = 0;
            if (sent_)
                Send();
            // Recorded even when nothing was sent: with {0, 0} here, pressing ALT again gives {0,
            // 1}, which differs and is reported.
            lastSent_ = state_.Key;
            return TRUE;
        }
        sent_ = false;
        if (state_.Target)
            SendMessageA(state_.Target, refreshKeyMessage_, 0, 0);   // the key was released
        state_.Key.Key = 0;
        // With the key back at 0, a second press of the same key differs from lastSent_ and is
        // sent, while a SHIFT still held and repeating gives {0, 4} again and is not.
        lastSent_ = CapturedKey{0, state_.Key.Modifiers};
        return TRUE;
    default:
        return FALSE;
    }
}
