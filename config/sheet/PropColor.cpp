/*
 * Edits a table of foreground and background colours, one pair for each attribute in the list. The
 * swatches show the pair of the selected line, and a click on one writes its colour back into
 * m_pairs. Copying from another session or loading defaults replaces the whole table and then goes
 * through ShowNewPairs. The selected list line decides which pair is used, so the handlers look it
 * up each time instead of storing it.
 */
#include "config/sheet/PropColor.h"

#include <cstring>
#include <memory>

#include "common/ValueNameTable.h"
#include "config/sheet/SheetServices.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigSessionIds.h"

namespace {

// The swatches form two groups of this size: 0 to 15 choose the foreground, 16 to 31 the
// background.
constexpr int kPaletteSize = 16;
constexpr int kNonDisplay = SessionColor::NonDisplay;

// The order is that of the swatches in each group. No colour occurs twice, so a stored colour can
// mark at most one swatch in a group.
const COLORREF Palette[kPaletteSize] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),   RGB(255, 255, 0),
    RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(127, 127, 127), RGB(223, 223, 223), RGB(127, 0, 0), RGB(0, 127, 0),
    RGB(0, 0, 127),     RGB(127, 127, 0),   RGB(127, 0, 127), RGB(0, 127, 127),
};

// The list sorts the names; a line is turned back into its pair by its text.
const ValueNameRow AttributeNames[] = {
    {0, IDS_COLOR_GREEN, 0},        {1, IDS_COLOR_WHITE, 0},     {2, IDS_COLOR_RED, 0},
    {3, IDS_COLOR_TURQUOISE, 0},    {4, IDS_COLOR_YELLOW, 0},    {5, IDS_COLOR_PINK, 0},
    {6, IDS_COLOR_BLUE, 0},         {7, IDS_COLOR_COMMAND_SPOT, 0}, {8, IDS_COLOR_MENU_SPOT, 0},
    {9, IDS_COLOR_NODISPLAY, 0},    {-1, 0, 0},
};

}  // namespace

BEGIN_MESSAGE_MAP(CPropColor, CTKXPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_FIRST_SWATCH, IDC_COLOR_LAST_SWATCH, OnColorButton)
    ON_BN_CLICKED(IDC_COLOR_COPY_FROM, OnCopyFrom)
    ON_BN_CLICKED(IDC_COLOR_BRIGHT, OnBrightDefault)
    ON_BN_CLICKED(IDC_COLOR_DARK, OnDarkDefault)
    ON_LBN_SELCHANGE(IDC_COLOR_ATTRIBUTES, ShowAttributeColors)
END_MESSAGE_MAP()

CPropColor::CPropColor() : CTKXPropertyPage(IDD_PROP_COLOR, 0)
{
    for (int i = 0; i < ColorSwatchCount; ++i)
        m_pButtons[i] = &m_buttons[i];
}

CPropColor::~CPropColor() = default;

void CPropColor::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    // The swatches' control ids must be consecutive, in the same order as m_buttons; OnColorButton
    // turns an id back into an index by subtraction.
    for (int i = 0; i < ColorSwatchCount; ++i)
        DDX_Control(pDX, IDC_COLOR_FIRST_SWATCH + i, m_buttons[i]);
    DDX_Control(pDX, IDC_COLOR_ATTRIBUTES, m_listAttributes);
}

BOOL CPropColor::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    for (int i = 0; i < ColorSwatchCount; ++i) {
        // The remainder gives both groups the same colours: swatches 2 and 18 both take
        // Palette[2], red.
        m_pButtons[i]->m_color = Palette[i % kPaletteSize];
        m_pButtons[i]->m_bChosen = 0;
    }
    ValueNameTable(AttributeNames).FillListBox(m_listAttributes.m_hWnd);
    return TRUE;
}

int CPropColor::GetSelectedAttribute()
{
    const LRESULT line = m_listAttributes.SendMessage(LB_GETCURSEL, 0, 0);
    if (line < 0)
        return -1;
    const LRESULT length = m_listAttributes.SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
    if (length < 0)
        return -1;
    // LB_GETTEXTLEN does not count the terminating zero that LB_GETTEXT writes, hence the extra
    // character here and the resize that removes it before the lookup.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    m_listAttributes.SendMessage(LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length));
    return ValueNameTable(AttributeNames).ValueOf(text);
}

void CPropColor::Repaint(int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (m_pButtons[i]->m_hWnd)
            m_pButtons[i]->InvalidateRect(nullptr, FALSE);
}

void CPropColor::ShowAttributeColors()
{
    const int attribute = GetSelectedAttribute();
    // The attribute is used as an index into m_pairs; -1 for no selection is turned away here too.
    if (attribute < 0 || attribute >= SessionColorCount)
        return;
    // A colour outside the palette leaves its whole group unchosen.
    for (int i = 0; i < kPaletteSize; ++i) {
        // The match is exact: RGB(128, 0, 0) marks nothing, although the palette has RGB(127, 0,
        // 0).
        m_pButtons[i]->m_bChosen = Palette[i] == m_pairs[attribute].Foreground ? 1 : 0;
        m_pButtons[kPaletteSize + i]->m_bChosen = Palette[i] == m_pairs[attribute].Background ? 1 : 0;
    }
    Repaint(0, ColorSwatchCount);
}

void CPropColor::OnColorButton(UINT id)
{
    const int clicked = static_cast<int>(id) - IDC_COLOR_FIRST_SWATCH;
    if (clicked < 0 || clicked >= ColorSwatchCount)
        return;
    // Only the clicked group is changed, so it works like a set of radio buttons. Swatch 20 clears
    // 16 to 31 except itself and offers Palette[4], blue, as the background.
    const int group = clicked < kPaletteSize ? 0 : kPaletteSize;
    for (int i = group; i < group + kPaletteSize; ++i)
        m_pButtons[i]->m_bChosen = i == clicked ? 1 : 0;
    Repaint(group, kPaletteSize);

    const int attribute = GetSelectedAttribute();
    // With no line selected the swatch stays marked, but no pair changes and the page is not set
    // as modified.
    if (attribute < 0 || attribute >= SessionColorCount)
        return;
    if (attribute == kNonDisplay) {
        // Non-display text is invisible: one colour for both.
        m_pairs[attribute].Foreground = m_pButtons[clicked]->m_color;
        m_pairs[attribute].Background = m_pButtons[clicked]->m_color;
        // The click marked a swatch in one group only; this marks the same colour in the other
        // group as well.
        ShowAttributeColors();
    } else {
        // Only a chosen swatch writes its colour. If the other group has none chosen because its
        // stored colour lies outside the palette, that colour is kept.
        for (int i = 0; i < kPaletteSize; ++i) {
            if (m_pButtons[i]->m_bChosen)
                m_pairs[attribute].Foreground = m_pButtons[i]->m_color;
            if (m_pButtons[kPaletteSize + i]->m_bChosen)
                m_pairs[attribute].Background = m_pButtons[kPaletteSize + i]->m_color;
        }
    }
    SetModified(TRUE);
}

void CPropColor::ShowNewPairs()
{
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the swatches have to be refreshed by a direct call.
    m_listAttributes.SendMessage(LB_SETCURSEL, 0, 0);
    ShowAttributeColors();
    SetModified(TRUE);
}

void CPropColor::OnCopyFrom()
{
    std::unique_ptr<SessionConfig> other = ReadChosenSessionFile();
    // Without a session to copy from, the pairs and the modified state stay as they are.
    if (!other)
        return;
    // The size is that of the destination, so Colors must have the same layout and at least as
    // many pairs as m_pairs.
    std::memcpy(m_pairs, other->Colors, sizeof m_pairs);
    ShowNewPairs();
}

void CPropColor::OnBrightDefault()
{
    LoadDefaultColors(m_pairs, 0);
    ShowNewPairs();
}

void CPropColor::OnDarkDefault()
{
    LoadDefaultColors(m_pairs, 1);
    ShowNewPairs();
}
