/*
 * Counts the waits in progress, so the first one saves the cursor and the last to end puts it
 * back, or the arrow if there was none.
 */
#include "platform/framework/CWaitCursor.h"

namespace {
int g_waits = 0;
HCURSOR g_before = nullptr;
}  // namespace

CWaitCursor::CWaitCursor()
{
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    HCURSOR previous = SetCursor(wait);
    if (g_waits++ == 0)
        g_before = previous;
}

CWaitCursor::~CWaitCursor()
{
    Restore();
}

void CWaitCursor::Restore()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    if (--g_waits == 0)
        SetCursor(g_before ? g_before : LoadCursorA(nullptr, IDC_ARROW));
}
