// The system caret blink time, which the view stops while it shows a steady
// caret. The setting is the whole desktop's, so the time saved here goes
// back on focus loss, at teardown and when the process ends, whatever way.
#pragma once
#include <windows.h>

class CaretBlinkTime {
public:
    CaretBlinkTime() = default;
    ~CaretBlinkTime() { Restore(); }
    CaretBlinkTime(const CaretBlinkTime&) = delete;
    CaretBlinkTime& operator=(const CaretBlinkTime&) = delete;

    // Saves the current time (once) and stops the blinking.
    void Suppress();
    // Puts the saved time back and forgets it.
    void Restore();
    // The saved time, 0 while none is saved.
    UINT Saved() const { return m_saved; }

    // The process's one instance: its destructor restores at exit.
    static CaretBlinkTime& Process();

private:
    UINT m_saved = 0;
};
