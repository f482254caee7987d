// The owner-drawn lists of the ToolBar page: each item is a toolbar button
// (item data points to its ToolbarButton row), drawn as its picture from the
// custom toolbar's strip beside its name.
#pragma once

#include "common/ImageListBox.h"
#include "common/SessionConfig.h"

#include <string>

class CToolButtonListBox : public CImageListBox {
public:
    CToolButtonListBox();
    ~CToolButtonListBox() override;

    // The page's macro rows, for the names of macro buttons; none: every
    // macro button is "Macro Button".
    void SetMacros(const MacroButton* macros) { m_pMacros = macros; }

    // The text an item shows.
    std::string ButtonText(const ToolbarButton& button) const;

    int GetItemImage(int index, DWORD_PTR data) override;
    LPCSTR GetItemText(int index, DWORD_PTR data) override;

private:
    const MacroButton* m_pMacros = nullptr;
    std::string m_text;  // the text of the item being drawn
};

// The macro row a macro button plays; -1 when its command names none.
int MacroRowOf(const ToolbarButton& button);
