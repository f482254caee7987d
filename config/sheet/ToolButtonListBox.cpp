/*
 * Turns a toolbar button row into the picture number and name that the image list base class asks
 * for while drawing. The item data is a pointer to the row, so the rows must outlive the list
 * items. Macro names are looked up through the rows given to SetMacros, and other names come from
 * string resources.
 */
#include "config/sheet/ToolButtonListBox.h"

#include "config/manager/RecordText.h"
#include "common/ResourceString.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

constexpr int ButtonImageWidth = 16;

}  // namespace

// The range test rejects commands on both sides of the macro block: ID_MACRO_BUTTON_FIRST + 2
// gives row 2, ID_MACRO_BUTTON_FIRST - 1 gives -1.
int MacroRowOf(const ToolbarButton& button)
{
    const int row = button.Command - ID_MACRO_BUTTON_FIRST;
    return row >= 0 && row < MacroButtonCount ? row : -1;
}

CToolButtonListBox::CToolButtonListBox() : CImageListBox(IDB_CUSTOM_TOOLBAR, ButtonImageWidth) {}

CToolButtonListBox::~CToolButtonListBox() = default;

std::string CToolButtonListBox::ButtonText(const ToolbarButton& button) const
{
    switch (button.Kind) {
    case ToolbarKind::Macro: {
        const int row = MacroRowOf(button);
        std::string name = m_pMacros && row >= 0 ? FieldText(m_pMacros[row].Name) : std::string();
        return name.empty() ? "Macro Button" : name;
    }
    case ToolbarKind::Separator:
        return LoadResourceString(IDS_TOOL_SEPARATOR);
    default: {
        // The tip after the prompt: "Attention Key\nAttention" shows "Attention".
        const std::string command = button.Command > 0 ? LoadResourceString(static_cast<UINT>(button.Command)) : "";
        const std::size_t newline = command.find('\n');
        return newline == std::string::npos ? std::string() : command.substr(newline + 1);
    }
    }
}

int CToolButtonListBox::GetItemImage(int, DWORD_PTR data)
{
    const auto* button = reinterpret_cast<const ToolbarButton*>(data);
    return button ? button->Image : 0;
}

LPCSTR CToolButtonListBox::GetItemText(int, DWORD_PTR data)
{
    const auto* button = reinterpret_cast<const ToolbarButton*>(data);
    if (!button)
        return nullptr;
    // Kept in a member because the returned pointer must outlive this call; the next call
    // overwrites it.
    m_text = ButtonText(*button);
    return m_text.c_str();
}
