// Tables of named setting values: rows {value, name string id, alternative
// string id} ended by a row of value -1. Lists show the names; the
// alternative is a second text of the same value (for example a file stem).
#pragma once

#include <windows.h>

#include <string>

struct ValueNameRow
{
    int Value;
    UINT NameId;
    UINT AltNameId;
};

class ValueNameTable
{
public:
    explicit ValueNameTable(const ValueNameRow* rows) : m_rows(rows) {}

    // The alternative string of the first row with the value; "" when none.
    std::string NameOf(int value) const;
    // The value of the first row whose name (exactly) is the text; -1 when none.
    int ValueOf(const std::string& name) const;
    int ValueOfWindowText(HWND window) const;
    int ValueOfAltName(const std::string& altName) const;

    // Lists every non-empty name in table order; the combo box then selects
    // the name of the last row with the selected value, else its first item.
    void FillComboBox(HWND combo, int selected) const;
    void FillListBox(HWND list) const;

private:
    const ValueNameRow* m_rows; // not owned; NULL makes every call find nothing
};
