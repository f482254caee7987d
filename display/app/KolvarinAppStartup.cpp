// The display emulator's start-up configuration: product information and
// settings, the language library, the splash window, the registry, the
// drivers and devices, the screen fonts and the API servers.
#include "display/app/KolvarinApp.h"

#include "common/DriverLookups.h"
#include "common/LanguageVersion.h"
#include "common/LocalGroup.h"
#include "common/RegScript.h"
#include "common/RegValues.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/SplashWindow.h"
#include "common/TraceClient.h"
#include "config/manager/ConfigManagerDlg.h"
#include "config/manager/DriverManagerDlg.h"
#include "platform/framework/AfxGlobals.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

// A directory of the same name does not count as a file.
bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the installation left the path of its driver disk.
const char kProductKey[] = "Software\\Quorvin Client\\CurrentVersion";

}  // namespace

CString CKolvarinApp::GetModulePath() const
{
    return ModulePath.GetPath().c_str();
}

CString CKolvarinApp::GetStartupDirectory() const
{
    return StartupDir.GetPath().c_str();
}

BOOL CKolvarinApp::StartupConfiguration(CString& chosenFile)
{
    chosenFile.Empty();
    // This must come before the first SetCurrentToHomeDir, which changes the current directory;
    // the fonts and the started programs rely on the value kept here.
    StartupDir.SetToCurrentDir();
    ModulePath.SetFromModule(nullptr);
    // The information file has the program's own folder and name: C:\Apps\Kolvarin.exe leads to
    // C:\Apps\Kolvarin.inf.
    InfPath = ModulePath;
    InfPath.m_strExt = "inf";
    InfPath.MakePath();

    // Both reads are done before either result is tested, so one message covers both failures.
    const BOOL productRead = ReadProductInfo(InfPath.GetPath().c_str(), &ProductInfo);
    const BOOL settingsRead = ReadEmulatorSettings(&Settings, ProfileFile());
    if (!productRead || !settingsRead) {
        ResourceMessageBox(MB_OK, IDS_NO_PROFILE);
        return FALSE;
    }
    if (!LoadLanguageDllFromSettings()) {
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_FALLBACK, Settings.Language);
        // A failed language library does not stop the start-up. The emptied setting means "no
        // library", which LoadLanguageDllFromSettings accepts without loading anything.
        Settings.Language[0] = '\0';
    }
    if (!Settings.SplashOFF) {
        // The text is loaded after the language library, so that the splash window can already
        // show it in the chosen language.
        CString message;
        message.LoadString(IDS_SPLASH_MESSAGE);
        ShowSplashWindow(message);
    }
    if (Settings.FirstRun)
        SetExplorerExtension(Settings.EnableExplorerExtension ? TRUE : FALSE);
    RegisterProduct(TRUE, ModulePath.GetNameExt(TRUE).c_str(), KolvarinVersion);
    CreateLocalGroup(QV_LOCAL_GROUP_NAME, QV_LOCAL_GROUP_COMMENT);
    return CheckDriversAndDevices(chosenFile);
}

BOOL CKolvarinApp::CheckDriversAndDevices(CString& chosenFile)
{
    // Each pass counts afresh, because the dialogs below may have added something. With no drivers
    // and no devices, the driver manager opens first; if the next count finds one driver but still
    // no device, the configuration manager follows; once both counts are above zero, the fonts and
    // API servers are set up. The loop ends only through a return.
    for (;;) {
        int drivers = 0;
        int devices = 0;
        if (!CountDriversAndDevices(&drivers, &devices)) {
            ResourceMessageBox(MB_OK, IDS_NO_DEVICES_LOADED);
            return FALSE;
        }
        if (drivers > 0 && devices > 0) {
            InstallEmulatorFonts(StartupDir.GetDriveDir(FALSE, TRUE).c_str(), &Fonts);
            if (!DetectApiServers()) {
                ResourceMessageBox(MB_OK, IDS_NO_DDE_SERVER);
                return FALSE;
            }
            SetCurrentToHomeDir();
            return TRUE;
        }
        // On a first run the installation's source path becomes the suggested driver disk; without
        // that registry value the setting stays as it is.
        if (Settings.FirstRun) {
            char source[260] = {};
            if (GetRegString(HKEY_LOCAL_MACHINE, kProductKey, "InstallSrc", source, sizeof source))
                lstrcpynA(Settings.DriverDisk, source, sizeof Settings.DriverDisk);
        }
        // Missing drivers take precedence: when both counts are zero, the question is about the
        // drivers.
        const UINT question = drivers == 0 ? IDS_NO_DRIVERS : IDS_NO_DEVICES;
        if (ResourceMessageBox(MB_OKCANCEL, question) != IDOK)
            return FALSE;
        // This is asked again on each pass, since another emulator may have been started while a
        // dialog was open.
        if (IsAnotherEmulatorRunning()) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
            return FALSE;
        }
        if (drivers == 0) {
            CDriverManagerDlg manager;
            manager.DoModal();
            // Each dialog overwrites the choice of the one before, so the caller gets the file
            // from the last dialog shown.
            chosenFile = manager.m_strOpenFile;
            continue;
        }
        CConfigManagerDlg manager;
        manager.DoModal();
        chosenFile = manager.m_strOpenFile;
    }
}

BOOL CKolvarinApp::LoadLanguageDllFromSettings()
{
    if (!Settings.Language[0])
        return TRUE;
    // Only the name and extension of the setting count: D:\Old\German.dll is looked up as
    // German.dll beside the program.
    CPathName setting(Settings.Language);
    const std::string file = setting.GetNameExt(TRUE);
    // Only the program's own folder is searched: a library left in the
    // current directory (a document folder, a share) never gets loaded.
    CPathName found(ModulePath.GetDriveDir(TRUE, TRUE) + file);
    if (!FileExists(found.GetPath())) {
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_MISSING, file.c_str());
        return FALSE;
    }
    if (!TryLanguageDll(found))
        return FALSE;
    // The full path replaces the bare name in the settings only after the library has been
    // accepted.
    lstrcpynA(Settings.Language, found.GetPath().c_str(), sizeof Settings.Language);
    return TRUE;
}

BOOL CKolvarinApp::TryLanguageDll(CPathName& path)
{
    const std::string file = path.GetPath();
    HINSTANCE library = nullptr;
    switch (LoadLanguageLibrary(file, KolvarinVersion, IDS_VERSION_TEXT, &library)) {
    // No message appears here; LoadLanguageDllFromSettings has its own for a file it cannot find.
    case LanguageLoad::Missing:
        return FALSE;
    case LanguageLoad::Corrupt:
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_CORRUPT, file.c_str());
        return FALSE;
    case LanguageLoad::WrongVersion:
        ResourceMessageBox(MB_OK, IDS_LANGUAGE_VERSION, file.c_str());
        return FALSE;
    case LanguageLoad::Loaded:
        break;
    }
    // The previous library is released only once the new one has passed, so a rejected library
    // leaves the current texts in place. The resource handles must be switched right after this,
    // as they may still refer to the freed module.
    if (LanguageDll)
        FreeLibrary(LanguageDll);
    LanguageDll = library;
    // The framework's dialogs and menus and the common library's strings
    // come from it alike.
    AfxSetResourceHandle(library);
    SetResourceModule(library);
    return TRUE;
}

BOOL CKolvarinApp::DetectApiServers()
{
    const std::string dde = ModulePath.GetDriveDir(TRUE, TRUE) + "QRAPIDDE.DLL";
    // The DDE server is optional: without its library there is nothing to detect, and the start-up
    // goes on.
    if (!FileExists(dde))
        return TRUE;
    TracePrintf("DDE Server detected.\n");
    ApiDdeDll = LoadLibraryA(dde.c_str());
    if (!ApiDdeDll)
        return FALSE;
    // GetModuleHandleA adds no reference, so this handle must not be freed; FreeApiServer merely
    // clears it. It is found only if the library is already loaded in this process.
    ApiDllModule = GetModuleHandleA("QRAPIDLL.DLL");
    ApiServerWindow = FindWindowA("QuorvinDllServer:wClass", nullptr);
    if (!ApiDllModule || !ApiServerWindow) {
        TracePrintf("Zero QRAPIDLL.DLL instance or window handle.\n");
        // ApiDdeDll stays set on this failure and the next, so that FreeApiServer can still
        // release it.
        return FALSE;
    }
    DdeServerWindow = FindWindowA("QuorvinDdeServer:wClass", nullptr);
    if (!DdeServerWindow) {
        TracePrintf("Zero QRAPIDDE.DLL window handle.\n");
        return FALSE;
    }
    return TRUE;
}

// The handles are cleared as they are given up, so a second call does nothing.
void CKolvarinApp::FreeApiServer()
{
    ApiServerWindow = nullptr;
    DdeServerWindow = nullptr;
    ApiDllModule = nullptr;
    if (ApiDdeDll) {
        FreeLibrary(ApiDdeDll);
        ApiDdeDll = nullptr;
    }
}

void CKolvarinApp::ShowSplashWindow(const char* message)
{
    // Only one splash handle is kept, so an earlier window has to go before its handle is
    // overwritten.
    DestroySplashWindow();
    const std::string picture = ModulePath.GetDriveDir(TRUE, TRUE) + "SPLASH.BMP";
    SplashWindow = ShowSplash(nullptr, m_hInstance, AfxGetResourceHandle(), "ZOVSPLASH", message, TRUE, 0,
                              picture.c_str());
}

void CKolvarinApp::DestroySplashWindow()
{
    if (SplashWindow) {
        DestroySplash(SplashWindow);
        SplashWindow = nullptr;
    }
}

void CKolvarinApp::SetCurrentToHomeDir()
{
    // An empty home directory is filled in for good: the start-up directory stays in Settings and
    // is saved with them.
    if (!Settings.HomeDir[0])
        lstrcpynA(Settings.HomeDir, StartupDir.GetPath().c_str(), sizeof Settings.HomeDir);
    SetCurrentDirectoryA(Settings.HomeDir);
}

void CKolvarinApp::SetCurrentToStartupDir()
{
    const std::string dir = StartupDir.GetPath();
    const DWORD attributes = GetFileAttributesA(dir.c_str());
    // If the start-up directory has vanished, the current directory is left unchanged.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        SetCurrentDirectoryA(dir.c_str());
}

const void* CKolvarinApp::LoadProgramResource(const char* name, const char* type, DWORD* size) const
{
    // The search uses m_hInstance and not the framework's resource handle, which TryLanguageDll
    // points at the language library. The returned memory belongs to the module and is not freed;
    // size is left unwritten when the resource is not found.
    HRSRC found = FindResourceA(m_hInstance, name, type);
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(m_hInstance, found);
    if (size)
        *size = SizeofResource(m_hInstance, found);
    return loaded ? LockResource(loaded) : nullptr;
}
