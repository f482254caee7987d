/*
 * Shows the PC key the user presses and what it is assigned to at present, until a button ends the
 * dialog. OnInitDialog turns capture on through the sheet services and names this window as the
 * receiver. Captured keys then arrive as a registered message, and OnRefreshKey stores them in
 * m_captured and describes them. Each button handler stops the capture before it ends the dialog,
 * after which the caller can read CapturedSlot.
 */
#include "config/sheet/KeyCaptureDlg.h"

#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "config/sheet/SheetServices.h"
#include "display/keyboard/HostKeyTables.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigKeyToolIds.h"

namespace {

// Windows gives the same number to whoever registers the same name, so the sender needs only the
// string.
const UINT RefreshKeyMessage = RegisterWindowMessageA(RefreshKeyMessageName);

// "Enter Key\nEnter" -> "Enter".
std::string ShortName(const std::string& command)
{
    // A text without a newline gives an empty name, not the whole text.
    const std::size_t newline = command.find('\n');
    return newline == std::string::npos ? std::string() : command.substr(newline + 1);
}

}  // namespace

// The buttons have ids of their own because OnOK and OnCancel are empty: IDOK and IDCANCEL would
// close nothing.
BEGIN_MESSAGE_MAP(CKeyCaptureDlg, CDialog)
    ON_REGISTERED_MESSAGE(RefreshKeyMessage, OnRefreshKey)
    ON_BN_CLICKED(IDC_CAPTURE_OK, OnCaptureOK)
    ON_BN_CLICKED(IDC_CAPTURE_CANCEL, OnCaptureCancel)
    ON_BN_CLICKED(IDC_CAPTURE_CLEAR, OnCaptureClear)
END_MESSAGE_MAP()

CKeyCaptureDlg::CKeyCaptureDlg(HostKeyCode hostKey, const KeyboardMap* keyMap, BOOL canClear, CWnd* parent)
    : CDialog(IDD_KEY_CAPTURE, parent),
      m_pKeyMap(keyMap),
      m_strHostKey(LoadResourceString(static_cast<UINT>(HostKeyToCommand(hostKey))).c_str()),
      m_bCanClear(canClear)
{
}

CKeyCaptureDlg::~CKeyCaptureDlg() = default;

BOOL CKeyCaptureDlg::CaptureAvailable()
{
    return GetSheetServices().SetKeyCapture != nullptr;
}

void CKeyCaptureDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CAPTURE_INFO, m_staticInfo);
    DDX_Control(pDX, IDC_CAPTURE_PROMPT, m_staticPrompt);
}

BOOL CKeyCaptureDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* clear = GetDlgItem(IDC_CAPTURE_CLEAR))
        clear->EnableWindow(m_bCanClear);
    CString prompt;
    m_staticPrompt.GetWindowText(prompt);
    prompt += "\n";
    prompt += m_strHostKey;
    m_staticPrompt.SetWindowText(prompt);
    m_staticInfo.ShowWindow(SW_HIDE);
    if (GetSheetServices().SetKeyCapture)
        GetSheetServices().SetKeyCapture(1, m_hWnd);
    return TRUE;
}

LRESULT CKeyCaptureDlg::OnRefreshKey(WPARAM, LPARAM lParam)
{
    // 0: the key was released; what was shown stays.
    if (lParam == 0)
        return 0;
    // lParam is a pointer, so the sender must be in this process. The copy keeps the key available
    // after the message returns, for the OK handler and the caller.
    m_captured = *reinterpret_cast<const CapturedKey*>(lParam);
    if (m_captured.Key == 0 && m_captured.Modifiers == 0) {
        m_staticInfo.ShowWindow(SW_SHOW);
        return 0;
    }
    const KeySlot slot = CapturedSlot();
    std::string text = KeySlotText(&slot);
    text += "\n";
    // The command number doubles as the id of a string resource, as in the constructor; 0 means
    // the combination has no assignment.
    const int command = HostKeyToCommand(GetKeyAssignment(m_pKeyMap, &slot));
    if (command != 0) {
        text += LoadResourceString(IDS_KEY_CURRENTLY_SET);
        text += "\n";
        text += ShortName(LoadResourceString(static_cast<UINT>(command)));
    } else {
        text += LoadResourceString(IDS_KEY_NOT_IN_USE);
    }
    m_staticInfo.SetWindowText(text.c_str());
    m_staticInfo.ShowWindow(SW_SHOW);
    return 0;
}

void CKeyCaptureDlg::StopCapture()
{
    // Capture ends before anything else happens, so a message box or the
    // page behind never loses its keys.
    if (GetSheetServices().SetKeyCapture)
        GetSheetServices().SetKeyCapture(0, nullptr);
}

// Only a real key ends with IDOK. A lone modifier, with Key 0 and Modifiers set, is explained and
// then treated as a cancel, as is no key at all.
void CKeyCaptureDlg::OnCaptureOK()
{
    StopCapture();
    if (m_captured.Key != 0) {
        EndDialog(IDOK);
        return;
    }
    if (m_captured.Modifiers != 0)
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_KEY_LONE_MODIFIER);
    EndDialog(IDCANCEL);
}

void CKeyCaptureDlg::OnCaptureCancel()
{
    StopCapture();
    EndDialog(IDCANCEL);
}

void CKeyCaptureDlg::OnCaptureClear()
{
    StopCapture();
    // m_captured is left alone and may still hold a key tried before Clear was pressed.
    EndDialog(IDC_CAPTURE_CLEAR);
}
