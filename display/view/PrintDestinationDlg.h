// Where the configuration report goes: printer, text file, mail or
// clipboard. After IDOK, Destination holds the choice (0-3, as the
// constants below); the caller turns it into the view's command.
#pragma once

#include "common/HelpDialog.h"

class CPrintDestinationDlg : public CHelpDialog {
public:
    enum : int { Printer = 0, File = 1, Mail = 2, Clipboard = 3 };

    explicit CPrintDestinationDlg(CWnd* parent = nullptr);
    ~CPrintDestinationDlg() override;

    int Destination = Printer;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
