#pragma once
// "Send Trace Options": which running emulators are to trace which sources,
// and with which options; OK sends one start command per chosen pair.
#include "platform/framework/CDialog.h"
#include "tracer/view/TraceListBox.h"
#include "tracer/trace/TraceLineArray.h"

class CTraceOptionsDlg : public CDialog {
public:
    explicit CTraceOptionsDlg(CWnd* parent = nullptr);
    ~CTraceOptionsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The option bits of the five check boxes.
    uint32_t GetOptions() const;

    int m_bTrace = TRUE;
    int m_bSystemDebug = FALSE;
    int m_bQelDumps = TRUE;
    int m_bAsciiConvert = FALSE;
    int m_bDebugStrings = TRUE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnRefresh();
    afx_msg void OnSelectionChange();

    DECLARE_MESSAGE_MAP()

private:
    void ListEmulators();

    CTraceLineArray m_sourceLines;
    CTraceListBox m_sources;
    CTraceListBox m_emulators;
};

// Sends a start command to one emulator with the viewer's main window as the
// sender; without a main window the user is told instead.
void SendTraceStart(HWND emulator, const void* record, DWORD size);
