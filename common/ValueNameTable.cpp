/*
 * Translates between setting values and their resource strings, and fills combo and list boxes
 * with the names. Each lookup walks the rows from the top and loads the strings as it goes, ending
 * at the -1 row, or at once for a null table. A name that a Fill method put into a box can be
 * turned back into its value by ValueOfWindowText.
 */
#include "common/ValueNameTable.h"

#include <vector>

#include "common/ResourceString.h"

std::string ValueNameTable::NameOf(int value) const
{
    for (const ValueNameRow* r = m_rows; r && r->Value != -1; ++r) {
        if (r->Value == value)
            return LoadResourceString(r->AltNameId);
    }
    return std::string();
}

int ValueNameTable::ValueOf(const std::string& name) const
{
    for (const ValueNameRow* r = m_rows; r && r->Value != -1; ++r) {
        if (LoadResourceString(r->NameId) == name)
            return r->Value;
    }
    // -1 ends the table and also means not found, so no row can use it as a real value.
    return -1;
}

int ValueNameTable::ValueOfWindowText(HWND window) const
{
    int len = GetWindowTextLengthA(window);
    // The extra byte takes the terminator. The string is later built from the count actually
    // copied, since the reported length can be larger than the text.
    std::vector<char> text(static_cast<size_t>(len > 0 ? len : 0) + 1, '\0');
    int n = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return ValueOf(std::string(text.data(), n > 0 ? n : 0));
}

int ValueNameTable::ValueOfAltName(const std::string& altName) const
{
    for (const ValueNameRow* r = m_rows; r && r->Value != -1; ++r) {
        if (LoadResourceString(r->AltNameId) == altName)
            return r->Value;
    }
    return -1;
}

void ValueNameTable::FillComboBox(HWND combo, int selected) const
{
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    std::string selection;
    for (const ValueNameRow* r = m_rows; r && r->Value != -1; ++r) {
        std::string name = LoadResourceString(r->NameId);
        if (!name.empty())
            SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        // A later match replaces an earlier one; if its name is empty, the first item gets
        // selected.
        if (r->Value == selected)
            selection = name;
    }
    // An empty text selects the first item; not every combo box matches an
    // empty prefix, so that case is asked for directly.
    if (selection.empty())
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
    else
        SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(selection.c_str()));
}

void ValueNameTable::FillListBox(HWND list) const
{
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const ValueNameRow* r = m_rows; r && r->Value != -1; ++r) {
        std::string name = LoadResourceString(r->NameId);
        if (!name.empty())
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
}
