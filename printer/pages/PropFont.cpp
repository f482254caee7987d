/*
 * Lists the fixed-pitch fonts of the print engine's printer device and shows a sample of the
 * selected one. Opening the page enumerates the faces into the list box, selects the stored entry
 * or else the first one, and updates the sample; a later selection replaces fontName and updates
 * it again. The three-character prefix stays part of fontName throughout and is dropped only to
 * create the sample font.
 */
#include "printer/pages/PropFont.h"

#include "platform/framework/DataExchange.h"
#include "printer/app/BrimoranApp.h"
#include "printer/gdi/GdiPrint.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

int CALLBACK AddFixedPitchFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM list)
{
    // The low two bits hold the pitch, so the family bits above them are masked off; returning 1
    // goes on with the enumeration.
    if ((font->lfPitchAndFamily & 0x03) != FIXED_PITCH)
        return 1;
    CString entry;
    entry.Format((type & TRUETYPE_FONTTYPE) ? "TT %s" : "   %s", font->lfFaceName);
    HWND box = reinterpret_cast<HWND>(list);
    // A family comes once for every character set it has.
    if (::SendMessageA(box, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(
                                                                            static_cast<LPCSTR>(entry))) == LB_ERR)
        ::SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(entry)));
    return 1;
}

// Null when there is no engine or when its output layer is not a GDIPRINT.
HDC PrinterContext()
{
    IBMPRINT* engine = BrimoranApp()->PrintObject.get();
    GDIPRINT* layer = engine ? dynamic_cast<GDIPRINT*>(engine->gdi) : nullptr;
    return layer ? layer->DeviceContext() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropFont, CTKXPropertyPage)
    ON_LBN_SELCHANGE(IDC_FONT_LIST, OnSelchangeFontList)
END_MESSAGE_MAP()

CPropFont::CPropFont() : CTKXPropertyPage(IDD_PROP_FONT, 0) {}

void CPropFont::DoDataExchange(CDataExchange* pDX)
{
    CTKXPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FONT_SAMPLE, sample);
    DDX_Control(pDX, IDC_FONT_LIST, fontList);
}

BOOL CPropFont::OnInitDialog()
{
    CTKXPropertyPage::OnInitDialog();
    HDC printer = PrinterContext();
    // Without a printer context the list is not filled and fontName keeps its stored value.
    if (!printer)
        return TRUE;
    HWND list = fontList.m_hWnd;
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    LOGFONTA all{};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(printer, &all, AddFixedPitchFace, reinterpret_cast<LPARAM>(list), 0);
    int index = static_cast<int>(::SendMessageA(list, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(static_cast<LPCSTR>(fontName))));
    // An empty name counts as not found whatever the search returned; the first entry, if there is
    // one, then becomes both the selection and fontName.
    if (index == LB_ERR || fontName.IsEmpty()) {
        index = ::SendMessageA(list, LB_GETCOUNT, 0, 0) > 0 ? 0 : LB_ERR;
        if (index == 0) {
            ::SendMessageA(list, LB_SETCURSEL, 0, 0);
            // The prefix, a face name of up to 31 characters and the ending null take 35 of these
            // 36 bytes.
            char text[LF_FACESIZE + 4] = {};
            if (::SendMessageA(list, LB_GETTEXTLEN, 0, 0) < static_cast<LRESULT>(sizeof text))
                ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
            fontName = text;
        }
    }
    UpdateSample();
    return TRUE;
}

void CPropFont::UpdateSample()
{
    sampleFont.Reset();
    LOGFONTA description{};
    description.lfHeight = -12;
    // "TT Courier New" gives "Courier New"; with three characters or fewer the face stays empty
    // and GDI chooses one.
    if (fontName.GetLength() > 3)
        lstrcpynA(description.lfFaceName, static_cast<LPCSTR>(fontName) + 3, LF_FACESIZE);
    sampleFont.Reset(CreateFontIndirectA(&description));
    if (sample.m_hWnd) {
        ::SendMessageA(sample.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(sampleFont.Get()), TRUE);
        ::InvalidateRect(sample.m_hWnd, nullptr, TRUE);
    }
}

void CPropFont::OnSelchangeFontList()
{
    UpdateData(TRUE);
    const int index = static_cast<int>(::SendMessageA(fontList.m_hWnd, LB_GETCURSEL, 0, 0));
    if (index == LB_ERR)
        return;
    char text[LF_FACESIZE + 4] = {};
    if (::SendMessageA(fontList.m_hWnd, LB_GETTEXTLEN, index, 0) >= static_cast<LRESULT>(sizeof text))
        return;
    ::SendMessageA(fontList.m_hWnd, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    fontName = text;
    UpdateSample();
}
