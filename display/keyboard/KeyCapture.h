// Key capture for the key-assignment dialog: while the dialog asks for a
// key, the application's message filter turns every key into a {key index,
// modifier} pair sent to the dialog as "QMRStr:QuorvinRefreshKey", and no
// key reaches the dialog's controls or the session.
#pragma once
#include <windows.h>
#include <cstdint>

extern const char RefreshKeyMessageName[];         // "QMRStr:QuorvinRefreshKey"
extern const char FlushMessageQueueMessageName[];  // "QMRStr:QuorvinFlushMessageQueue"

struct CapturedKey {
    std::int32_t Key;        // key index: the virtual key, 1/2 left/right CONTROL, 4 numeric-pad ENTER
    std::int32_t Modifiers;  // 0 none, 1 ALT, 4 SHIFT: the last modifier pressed
};

struct KeyCaptureState {
    std::int32_t Mode = 0;   // 0 off, 1 on
    HWND Target = nullptr;
    CapturedKey Key{0, 0};
};

class KeyCapture {
public:
    KeyCapture();

    void SetKeyCapture(int mode, HWND target);
    bool Capturing() const { return state_.Mode != 0; }

    // TRUE when the filter took the message; FALSE: the framework's filter
    // goes on with it.
    BOOL Filter(const MSG* msg);

private:
    void Send();

    KeyCaptureState state_;
    UINT refreshKeyMessage_;
    UINT flushMessage_;
    CapturedKey lastSent_{0, 0};
    bool sent_ = false;
};
