/*
 * Carries values between a dialog's controls and its variables, and checks them when saving. The
 * public functions are mostly thin wrappers that pick messages, a parser or a format for the
 * shared helpers above them, which fetch the control through pDX and then branch on the direction.
 * A refusal never returns to its caller, so nothing after it in the exchange runs. DDV_MaxChars
 * works on the control pDX remembers as the last one, so when loading it must directly follow that
 * control's exchange.
 */
#include "platform/framework/DataExchange.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CResourceException.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/FrameworkIds.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

CString WindowText(HWND wnd)
{
    CString text;
    const int length = GetWindowTextLengthA(wnd);
    // The extra character is room for the terminator GetWindowTextA writes; ReleaseBuffer then
    // sets the length from the text really copied.
    GetWindowTextA(wnd, text.GetBufferSetLength(length + 1), length + 1);
    text.ReleaseBuffer();
    return text;
}

// Blanks may surround the number, but nothing else may: " -12 " gives -12, while "12a" stops at
// the a and fails. value may already be overwritten when this returns false, so callers pass a
// local.
bool ParseWhole(LPCSTR text, bool allowMinus, long long& value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    const char* digits = (*text == '+' || *text == '-') ? text + 1 : text;
    // strtoll alone would return 0 for text without digits and skip line breaks as well as blanks.
    // Requiring a digit right after the optional sign refuses both, and "- 5" too.
    if (*digits < '0' || *digits > '9' || (*text == '-' && !allowMinus))
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    value = strtoll(text, &end, 10);
    if (errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

// The attribute holds only as long as Fail leaves by an exception; if it returned, behaviour would
// be undefined.
[[noreturn]] void Refuse(CDataExchange* pDX, UINT promptId)
{
    AfxMessageBox(promptId, MB_ICONEXCLAMATION);
    pDX->Fail();
}

[[noreturn]] void RefuseFormatted(CDataExchange* pDX, UINT promptId, LPCSTR first, LPCSTR second)
{
    CString prompt;
    prompt.FormatMessage(promptId, first, second);
    // With no text to show, a beep still tells the user that the value was refused.
    if (prompt.IsEmpty())
        MessageBeep(MB_ICONEXCLAMATION);
    else
        AfxMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
    pDX->Fail();
}

void ExchangeListString(CDataExchange* pDX, int id, CString& value, bool combo, bool exact)
{
    HWND control = pDX->PrepareCtrl(id);
    const UINT getSel = combo ? CB_GETCURSEL : LB_GETCURSEL;
    const UINT getLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
    const UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
    if (pDX->m_bSaveAndValidate) {
        // A combo box with an edit field holds what the user typed.
        if (combo && (GetWindowLongA(control, GWL_STYLE) & 3) != CBS_DROPDOWNLIST) {
            value = WindowText(control);
            return;
        }
        const LRESULT index = SendMessageA(control, getSel, 0, 0);
        // Emptied before the checks below, so a list without a selection yields an empty string
        // and not the previous value.
        value.Empty();
        if (index < 0)
            return;
        const LRESULT length = SendMessageA(control, getLength, static_cast<WPARAM>(index), 0);
        if (length < 0)
            return;
        SendMessageA(control, getText, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(value.GetBufferSetLength(static_cast<int>(length) + 1)));
        value.ReleaseBuffer();
        return;
    }
    const UINT find =
        combo ? (exact ? CB_FINDSTRINGEXACT : CB_FINDSTRING) : (exact ? LB_FINDSTRINGEXACT : LB_FINDSTRING);
    const UINT setSel = combo ? CB_SETCURSEL : LB_SETCURSEL;
    // A start index of -1 makes the search begin at the first item.
    const LRESULT index =
        SendMessageA(control, find, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(value)));
    // Without a match, a combo box with an edit field shows the value as its text. Other controls
    // lose their selection, so an old choice cannot pass for the value.
    if (index >= 0)
        SendMessageA(control, setSel, static_cast<WPARAM>(index), 0);
    else if (combo && (GetWindowLongA(control, GWL_STYLE) & 3) != CBS_DROPDOWNLIST)
        SetWindowTextA(control, value);
    else
        SendMessageA(control, setSel, static_cast<WPARAM>(-1), 0);
}

// -1 means no selection both ways: the get message returns it, and the set message clears the
// selection when given it.
void ExchangeIndex(CDataExchange* pDX, int id, int& index, UINT getSel, UINT setSel)
{
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(control, getSel, 0, 0));
    else
        SendMessageA(control, setSel, static_cast<WPARAM>(index), 0);
}

// format goes through a variadic call, so it must fit T. The parsers write value only on success,
// so a refused entry leaves the variable as it was.
template <class T>
void ExchangeNumber(CDataExchange* pDX, int id, T& value, BOOL (*parse)(LPCSTR, T&), LPCSTR format, UINT promptId)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        if (!parse(WindowText(control), value))
            Refuse(pDX, promptId);
    } else {
        CString text;
        text.Format(format, value);
        SetWindowTextA(control, text);
    }
}

// Both bounds are allowed: with 0 to 100, 100 passes and 101 is refused with "0" and "100" in the
// message.
template <class T>
void ValidateRange(CDataExchange* pDX, T value, T minValue, T maxValue, LPCSTR format)
{
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low, high;
    low.Format(format, minValue);
    high.Format(format, maxValue);
    RefuseFormatted(pDX, AFX_IDP_PARSE_INT_RANGE, low, high);
}

}  // namespace

BOOL AfxParseInt(LPCSTR text, int& value)
{
    long long parsed = 0;
    // The wider type makes the range test possible: 2147483648 parses, but exceeds INT_MAX and is
    // refused.
    if (!ParseWhole(text, true, parsed) || parsed < INT_MIN || parsed > INT_MAX)
        return FALSE;
    value = static_cast<int>(parsed);
    return TRUE;
}

BOOL AfxParseUInt(LPCSTR text, UINT& value)
{
    long long parsed = 0;
    // 4294967295 is accepted and 4294967296 refused; even "-0" fails, since no minus is allowed.
    if (!ParseWhole(text, false, parsed) || parsed < 0 || parsed > UINT_MAX)
        return FALSE;
    value = static_cast<UINT>(parsed);
    return TRUE;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(control);
    else
        SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    ExchangeNumber(pDX, id, value, &AfxParseInt, "%d", AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    ExchangeNumber(pDX, id, value, &AfxParseUInt, "%u", AFX_IDP_PARSE_UINT);
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Walks the sibling windows from firstId up to the next one with WS_GROUP. Only radio buttons are
// counted, so in a group of radio, label, radio the last has index 1.
void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    HWND control = pDX->PrepareCtrl(firstId);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    do {
        if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                SendMessageA(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++index;
        }
        // The group test comes after the step because the first button normally carries WS_GROUP
        // itself and would end the walk at once.
        control = GetWindow(control, GW_HWNDNEXT);
    } while (control && !(GetWindowLongA(control, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    ExchangeIndex(pDX, id, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index)
{
    ExchangeIndex(pDX, id, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    ExchangeListString(pDX, id, value, true, false);
}

void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value)
{
    ExchangeListString(pDX, id, value, true, true);
}

void DDX_LBString(CDataExchange* pDX, int id, CString& value)
{
    ExchangeListString(pDX, id, value, false, false);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    // Exchanges run again on every load and save; a control already attached must not be
    // subclassed twice.
    if (control.m_hWnd)
        return;
    HWND wnd = pDX->PrepareCtrl(id);
    if (!control.SubclassWindow(wnd))
        AfxThrowResourceException();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue)
{
    ValidateRange(pDX, value, minValue, maxValue, "%d");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue)
{
    ValidateRange(pDX, value, minValue, maxValue, "%u");
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate) {
        HWND control = pDX->m_idLastControl ? GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl) : nullptr;
        if (!control)
            return;
        // A longer class name is cut to 15 characters, which still cannot equal "ComboBox".
        char className[16] = "";
        GetClassNameA(control, className, sizeof className);
        if (lstrcmpiA(className, "ComboBox") == 0)
            SendMessageA(control, CB_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        else if (pDX->m_bEditLastControl)
            SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    // Text of exactly maxChars characters passes.
    if (value.GetLength() <= maxChars)
        return;
    CString limit;
    limit.Format("%d", maxChars);
    RefuseFormatted(pDX, AFX_IDP_PARSE_STRING_SIZE, limit, nullptr);
}
