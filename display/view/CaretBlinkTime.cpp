#include "display/view/CaretBlinkTime.h"

namespace {
// A blink time so long the caret stays on.
constexpr UINT SteadyBlinkTime = 0xFFFF;
}  // namespace

void CaretBlinkTime::Suppress()
{
    if (!m_saved) {
        m_saved = GetCaretBlinkTime();
        if (!m_saved)
            return;
    }
    SetCaretBlinkTime(SteadyBlinkTime);
}

void CaretBlinkTime::Restore()
{
    if (m_saved) {
        SetCaretBlinkTime(m_saved);
        m_saved = 0;
    }
}

CaretBlinkTime& CaretBlinkTime::Process()
{
    static CaretBlinkTime instance;
    return instance;
}
