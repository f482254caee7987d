/*
 * Lets the user pick the report's destination: the radio group that starts at IDC_DEST_PRINTER is
 * exchanged with Destination as an index from 0, and the mail button is enabled only if
 * MailAvailable returns true.
 */
#include "display/view/PrintDestinationDlg.h"

#include "platform/framework/MailAvailability.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/PrintDestinationIds.h"

CPrintDestinationDlg::CPrintDestinationDlg(CWnd* parent) : CHelpDialog(IDD_PRINT_DESTINATION, parent) {}

CPrintDestinationDlg::~CPrintDestinationDlg() = default;

void CPrintDestinationDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_DEST_PRINTER, Destination);
}

BOOL CPrintDestinationDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    if (CWnd* mail = GetDlgItem(IDC_DEST_MAIL))
        mail->EnableWindow(MailAvailable());
    return TRUE;
}
