/*
 * Lists the session server's drivers in a dialog and runs the commands that add, remove and secure
 * them. FillDriverList puts a driver's description in the list box and its handle at the same
 * index of m_drivers, and SelectedDriver turns the selected line back into a handle for the
 * commands. An installation or a removal ends with a refill of the list and a SendRefresh, so that
 * this dialog and its parent both show the change. The uninstall list in the settings file tells
 * OnSecurity which services a driver has.
 */
#include "config/manager/DriverManagerDlg.h"

#include <string>

#include "common/DriverLookups.h"
#include "common/LocalGroup.h"
#include "common/NtSecurity.h"
#include "common/PathName.h"
#include "common/RegScript.h"
#include "common/ResourceMessageBox.h"
#include "common/TokenString.h"
#include "config/manager/DriverManagerServices.h"
#include "config/manager/FindDriverDiskDlg.h"
#include "config/manager/InstallDriverDlg.h"
#include "config/manager/ServerReads.h"
#include "config/manager/ServiceSecurityDlg.h"
#include "config/manager/UninstallDriver.h"
#include "config/manager/UninstallList.h"
#include "config/manager/WindowsRestart.h"
#include "platform/framework/DataExchange.h"
#include "platform/gantrell/Gantrell.h"
#include "resources/kolvarin/DriverManagerIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

bool IsExistingFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The name and extension of the driver's configuration file, "" when the
// server cannot tell it.
std::string ConfigFileName(uint32_t driver)
{
    char path[kGantrellPathSize + 1] = {};
    if (GantrellGetDriverConfigFile(driver, path) != 0)
        return std::string();
    return CPathName(path).GetNameExt(TRUE);
}

// A slot that holds no card yet: its record reads and has no I/O base.
bool HasFreeSlot(uint32_t driver)
{
    const int slots = CardsPerType(DeviceTypeOfDriver(driver));
    for (int slot = 0; slot < slots; ++slot) {
        CardRecord card;
        if (ReadCardRecord(driver, slot, card) && card.IoBase == 0)
            return true;
    }
    return false;
}

void EnableItem(HWND dialog, int id, BOOL enable)
{
    ::EnableWindow(::GetDlgItem(dialog, id), enable);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDriverManagerDlg, CHelpDialog)
    ON_BN_CLICKED(IDC_ADD_DRIVER, OnAddDriver)
    ON_BN_CLICKED(IDC_REMOVE_DRIVER, OnRemoveDriver)
    ON_BN_CLICKED(IDC_ADD_CARD, OnAddCard)
    ON_BN_CLICKED(IDC_DRIVER_SECURITY, OnSecurity)
    ON_LBN_SELCHANGE(IDC_DRIVER_LIST, OnSelChangeDrivers)
END_MESSAGE_MAP()

CDriverManagerDlg::CDriverManagerDlg(CWnd* parent) : CHelpDialog(IDD_DRIVER_MANAGER, parent) {}

CDriverManagerDlg::~CDriverManagerDlg() = default;

void CDriverManagerDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRIVER_LIST, m_list);
}

BOOL CDriverManagerDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_list, so it must come before
    // FillDriverList uses the list's window.
    CHelpDialog::OnInitDialog();
    m_bSecurity = SecurityAvailable();
    FillDriverList();
    return TRUE;
}

void CDriverManagerDlg::FillDriverList()
{
    ::SendMessageA(m_list.m_hWnd, LB_RESETCONTENT, 0, 0);
    for (uint32_t& driver : m_drivers)
        driver = 0;
    int listed = 0;
    // 0 starts the enumeration and a returned 0 ends it; drivers past the twentieth listed are
    // left out.
    for (GantrellDriver driver = GantrellNextDriver(0); driver && listed < kMaxDrivers;
         driver = GantrellNextDriver(driver)) {
        char description[kGantrellDescriptionSize + 1] = {};
        if (GantrellGetDriverDescription(driver, description) != 0)
            continue;
        m_drivers[listed++] = driver;
        m_list.AddString(description);
    }
    // The reset dropped the selection without an LBN_SELCHANGE, so the commands are switched off
    // here and come back through OnSelChangeDrivers.
    EnableItem(m_hWnd, IDC_REMOVE_DRIVER, FALSE);
    EnableItem(m_hWnd, IDC_ADD_CARD, FALSE);
    EnableItem(m_hWnd, IDC_DRIVER_SECURITY, FALSE);
}

uint32_t CDriverManagerDlg::SelectedDriver() const
{
    const int selected = m_list.GetCurSel();
    return selected >= 0 && selected < kMaxDrivers ? m_drivers[selected] : 0;
}

void CDriverManagerDlg::SendRefresh()
{
    if (!m_pParentWnd || !m_pParentWnd->m_hWnd)
        return;
    // RegisterWindowMessage gives the same number to each program that registers this string, so
    // parent and dialog agree on it without a shared constant.
    static const UINT refresh = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");
    ::SendMessageA(m_pParentWnd->m_hWnd, refresh, 0, 0);
}

void CDriverManagerDlg::OnSelChangeDrivers()
{
    const uint32_t driver = SelectedDriver();
    EnableItem(m_hWnd, IDC_REMOVE_DRIVER, driver != 0);
    // A card is set up in the session sheet, which this program does not
    // carry yet: the command stays off until it does.
    (void)HasFreeSlot;
    EnableItem(m_hWnd, IDC_ADD_CARD, FALSE);
    EnableItem(m_hWnd, IDC_DRIVER_SECURITY, driver != 0 && m_bSecurity);
}

void CDriverManagerDlg::OnAddDriver()
{
    CreateLocalGroup(QV_LOCAL_GROUP_NAME, QV_LOCAL_GROUP_COMMENT);
    CFindDriverDiskDlg disk;
    if (disk.DoModal() != IDOK)
        return;
    if (!IsExistingFile(static_cast<LPCSTR>(disk.m_strPath)))
        return;
    CInstallDriverDlg install;
    install.m_strListFile = disk.m_strPath;
    // The dialog also ends with IDOK when nothing was selected or a pass failed, so m_bCompleted
    // decides. Bit 1 is kDriverRestartWindows: options 9 (8 + 1) give 9 & 1 = 1 and prompt,
    // options 8 do not.
    if (install.DoModal() == IDOK) {
        // The restart only counts once the driver is whole on the system.
        if ((install.m_nOptions & 1) && install.m_bCompleted)
            PromptWindowsRestart();
    }
    FillDriverList();
    SendRefresh();
}

void CDriverManagerDlg::OnRemoveDriver()
{
    const uint32_t driver = SelectedDriver();
    if (!driver)
        return;
    if (AnyDeviceInUse()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
        return;
    }
    char server[kGantrellPathSize + 1] = {};
    GantrellGetServerPath(server);
    // Joins the server's directory with the driver's file name: for a server at C:\QV\SRV.EXE and
    // a configuration file ABC.CFG, config becomes C:\QV\ABC.CFG and companion becomes ABC.ini in
    // the Windows directory.
    CPathName config(server);
    const CPathName named(ConfigFileName(driver));
    config.m_strName = named.m_strName;
    config.m_strExt = named.m_strExt;
    config.MakePath();
    CPathName companion;
    companion.SetToWindowsDir();
    companion.m_strName = named.m_strName;
    companion.m_strExt = "ini";
    companion.MakePath();
    if (ResourceMessageBox(MB_OKCANCEL, IDS_DRV_REMOVE_QUESTION, config.GetPath().c_str()) != IDOK)
        return;
    UninstallDriver(config, companion, DriverManagerSettingsFile());
    FillDriverList();
    SendRefresh();
}

void CDriverManagerDlg::OnAddCard()
{
    // Made in the session sheet (see OnSelChangeDrivers): nothing to do
    // while the command is off.
}

void CDriverManagerDlg::OnSecurity()
{
    const uint32_t driver = SelectedDriver();
    if (!driver)
        return;
    // The SID only shows whether security works here; it is freed at once and not used further.
    PSID world = GetWorldSID();
    if (!world) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_NO_SECURITY);
        return;
    }
    FreeSid(world);
    // The key is the configuration file's name, as in the list that
    // CInstallDriverDlg::CopyDriverFiles writes.
    const std::string value = UninstallList::Read(DriverManagerSettingsFile(), ConfigFileName(driver));
    if (value.empty()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_NO_SECURED_RESOURCES);
        return;
    }
    const CTokenString tokens(value);
    int position = 0;
    for (;;) {
        const std::string token = tokens.NextToken(&position, FALSE);
        if (token.empty())
            break;
        // Only a service of this driver's own list, by a plain name.
        if (token[0] != ':' || !IsPlainName(token.c_str() + 1)) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_NO_SECURITY);
            break;
        }
        // The leading colon marks a service and is cut off, so :abc opens the dialog for service
        // abc; one dialog follows another until the tokens run out.
        CServiceSecurityDlg security(token.substr(1).c_str(), -1);
        security.DoModal();
    }
}
