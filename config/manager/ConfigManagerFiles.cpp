// The manager's session files: the customization of a new device, a further
// customization of an existing one, and the move of a customization when
// its device changes name or kind.
#include "config/manager/ConfigManagerDlg.h"

#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "config/manager/ConfigManagerServices.h"
#include "config/manager/RecordText.h"
#include "config/sheet/SheetServices.h"
#include "display/document/SessionDefaults.h"
#include "display/document/SessionSave.h"
#include "platform/framework/CFileException.h"
#include "printer/app/PrinterSessionFile.h"
#include "resources/kolvarin/ConfigManagerIds.h"
#include "resources/kolvarin/KolvarinIds.h"
#include "resources/kolvarin/PrintDestinationIds.h"

SessionConfig DisplayConfigFor(const char* deviceName)
{
    const SheetServices& sheet = GetSheetServices();
    SessionConfig config = DefaultSessionConfig(sheet.DefaultFontFace ? sheet.DefaultFontFace() : "");
    SetFieldText(config.HostLinkName, deviceName);
    return config;
}

namespace {

BOOL Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The save-file dialog of the session files: "Save As", the filter of the
// kind, the extension of the kind forced on the chosen name.
BOOL ChooseSessionFile(CPathName& chosen, BOOL display)
{
    if (!chosen.Browse(FALSE, IDS_PRINT_SAVE_TITLE, display ? IDS_FILTER_DISPLAY : IDS_FILTER_PRINTER,
                       display ? IDS_FILTER_DISPLAY_EXT : IDS_FILTER_PRINTER_EXT))
        return FALSE;
    chosen.m_strExt = display ? "qzd" : "qzp";
    chosen.MakePath();
    return TRUE;
}

// Writes a new device's session file: the whole record for a new file, only
// the device name into an existing one; while that fails the user may
// point at another place (6213), where the whole record goes. The path
// written ends in `path`; FALSE when the user gave up.
template <class WriteWhole>
BOOL WriteNewSessionFile(std::string& path, BOOL display, const SessionConfig& config, WriteWhole writeWhole)
{
    const std::string settings = ManagerSettingsFile();
    BOOL saved = Exists(path) ? SaveSessionHostLink(path.c_str(), &config, settings.c_str()) : writeWhole(path);
    while (!saved) {
        if (ResourceMessageBox(MB_OKCANCEL, IDS_CFG_CUSTOMIZATION_UNWRITTEN, path.c_str()) != IDOK)
            return FALSE;
        CPathName chosen(path);
        if (!ChooseSessionFile(chosen, display))
            return FALSE;
        path = chosen.GetPath();
        saved = writeWhole(path);
    }
    return TRUE;
}

}  // namespace

BOOL CConfigManagerDlg::NewDisplaySessionFile(const char* deviceName)
{
    const SessionConfig config = DisplayConfigFor(deviceName);
    std::string path = SessionPathOf(deviceName, TRUE);
    const std::string settings = ManagerSettingsFile();
    if (!WriteNewSessionFile(path, TRUE, config, [&](const std::string& to) {
            return SaveSessionConfig(to.c_str(), &config, settings.c_str());
        }))
        return FALSE;
    OfferToOpenDisplayFile(path);
    return TRUE;
}

BOOL CConfigManagerDlg::NewPrinterSessionFile(const char* deviceName)
{
    SessionConfig config;
    PrinterSettings printer;
    DefaultPrinterSessionConfig(&config, &printer);
    SetFieldText(config.HostLinkName, deviceName);
    std::string path = SessionPathOf(deviceName, FALSE);
    if (!WriteNewSessionFile(path, FALSE, config, [&](const std::string& to) {
            return SavePrinterSessionConfig(to.c_str(), &config, &printer);
        }))
        return FALSE;
    const ConfigManagerServices& services = GetConfigManagerServices();
    if (ResourceMessageBox(MB_YESNO, IDS_CFG_OPEN_NEW_NOW) == IDYES && services.StartPrinterEmulator)
        services.StartPrinterEmulator(path.c_str());
    return TRUE;
}

void CConfigManagerDlg::OfferToOpenDisplayFile(const std::string& path)
{
    if (ResourceMessageBox(MB_YESNO, IDS_CFG_OPEN_NEW_NOW) != IDYES)
        return;
    const ConfigManagerServices& services = GetConfigManagerServices();
    switch (services.ActiveDocumentState ? services.ActiveDocumentState() : 0) {
    case 0:
        m_strOpenFile = path.c_str();
        break;
    case 2:
        if (services.StartDisplayEmulator)
            services.StartDisplayEmulator(path.c_str());
        break;
    default:
        if (services.OpenDocument)
            services.OpenDocument(path.c_str());
        break;
    }
    EndDialog(IDCANCEL);
}

void CConfigManagerDlg::OnNewCustomization()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    const int image = ItemImage(item);
    if (image != 1 && image != 3)
        return;
    const BOOL display = image == 1;
    const CString name = ItemName(item);
    const SheetServices& sheet = GetSheetServices();
    if (sheet.SetCurrentToHomeDir)
        sheet.SetCurrentToHomeDir();
    const ConfigManagerServices& services = GetConfigManagerServices();
    CPathName chosen;
    if (!ChooseSessionFile(chosen, display))
        return;
    const std::string path = chosen.GetPath();
    if (display) {
        const SessionConfig config = DisplayConfigFor(name);
        if (SaveSessionConfig(path.c_str(), &config, ManagerSettingsFile().c_str()))
            OfferToOpenDisplayFile(path);
        return;
    }
    SessionConfig config;
    PrinterSettings printer;
    DefaultPrinterSessionConfig(&config, &printer);
    SetFieldText(config.HostLinkName, name);
    if (SavePrinterSessionConfig(path.c_str(), &config, &printer) &&
        ResourceMessageBox(MB_YESNO, IDS_CFG_OPEN_NEW_NOW) == IDYES && services.StartPrinterEmulator)
        services.StartPrinterEmulator(path.c_str());
}

void CConfigManagerDlg::MoveCustomizationFile(const CString& oldName, BOOL oldDisplay, const CString& newName,
                                              BOOL newDisplay)
{
    const std::string oldPath = SessionPathOf(oldName, oldDisplay);
    const std::string newPath = SessionPathOf(newName, newDisplay);
    TracePrintf("Rename %s to %s\n", oldPath.c_str(), newPath.c_str());
    const ConfigManagerServices& services = GetConfigManagerServices();
    // A device without a customization has no file to move; the open
    // session that names the device still follows it.
    if (!Exists(oldPath)) {
        if (services.SessionFileRenamed)
            services.SessionFileRenamed("", "", oldName, newName);
        return;
    }
    // Only the case of the name changed: the target is the file itself,
    // which must not be deleted as an existing target.
    const BOOL sameFile = lstrcmpiA(oldPath.c_str(), newPath.c_str()) == 0;
    DWORD error = ERROR_SUCCESS;
    if (!sameFile && Exists(newPath) &&
        ResourceMessageBox(MB_OKCANCEL, IDS_CFG_RENAME_TARGET_EXISTS, newPath.c_str()) == IDOK &&
        !DeleteFileA(newPath.c_str()))
        error = GetLastError();
    if (error == ERROR_SUCCESS && !MoveFileA(oldPath.c_str(), newPath.c_str()))
        error = GetLastError();
    if (error == ERROR_SUCCESS &&
        !WritePrivateProfileStringA("Session", "HostLinkName", newName, newPath.c_str()))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        ReportFileError(oldPath.c_str(), CFileException::OsErrorToException(static_cast<LONG>(error)));
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_RENAME_FAILED, oldPath.c_str(), newPath.c_str());
        return;
    }
    if (services.SessionFileRenamed)
        services.SessionFileRenamed(oldPath.c_str(), newPath.c_str(), oldName, newName);
}
