/*
 * Fills a fixed table of control and help ids from a dialog's child windows and searches it in
 * order.
 */
#include "common/HelpMap.h"

#include <cstring>

void HelpMap::Clear()
{
    std::memset(m_ids, 0, sizeof m_ids);
    m_count = 0;
}

bool HelpMap::IsStaticId(int controlId)
{
    return controlId == 0 || controlId == -1 || controlId == 0xFFFF;
}

DWORD HelpMap::MakeHelpId(UINT dialogHelpId, int controlId)
{
    // Dialog 0x81 with control 0x3E9 gives 0x008103E9; the mask keeps a negative control id out of
    // the high word.
    return (static_cast<DWORD>(dialogHelpId) << 16) | (static_cast<DWORD>(controlId) & 0xFFFFu);
}

bool HelpMap::Add(int controlId, UINT dialogHelpId)
{
    // The array has one row more than kMaxPairs, which stays zero and ends the table.
    if (IsStaticId(controlId) || m_count >= kMaxPairs)
        return false;
    m_ids[m_count][0] = static_cast<DWORD>(controlId);
    m_ids[m_count][1] = MakeHelpId(dialogHelpId, controlId);
    ++m_count;
    return true;
}

void HelpMap::Build(HWND dialog, UINT dialogHelpId)
{
    Clear();
    if (!dialog)
        return;
    for (HWND child = GetTopWindow(dialog); child; child = GetWindow(child, GW_HWNDNEXT))
        Add(GetDlgCtrlID(child), dialogHelpId);
}

DWORD HelpMap::Find(int controlId) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_ids[i][0] == static_cast<DWORD>(controlId))
            return m_ids[i][1];
    }
    return 0;
}
