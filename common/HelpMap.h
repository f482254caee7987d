// A dialog's context-help table: pairs {control id, help id} ended by a zero
// pair, in the form WinHelp takes with HELP_WM_HELP and HELP_CONTEXTMENU.
// The help id is the dialog's template id in the high word and the control
// id in the low word, so no table is written by hand.
#pragma once

#include <windows.h>

#include <cstdint>

class HelpMap {
public:
    static constexpr int kMaxPairs = 50;

    HelpMap() { Clear(); }

    void Clear();
    // Adds the pair of `controlId`; static labels (0, 0xFFFF, -1) get none,
    // and nothing is added once kMaxPairs pairs are stored. Returns whether
    // a pair was added.
    bool Add(int controlId, UINT dialogHelpId);
    // Clears the map and adds every child of `dialog` in Z order.
    void Build(HWND dialog, UINT dialogHelpId);

    int Count() const { return m_count; }
    // The help id of `controlId`, or 0 when it is not listed.
    DWORD Find(int controlId) const;
    // The pairs for WinHelp, always ended by a zero pair.
    const DWORD* Data() const { return &m_ids[0][0]; }

    static bool IsStaticId(int controlId);
    static DWORD MakeHelpId(UINT dialogHelpId, int controlId);

private:
    DWORD m_ids[kMaxPairs + 1][2];
    int m_count = 0;
};
