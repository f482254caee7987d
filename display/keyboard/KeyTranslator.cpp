/*
 * Looks up each pressed key in the active map, using modifiers_ as the column, and dispatches the
 * message that fits the code found. TranslateKey works in a fixed order: CONTROL and the
 * numeric-pad ENTER become key indexes, the modifiers are updated, and only then is the map read.
 * SHIFT and the left CONTROL are remembered between calls, which is why ViewGainedFocus has to
 * refresh them.
 */
#include "display/keyboard/KeyTranslator.h"

#include "display/api/ApiMessages.h"

#include "common/HostKeyCode.h"

const char HostKeyMessageName[] = "QMRStr:QuorvinHostKey";

namespace {

constexpr LPARAM ExtendedKey = 1 << 24;
constexpr LPARAM AltHeld = 1 << 29;
constexpr LPARAM PreviousDown = 1 << 30;

bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }
bool IsKeyUp(UINT message) { return message == WM_KEYUP || message == WM_SYSKEYUP; }

}  // namespace

KeyTranslator::KeyTranslator(KeyTranslationHost& host)
    : host_(host), hostKeyMessage_(ApiMessages().HostKey)
{
}

void KeyTranslator::ViewGainedFocus(KeyStateFunction keyState)
{
    // The high bit of the key state means down. ALT is not refreshed here because TranslateKey
    // takes it from each key it translates.
    auto down = [keyState](int key) { return (keyState(key) & 0x8000) != 0; };
    modifiers_ = down(VK_SHIFT) ? modifiers_ | KeyModifier::Shift : modifiers_ & ~KeyModifier::Shift;
    modifiers_ = down(VK_LCONTROL) ? modifiers_ | KeyModifier::Control : modifiers_ & ~KeyModifier::Control;
}

BOOL KeyTranslator::TranslateKey(MSG* msg)
{
    if (!host_.HasFocusedView())
        return FALSE;

    bool translate = false;
    // These remember that wParam was replaced, so that a key nobody consumes can get its virtual
    // key back at the end.
    bool wasControl = false;
    bool wasNumpadEnter = false;
    if (IsKeyDown(msg->message)) {
        bool extended = (msg->lParam & ExtendedKey) != 0;
        if (msg->wParam == VK_CONTROL) {
            msg->wParam = extended ? KeyIndex::RightControl : KeyIndex::LeftControl;
            wasControl = true;
        } else if (msg->wParam == VK_RETURN && extended) {
            msg->wParam = KeyIndex::NumpadEnter;
            wasNumpadEnter = true;
        }
        translate = true;
        if (msg->wParam == VK_SHIFT) {
            modifiers_ |= KeyModifier::Shift;
            translate = false;
        } else if (msg->wParam == static_cast<WPARAM>(KeyIndex::LeftControl)) {
            // Held down, the left CONTROL sends its key once.
            modifiers_ |= KeyModifier::Control;
            // Bit 30 is set on repeats, so only the first press reaches the look-up; the repeats
            // leave through the restoring code at the end.
            translate = (msg->lParam & PreviousDown) == 0;
        } else if (msg->wParam == VK_SNAPSHOT) {
            translate = false;   // PRINTSCREEN acts on its release
        }
    } else if (IsKeyUp(msg->message)) {
        if (msg->wParam == VK_SHIFT) {
            modifiers_ &= ~KeyModifier::Shift;
        } else if (msg->wParam == VK_CONTROL && (msg->lParam & ExtendedKey) == 0) {
            modifiers_ &= ~KeyModifier::Control;
        } else if (msg->wParam == VK_SNAPSHOT) {
            // A release carries bit 30 set. Clearing it makes the message look like a first press,
            // and lParam is copied into the message sent out.
            msg->lParam &= ~PreviousDown;
            translate = true;
        }
    }

    if (translate) {
        // ALT is read from bit 29 of the key itself, so an ALT left over from an earlier key is
        // dropped before the look-up.
        if ((msg->lParam & AltHeld) == 0) {
            modifiers_ &= ~KeyModifier::Alt;
        } else if (msg->wParam == 'T' || msg->wParam == 'C') {
            // ALT+T and ALT+C bring back the tool box and the host-key box;
            // the settings are written with the program's settings.
            EmulatorSettings& settings = host_.ProgramSettings();
            std::int32_t& shown = msg->wParam == 'T' ? settings.ShowToolbox : settings.ShowHostKeybox;
            if (shown == 0)
                shown = 1;
            return TRUE;
        } else {
            modifiers_ |= KeyModifier::Alt;
        }

        HostKeyCode code = 0;
        const KeyboardMap* map = host_.ActiveKeyboardMap();
        if (map && msg->wParam < static_cast<WPARAM>(KeyIndexCount)) {
            // The whole modifier word serves as the column: SHIFT alone is 4 and picks the SHIFT
            // code, but SHIFT with the left CONTROL is 6, matches no column and gives the plain
            // code.
            KeySlot slot{static_cast<std::int32_t>(msg->wParam), modifiers_};
            code = GetKeyAssignment(map, &slot);
        }
        // Tested after the look-up, so CONTROL+TAB wins over whatever the map assigns to TAB.
        if ((modifiers_ & KeyModifier::Control) && msg->wParam == VK_TAB)
            code = HostKey::ControlTab;

        // Without an active document there is no map: the key goes on as it is.
        if (code != 0 && map) {
            MSG out = *msg;
            // The limits are tested upwards, so 255 is the last code sent as a character and only
            // codes above LastCommand become host keys.
            if (code <= 0xFF) {
                out.message = WM_CHAR;
                out.wParam = code;
            } else if (code <= HostKey::LastCommand) {
                out.message = WM_COMMAND;
                out.wParam = code;
                out.lParam = 0;
                out.hwnd = host_.MainWindow();
            } else {
                out.message = hostKeyMessage_;
                out.wParam = code;
            }
            // Without a main window a command has no receiver; it is not dispatched, yet the key
            // still counts as consumed.
            if (out.hwnd)
                host_.Dispatch(out);
            return TRUE;
        }
    }

    if (wasControl)
        msg->wParam = VK_CONTROL;
    // The numeric-pad ENTER goes on under its key index, unless there is no
    // session map at all: then the key is passed on as it came.
    if (wasNumpadEnter && !host_.ActiveKeyboardMap())
        msg->wParam = VK_RETURN;
    return FALSE;
}
