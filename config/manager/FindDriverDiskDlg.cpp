/*
 * Edits the path of the driver list file and accepts it only when it names an existing file. The
 * path starts from the stored settings, passes through m_strPath between the edit field and
 * OnBrowse or OnOK, and is stored back once accepted, to be offered the next time.
 */
#include "config/manager/FindDriverDiskDlg.h"

#include <windows.h>

#include "common/EmulatorSettings.h"
#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "config/manager/DriverManagerServices.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/DriverManagerIds.h"

namespace {

// The framework's "Open".
constexpr UINT kOpenTitle = 61440;

bool IsExistingFile(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFindDriverDiskDlg, CHelpDialog)
    ON_BN_CLICKED(IDC_DRIVER_DISK_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CFindDriverDiskDlg::CFindDriverDiskDlg(CWnd* parent) : CHelpDialog(IDD_FIND_DRIVER_DISK, parent) {}

CFindDriverDiskDlg::~CFindDriverDiskDlg() = default;

void CFindDriverDiskDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DRIVER_DISK_PATH, m_strPath);
    DDV_MaxChars(pDX, m_strPath, MAX_PATH - 1);
}

BOOL CFindDriverDiskDlg::OnInitDialog()
{
    const EmulatorSettings* settings = DriverManagerSettings();
    // m_strPath is set before the base call because the data exchange run there copies it into the
    // edit field.
    m_strPath = settings && settings->DriverDisk[0] ? settings->DriverDisk : "a:\\drivers.qzi";
    CHelpDialog::OnInitDialog();
    return TRUE;
}

void CFindDriverDiskDlg::OnBrowse()
{
    if (!UpdateData(TRUE))
        return;
    CPathName start(static_cast<LPCSTR>(m_strPath));
    // The browse starts in the folder of the current path: a:\drivers.qzi becomes a:\* with the
    // extension empty.
    start.m_strName = "*";
    start.m_strExt.clear();
    start.MakePath();
    if (!start.Browse(TRUE, kOpenTitle, IDS_DRIVER_DISK_FILTER, IDS_DRIVER_DISK_FILTER_EXT))
        return;
    m_strPath = start.GetPath().c_str();
    UpdateData(FALSE);
}

void CFindDriverDiskDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!IsExistingFile(m_strPath)) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_CANNOT_OPEN_LIST, static_cast<LPCSTR>(m_strPath));
        return;
    }
    // The copy is cut to the size of DriverDisk, terminator included; without installed settings
    // the path is just not remembered.
    if (EmulatorSettings* settings = DriverManagerSettings())
        lstrcpynA(settings->DriverDisk, m_strPath, sizeof settings->DriverDisk);
    EndDialog(IDOK);
}
