#pragma once
// The hourglass for the life of the object (or until Restore). Nested waits
// share one hourglass; the cursor of before comes back when the last ends.
#include <windows.h>

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Ends this wait early (before a message box, say); later calls do nothing.
    void Restore();

private:
    bool m_waiting = true;
};
