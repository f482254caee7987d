// The small dialog that asks for the PC key of one host key: from its
// opening until one of its three buttons is pressed, every key typed is
// captured by the application and reported here, never sent anywhere.
// Ends with IDOK (a key was captured), IDCANCEL or IDC_CAPTURE_CLEAR.
#pragma once

#include "display/keyboard/KeyCapture.h"
#include "display/keyboard/KeyboardMap.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CStatic.h"

class CKeyCaptureDlg : public CDialog {
public:
    CKeyCaptureDlg(HostKeyCode hostKey, const KeyboardMap* keyMap, BOOL canClear, CWnd* parent = nullptr);
    ~CKeyCaptureDlg() override;

    // Whether the application can capture keys at all.
    static BOOL CaptureAvailable();

    BOOL OnInitDialog() override;

    // The place the captured combination stands for (column = modifier).
    KeySlot CapturedSlot() const { return KeySlot{m_captured.Key, m_captured.Modifiers}; }

    CapturedKey m_captured{0, 0};
    const KeyboardMap* m_pKeyMap;
    CString m_strHostKey;
    int m_bCanClear;
    CStatic m_staticInfo;
    CStatic m_staticPrompt;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Escape are captured keys here, never the dialog's.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg LRESULT OnRefreshKey(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCaptureOK();
    afx_msg void OnCaptureCancel();
    afx_msg void OnCaptureClear();

    DECLARE_MESSAGE_MAP()

private:
    void StopCapture();
};
