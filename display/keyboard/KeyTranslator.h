// The application's pre-translation of key messages: a key that the active
// session's keyboard map assigns becomes a character (WM_CHAR), a menu
// command (WM_COMMAND to the main window) or a host key ("QMRStr:
// QuorvinHostKey" to the focused view), dispatched at once; every other key
// goes on to the framework unchanged.
#pragma once
#include <windows.h>
#include "common/EmulatorSettings.h"
#include "display/keyboard/KeyboardMap.h"

extern const char HostKeyMessageName[];   // "QMRStr:QuorvinHostKey"

// What the translation needs of the application.
class KeyTranslationHost {
public:
    virtual ~KeyTranslationHost() = default;
    // TRUE when the main window exists and a view of its active document
    // has the keyboard focus.
    virtual bool HasFocusedView() = 0;
    // The active document's map; nullptr when there is no active document.
    virtual const KeyboardMap* ActiveKeyboardMap() = 0;
    virtual HWND MainWindow() = 0;
    virtual EmulatorSettings& ProgramSettings() = 0;
    virtual void Dispatch(const MSG& msg) { DispatchMessageA(&msg); }
};

// Modifier bits; the same numbers as the map's columns.
namespace KeyModifier {
constexpr int Alt = 1;
constexpr int Control = 2;
constexpr int Shift = 4;
}  // namespace KeyModifier

class KeyTranslator {
public:
    using KeyStateFunction = SHORT(WINAPI*)(int);

    explicit KeyTranslator(KeyTranslationHost& host);

    // TRUE when the message was turned into another one and dispatched (or
    // consumed); the caller then drops it.
    BOOL TranslateKey(MSG* msg);

    // A view gained the focus: SHIFT and the left CONTROL are taken from the
    // real key state, so that a modifier released while another window had
    // the focus does not change the next keys.
    void ViewGainedFocus(KeyStateFunction keyState = GetKeyState);

    int Modifiers() const { return modifiers_; }

private:
    KeyTranslationHost& host_;
    UINT hostKeyMessage_;
    int modifiers_ = 0;
};
