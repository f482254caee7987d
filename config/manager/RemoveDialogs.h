// The confirmations of the manager's Remove button: one for a connection
// method with its devices (and, on request, its driver), one for a device.
// Both only show the question and exchange their check boxes.
#pragma once

#include "common/HelpDialog.h"
#include "platform/framework/CString.h"

class CRemoveMethodDlg : public CHelpDialog {
public:
    explicit CRemoveMethodDlg(CWnd* parent = nullptr);
    ~CRemoveMethodDlg() override;

    CString m_strText;
    int m_bRemoveCustomizations = 1;
    int m_bRemoveDriver = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CRemoveDeviceDlg : public CHelpDialog {
public:
    explicit CRemoveDeviceDlg(CWnd* parent = nullptr);
    ~CRemoveDeviceDlg() override;

    CString m_strText;
    int m_bRemoveCustomizations = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
