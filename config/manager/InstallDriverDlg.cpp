/*
 * Installs one driver of the list file, from the choice in a list box to its files and services on
 * the system. OnOK checks the requirements, the platform and other running emulators, then runs
 * CopyDriverFiles once per kind of entry: plain files, virtual device drivers, services. An
 * entry's file is copied first, and the copy's path is what gets registered, in system.ini or
 * through RegisterService. The first error stops the passes and leaves m_bCompleted FALSE, which
 * the caller must read since the dialog still ends with IDOK. What a finished pass registered goes
 * to the uninstall list.
 */
#include "config/manager/InstallDriverDlg.h"

#include <winsvc.h>

#include "common/DriverLookups.h"
#include "common/DriverService.h"
#include "common/ResourceMessageBox.h"
#include "common/SystemIniEditor.h"
#include "common/TraceClient.h"
#include "config/manager/DriverFileCopy.h"
#include "config/manager/DriverListFile.h"
#include "config/manager/DriverManagerServices.h"
#include "config/manager/InstallFilesDlg.h"
#include "config/manager/ServiceSecurityDlg.h"
#include "config/manager/UninstallDriver.h"
#include "config/manager/DriverUpdate.h"
#include "config/manager/UninstallList.h"
#include "platform/framework/CFileException.h"
#include "platform/framework/DataExchange.h"
#include "platform/gantrell/Gantrell.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/DriverManagerIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

// Closes a service manager handle at the end of its scope; null is allowed, and copying is barred
// so that no handle is closed twice.
class ScHandle
{
public:
    explicit ScHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~ScHandle()
    {
        if (m_handle)
            CloseServiceHandle(m_handle);
    }
    ScHandle(const ScHandle&) = delete;
    ScHandle& operator=(const ScHandle&) = delete;
    SC_HANDLE Get() const { return m_handle; }

private:
    SC_HANDLE m_handle;
};

// The image of an existing service; FALSE when there is no such service.
BOOL ExistingServiceImage(const std::string& service, std::string* image)
{
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.Get())
        return FALSE;
    ScHandle opened(OpenServiceA(manager.Get(), service.c_str(), SERVICE_QUERY_CONFIG));
    if (!opened.Get())
        return FALSE;
    DWORD needed = 0;
    // The first query has no buffer and serves only to learn the size needed; the structure and
    // the strings it points to share that one block.
    QueryServiceConfigA(opened.Get(), nullptr, 0, &needed);
    std::string buffer(needed ? needed : 1, '\0');
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(&buffer[0]);
    image->clear();
    if (needed && QueryServiceConfigA(opened.Get(), config, needed, &needed) && config->lpBinaryPathName)
        *image = config->lpBinaryPathName;
    // TRUE with an empty image means the service exists but its configuration could not be read;
    // RegisterService then sees a mismatch and refuses.
    return TRUE;
}

// C:\QV\abc.sys gives abc. The directory goes first, so a point in a folder name is not taken for
// the extension.
std::string NameWithoutExtension(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ServerPath()
{
    char path[kGantrellPathSize + 1] = {};
    if (GantrellGetServerPath(path) != 0)
        return std::string();
    return path;
}

}  // namespace

BEGIN_MESSAGE_MAP(CInstallDriverDlg, CHelpDialog)
    ON_LBN_DBLCLK(IDC_DRIVER_LIST, OnDblClkDrivers)
END_MESSAGE_MAP()

CInstallDriverDlg::CInstallDriverDlg(CWnd* parent) : CHelpDialog(IDD_INSTALL_DRIVER, parent) {}

CInstallDriverDlg::~CInstallDriverDlg() = default;

void CInstallDriverDlg::DoDataExchange(CDataExchange* pDX)
{
    CHelpDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRIVER_LIST, m_list);
}

BOOL CInstallDriverDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    ::SendMessageA(m_list.m_hWnd, LB_RESETCONTENT, 0, 0);
    const DriverListFile list(static_cast<LPCSTR>(m_strListFile));
    for (const std::string& name : list.DriverNames())
        m_list.AddString(name.c_str());
    return TRUE;
}

void CInstallDriverDlg::OnDblClkDrivers()
{
    OnOK();
}

void CInstallDriverDlg::OnOK()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        // Closing without a choice leaves m_bCompleted FALSE, so the caller prompts for no
        // restart.
        EndDialog(IDOK);
        return;
    }
    const int length = static_cast<int>(::SendMessageA(m_list.m_hWnd, LB_GETTEXTLEN, selected, 0));
    std::string text(length > 0 ? length + 1 : 1, '\0');
    ::SendMessageA(m_list.m_hWnd, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(&text[0]));
    // Cuts the terminator that LB_GETTEXT wrote, which would otherwise stay part of the section
    // name.
    text.resize(lstrlenA(text.c_str()));
    const CString section = text.c_str();

    const DriverListFile list(static_cast<LPCSTR>(m_strListFile));
    const std::string requires = list.Requires(text);
    if (!requires.empty() && ResourceMessageBox(MB_OKCANCEL, IDS_DRV_REQUIRES, requires.c_str()) != IDOK)
        return;
    // Kept in the member because the caller tests its restart bit after the dialog. A refusal
    // below returns with the dialog still open, so another driver can be chosen.
    m_nOptions = list.Options(text);
    if (!DriverFitsPlatform(m_nOptions, PlatformId())) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_WRONG_SYSTEM);
        return;
    }
    if (AnotherEmulatorRuns()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
        return;
    }

    BOOL installed = FALSE;
    {
        // The update spans all three passes and ends with this block, after progress is gone, so
        // the server rescans once and with the copying over.
        DriverUpdate update;
        CInstallFilesDlg progress;
        if (progress.Create())
            progress.ShowWindow(SW_SHOW);
        // The && chain skips the later passes once one fails, so no service is registered when a
        // plain file could not be copied.
        installed = CopyDriverFiles(section, "DllFile", kDriverFilePlain, &progress) &&
                    CopyDriverFiles(section, "VxDFile", kDriverFileVxD, &progress) &&
                    CopyDriverFiles(section, "Service", kDriverFileService, &progress);
        progress.DestroyWindow();
    }
    m_bCompleted = installed;
    if (installed) {
        const std::string config = ServerDirectoryFile(ServerPath(), list.ConfigFile(text));
        if (!config.empty())
            m_installedConfig.SetPath(config);
    }
    EndDialog(IDOK);
}

BOOL CInstallDriverDlg::CopyDriverFiles(const CString& section, const char* prefix, int kind,
                                        CInstallFilesDlg* progress)
{
    const DriverListFile list(static_cast<LPCSTR>(m_strListFile));
    const std::string driver = static_cast<LPCSTR>(section);
    const std::string serverPath = ServerPath();
    UninstallList registered;
    // Gaps are skipped: DllFile1 and DllFile3 are both copied even without a DllFile2.
    for (int n = 1; n <= DriverListFile::kMaxEntries; ++n) {
        const std::string value = list.Entry(driver, prefix, n);
        if (value.empty())
            continue;
        std::string entry = value;
        if (kind == kDriverFileService) {
            const DriverServiceEntry service = ParseServiceEntry(value);
            TracePrintf("SYS: Driver: %s, Name: %s, Options %d\n", service.file.c_str(), service.displayName.c_str(),
                        service.written);
            entry = service.file;
        }
        // The disk names the files: an entry that is no plain file name
        // could reach outside the disk's folder.
        const std::string source = list.SourcePath(entry);
        if (source.empty()) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_CANNOT_OPEN_FILE, entry.c_str());
            return FALSE;
        }
        std::string copied;
        const ShowCopyFunction show = [progress](const std::string& from, const std::string& to) {
            if (progress)
                progress->ShowCopy(from.c_str(), to.c_str());
        };
        if (!CopyDriverFile(source, serverPath, &copied, show))
            return FALSE;

        if (kind == kDriverFileVxD) {
            BOOL edited = FALSE;
            // A file error in system.ini arrives as an exception and a failed edit as FALSE; both
            // are reported and end the pass.
            try {
                edited = EditSystemIniDevice(copied, TRUE);
            } catch (const CFileException& e) {
                ReportFileError("system.ini", e.m_cause);
                return FALSE;
            }
            if (!edited) {
                ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_VXD_WRITE_FAILED);
                return FALSE;
            }
            registered.AddVxDFile(CPathName(copied).GetNameExt(TRUE));
        } else if (kind == kDriverFileService) {
            std::string service;
            if (!RegisterService(value, copied, &service))
                return FALSE;
            registered.AddService(service);
        }
    }
    // Reached only when the pass ran to its end. The key is the driver's ConfigFile, the name
    // under which CDriverManagerDlg::OnSecurity looks for the services.
    if (!registered.IsEmpty())
        UninstallList::Write(DriverManagerSettingsFile(), list.ConfigFile(driver), registered.Value());
    return TRUE;
}

// Names the service after the copied file and not after the display name: image C:\QV\abc.sys with
// the entry "abc.sys,My Port,1" registers service abc, shown as My Port.
BOOL CInstallDriverDlg::RegisterService(const std::string& entry, const std::string& image, std::string* service)
{
    const DriverServiceEntry parsed = ParseServiceEntry(entry);
    *service = NameWithoutExtension(image);
    // A service of that name that runs another image is not this driver's:
    // it is neither stopped nor given other rights.
    std::string existing;
    // The comparison ignores case, as Windows paths do, so installing the same image again goes
    // on.
    if (ExistingServiceImage(*service, &existing) && lstrcmpiA(existing.c_str(), image.c_str()) != 0) {
        TracePrintf("SYS: Service %s runs %s, not %s\n", service->c_str(), existing.c_str(), image.c_str());
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SERVICE_WRITE_FAILED, parsed.displayName.c_str());
        return FALSE;
    }
    StopDriverService(service->c_str());
    if (!InstallDriverService(parsed.displayName.c_str(), service->c_str(), image.c_str())) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SERVICE_WRITE_FAILED, parsed.displayName.c_str());
        return FALSE;
    }
    // A level in the range sets the start right directly; kServiceLevelChoose (0) falls outside it
    // and brings up the dialog. A right that could not be set is reported, but the service stays
    // and the entry counts as done.
    if (parsed.level >= StartByEveryone && parsed.level <= StartByNobody) {
        if (!SetServiceStartRight(service->c_str(), parsed.level))
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DRV_SECURITY_NOT_SET);
    } else {
        // Letting any user start a kernel driver is no safe default: the
        // user starts from administrators only.
        CServiceSecurityDlg security(service->c_str(), StartByNobody);
        security.DoModal();
    }
    return TRUE;
}
