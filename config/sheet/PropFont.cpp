/*
 * Keeps the face, style and size boxes in step with the members that describe the session's font.
 * Opening the page collects the fixed-pitch faces into m_faces, selects the stored one, lists its
 * sizes in m_sizes and selects the stored size. Later a choice or a fully typed name goes through
 * TakeFace, TakeStyle or TakeSize into the members. A new face also refills the sizes, so the face
 * has to be settled before a size is taken. Changes to a box that must wait until its own
 * notification is over are posted and done in OnSelectLater.
 */
#include "config/sheet/PropFont.h"

#include <cstdlib>

#include "common/ValueNameTable.h"
#include "config/sheet/PageSupport.h"
#include "platform/framework/CDC.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigSessionIds.h"

namespace {

// The row value is what m_nFontStyle holds, and the row with -1 ends the table.
const ValueNameRow FontStyleTable[] = {
    {0, IDS_FONT_REGULAR, 0}, {1, IDS_FONT_BOLD, 0}, {2, IDS_FONT_ITALIC, 0}, {3, IDS_FONT_BOLD_ITALIC, 0}, {-1, 0, 0}};

// Posted by the edit handlers: wParam the combo box, lParam its item.
constexpr UINT WM_SELECT_LATER = WM_USER + 100;

// An item's text; empty when it has none or too long a one.
CString ItemText(const CComboBox& combo, int item)
{
    char text[64] = {};
    // CB_GETLBTEXT writes a terminating null as well, so 63 characters is the longest text that
    // fits. An item of CB_ERR also ends here, with an empty string.
    const LRESULT length = ::SendMessageA(combo.GetSafeHwnd(), CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0);
    if (length == CB_ERR || length >= static_cast<LRESULT>(sizeof text))
        return CString();
    ::SendMessageA(combo.GetSafeHwnd(), CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return CString(text);
}

int Selection(const CComboBox& combo)
{
    return static_cast<int>(::SendMessageA(combo.GetSafeHwnd(), CB_GETCURSEL, 0, 0));
}

// The item whose whole text is the box's text, ignoring case; CB_ERR when none.
int ExactItem(const CComboBox& combo)
{
    CString text;
    combo.GetWindowText(text);
    return static_cast<int>(::SendMessageA(combo.GetSafeHwnd(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(static_cast<const char*>(text))));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropFont, CTKXPropertyPage)
    ON_CBN_SELCHANGE(IDC_FONT_FACE, OnSelchangeFace)
    ON_CONTROL(CBN_EDITCHANGE, IDC_FONT_FACE, OnEditchangeFace)
    ON_CBN_SELCHANGE(IDC_FONT_STYLE, OnSelchangeStyle)
    ON_CONTROL(CBN_EDITCHANGE, IDC_FONT_STYLE, OnEditchangeStyle)
    ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSelchangeSize)
    ON_CONTROL(CBN_EDITCHANGE, IDC_FONT_SIZE, OnEditchangeSize)
    ON_BN_CLICKED(IDC_FONT_AUTOSIZE, OnAutosize)
    ON_MESSAGE(WM_SELECT_LATER, OnSelectLater)
END_MESSAGE_MAP()

CPropFont::CPropFont() : CTKXPropertyPage(IDD_PROP_FONT, 0)
{
    // The array is still empty here; EnumerateFaces fills it when the dialog opens.
    m_comboFace.SetFaceList(m_faces, &m_nFaces);
}

CPropFont::~CPropFont() = default;

void CPropFont::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT_SIZE_LABEL, m_staticSizeLabel);
    DDX_Control(pDX, IDC_FONT_STYLE, m_comboStyle);
    DDX_Control(pDX, IDC_FONT_SIZE, m_comboSize);
    DDX_Control(pDX, IDC_FONT_FACE, m_comboFace);
    DDX_Check(pDX, IDC_FONT_AUTOSIZE, m_bAutosize);
}

// Called by EnumFontFamiliesA once for each family, with the page as context. Returning 1 goes on
// to the next family, 0 ends the enumeration.
int CALLBACK CPropFont::CollectFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM context)
{
    auto* page = reinterpret_cast<CPropFont*>(context);
    // A full table stops the enumeration, so with 50 faces collected the families after them are
    // not offered.
    if (page->m_nFaces >= MaxFaces)
        return 0;
    if (!(font->lfPitchAndFamily & FIXED_PITCH))
        return 1;
    // Wine lists a family once for each of its character sets.
    for (int i = 0; i < page->m_nFaces; ++i)
        if (lstrcmpA(page->m_faces[i].name, font->lfFaceName) == 0)
            return 1;
    FontFaceEntry& entry = page->m_faces[page->m_nFaces++];
    lstrcpynA(entry.name, font->lfFaceName, static_cast<int>(sizeof entry.name));
    entry.isTrueType = (type & TRUETYPE_FONTTYPE) ? 1 : 0;
    return 1;
}

void CPropFont::EnumerateFaces()
{
    // Starting from zero keeps a second opening of the dialog from adding to the old list. The
    // callback runs inside EnumFontFamiliesA, so m_nFaces is final when that call returns.
    m_nFaces = 0;
    CClientDC dc(m_hWnd);
    if (dc.GetSafeHdc())
        EnumFontFamiliesA(dc.GetSafeHdc(), nullptr, &CPropFont::CollectFace, reinterpret_cast<LPARAM>(this));
}

BOOL CPropFont::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    FillFromTable(m_comboStyle, FontStyleTable, m_nFontStyle);

    EnumerateFaces();
    if (m_nFaces > 0) {
        const FontFaceEntry* chosen = nullptr;
        for (int i = 0; i < m_nFaces; ++i) {
            // The item carries the address of its entry instead of a string. The entries of
            // m_faces must therefore stay in place and unchanged while the box lists them.
            m_comboFace.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&m_faces[i]));
            if (lstrcmpA(m_faces[i].name, m_strFaceName) == 0)
                chosen = &m_faces[i];
        }
        // The item is found by its entry's address, so it does not matter whether the box keeps
        // the items in the order of m_faces.
        const int count = static_cast<int>(m_comboFace.SendMessage(CB_GETCOUNT));
        for (int i = 0; chosen && i < count; ++i)
            if (m_comboFace.EntryOf(i) == chosen)
                m_comboFace.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i));
        // A box without strings would show the item's data as its text:
        // the name goes in after the selection.
        m_bSettingFaceText = true;
        m_comboFace.SetWindowText(m_strFaceName);
        m_bSettingFaceText = false;

        // Has to follow the selection above, because -1 makes FillSizes ask the box which face is
        // selected.
        FillSizes(-1);
        if (m_sizes.IsScalable()) {
            char height[16];
            wsprintfA(height, "%d", m_nFontHeight);
            m_comboSize.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(height));
        } else {
            // A face with fixed sizes needs both width and height to match, since two entries may
            // share a height. The entry's own text then finds its line.
            for (int i = 0; i < m_sizes.Count(); ++i)
                if (m_sizes[i].width == m_nFontWidth && m_sizes[i].height == m_nFontHeight)
                    m_comboSize.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(m_sizes[i].text));
        }
        // If no line was selected for the stored size, this selects the first one and puts its
        // size into the members.
        TakeSelectedSize();
    }
    ShowSize();
    return TRUE;
}

void CPropFont::FillSizes(int faceItem)
{
    if (faceItem < 0)
        faceItem = Selection(m_comboFace);
    const FontFaceEntry* entry = m_comboFace.EntryOf(faceItem);
    if (!entry)
        return;
    // Comes after the check for a face, so that without one the old list and m_sizes stay as they
    // are and still belong together.
    m_comboSize.ResetContent();
    CClientDC dc(m_hWnd);
    m_sizes.Enumerate(dc.GetSafeHdc(), entry->name);
    if (m_sizes.IsScalable()) {
        for (const char* preset : TrueTypePresetSizes)
            m_comboSize.AddString(preset);
    } else {
        for (int i = 0; i < m_sizes.Count(); ++i)
            m_comboSize.AddString(m_sizes[i].text);
    }
}

void CPropFont::TakeSize(int item)
{
    // An entry with a fixed size supplies width and height. Otherwise the line's text is read as
    // the height: "12" gives height 12 and width 0, and a text that does not start with a number
    // gives height 0.
    if (!m_sizes.IsScalable() && item < m_sizes.Count()) {
        // The box lists the entries in their own order.
        m_nFontWidth = m_sizes[item].width;
        m_nFontHeight = m_sizes[item].height;
    } else {
        m_nFontHeight = std::atoi(ItemText(m_comboSize, item));
        m_nFontWidth = 0;
    }
}

void CPropFont::TakeSelectedSize()
{
    int item = Selection(m_comboSize);
    // Falls back to the first line, and returns with the members untouched when the box is empty.
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the size is taken by the call below and not by
    // OnSelchangeSize.
    if (item == CB_ERR) {
        if (m_comboSize.SendMessage(CB_GETCOUNT) <= 0)
            return;
        item = 0;
        m_comboSize.SendMessage(CB_SETCURSEL, 0);
    }
    TakeSize(item);
}

void CPropFont::TakeFace(int item)
{
    const FontFaceEntry* entry = m_comboFace.EntryOf(item);
    if (!entry)
        return;
    m_strFaceName = entry->name;
    CString shown;
    m_comboFace.GetWindowText(shown);
    // Writes the box only when its text differs, for instance when the name was typed in another
    // case. The flag makes OnEditchangeFace ignore an edit that comes from here.
    if (lstrcmpA(shown, m_strFaceName) != 0) {
        m_bSettingFaceText = true;
        m_comboFace.SetWindowText(m_strFaceName);
        m_bSettingFaceText = false;
    }
    // The sizes of the former face do not apply to this one, so the list is rebuilt and its first
    // size replaces the one in the members.
    FillSizes(item);
    m_comboSize.SendMessage(CB_SETCURSEL, 0);
    TakeSelectedSize();
}

void CPropFont::SelectLater(int controlId, int item)
{
    // A posted message waits in the queue until the current handler has returned; sending it would
    // change the box in the middle of its own notification.
    PostMessage(WM_SELECT_LATER, static_cast<WPARAM>(controlId), static_cast<LPARAM>(item));
}

LRESULT CPropFont::OnSelectLater(WPARAM controlId, LPARAM item)
{
    CWnd* box = GetDlgItem(static_cast<int>(controlId));
    if (!box)
        return 0;
    // The selection goes first, as it replaces the text of the edit; the face's name and the
    // highlight would be lost if they were set before it.
    box->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item));
    if (controlId == IDC_FONT_FACE) {
        if (const FontFaceEntry* entry = m_comboFace.EntryOf(static_cast<int>(item))) {
            m_bSettingFaceText = true;
            m_comboFace.SetWindowText(entry->name);
            m_bSettingFaceText = false;
        }
    }
    box->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    return 0;
}

void CPropFont::OnSelchangeFace()
{
    const int item = Selection(m_comboFace);
    if (!m_comboFace.EntryOf(item))
        return;
    TakeFace(item);
    // The box puts the item's text into its edit after this notification;
    // without strings that would be the item's data.
    SelectLater(IDC_FONT_FACE, item);
    SetModified(TRUE);
}

void CPropFont::OnEditchangeFace()
{
    // The page's own writes to the box must not be taken for typing, or TakeFace could be entered
    // again from within itself.
    if (m_bSettingFaceText)
        return;
    CString typed;
    m_comboFace.GetWindowText(typed);
    // Case is ignored here, unlike in CollectFace, so two listed names may match; the last of them
    // is taken.
    int found = CB_ERR;
    const int count = static_cast<int>(m_comboFace.SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        const FontFaceEntry* entry = m_comboFace.EntryOf(i);
        if (entry && lstrcmpiA(entry->name, typed) == 0)
            found = i;
    }
    // A name typed halfway matches nothing, and the face taken last stays in force until the text
    // is a whole name.
    if (found == CB_ERR)
        return;
    TakeFace(found);
    SelectLater(IDC_FONT_FACE, found);
    SetModified(TRUE);
}

void CPropFont::TakeStyle(int item)
{
    // Looks the style up by the line's text, so the order of the lines does not matter. A negative
    // value keeps the former style.
    const int value = ValueNameTable(FontStyleTable).ValueOf(static_cast<const char*>(ItemText(m_comboStyle, item)));
    if (value >= 0)
        m_nFontStyle = value;
}

void CPropFont::OnSelchangeStyle()
{
    TakeStyle(Selection(m_comboStyle));
    SetModified(TRUE);
}

void CPropFont::OnEditchangeStyle()
{
    const int item = ExactItem(m_comboStyle);
    if (item == CB_ERR)
        return;
    TakeStyle(item);
    SelectLater(IDC_FONT_STYLE, item);
    SetModified(TRUE);
}

void CPropFont::OnSelchangeSize()
{
    TakeSelectedSize();
    SetModified(TRUE);
}

void CPropFont::OnEditchangeSize()
{
    // A size that is not in the list is not taken, even for a scalable face; the members keep the
    // last listed size.
    const int item = ExactItem(m_comboSize);
    if (item == CB_ERR)
        return;
    TakeSize(item);
    SelectLater(IDC_FONT_SIZE, item);
    SetModified(TRUE);
}

void CPropFont::OnAutosize()
{
    // Reads the one check box directly, as ShowSize decides by this member and must see its new
    // state.
    m_bAutosize = ::SendMessageA(::GetDlgItem(m_hWnd, IDC_FONT_AUTOSIZE), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    ShowSize();
    SetModified(TRUE);
}

void CPropFont::ShowSize()
{
    // Hiding the size controls leaves their selection and the size members alone, so the same size
    // is back when the switch is turned off.
    const int show = m_bAutosize ? SW_HIDE : SW_SHOW;
    m_comboSize.ShowWindow(show);
    m_staticSizeLabel.ShowWindow(show);
}
