// What the configuration library asks of the display emulator: whether its
// open session is connected, that session's device, and the key capture,
// home directory and font the keyboard and toolbar pages use. The library
// cannot name the application, so the application installs these at start-up.
#include "display/app/KolvarinApp.h"
#include "display/document/KolvarinDoc.h"
#include "display/app/MainFrame.h"

#include <cstring>
#include <string>

#include "common/ProfileValues.h"
#include "config/manager/ConfigManagerServices.h"
#include "config/manager/DriverManagerServices.h"
#include "config/manager/UninstallDriver.h"
#include "config/manager/WindowsRestart.h"
#include "display/app/MainFrame.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CView.h"
#include "config/sheet/PageSupport.h"
#include "config/sheet/SheetServices.h"

namespace {

// Having no document counts as not connected, so the library needs no separate test for it.
BOOL SessionIsConnected()
{
    const CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr;
    return document && document->IsConnected();
}

// hostLinkName keeps its old value when this returns FALSE, so the result must be looked at before
// the name.
BOOL SessionDevice(CString& hostLinkName)
{
    const CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr;
    if (!document)
        return FALSE;
    // The name comes from a session file: never read past its field.
    const char* name = document->Config.HostLinkName;
    // strnlen stops at the field's size, so a name that fills the field without a closing zero
    // ends at its last byte.
    hostLinkName = CString(name, static_cast<int>(strnlen(name, sizeof document->Config.HostLinkName)));
    return TRUE;
}

void CaptureKeys(int mode, HWND dialog) { KolvarinApp()->SetKeyCapture(mode, dialog); }

void CurrentToHomeDir() { KolvarinApp()->SetCurrentToHomeDir(); }

const char* FontFace() { return KolvarinApp()->Fonts.FaceName; }

BOOL AnotherEmulator() { return KolvarinApp()->IsAnotherEmulatorRunning(); }

// Gives out the live settings, not a copy: what a page writes through the pointer holds for the
// whole program at once.
EmulatorSettings* AppSettings() { return &KolvarinApp()->Settings; }

// ProfileFile returns a temporary CString; the std::string takes its own copy of the text before
// that temporary ends.
std::string ProgramSettingsFile() { return static_cast<LPCSTR>(KolvarinApp()->ProfileFile()); }

std::string StartupDirectory() { return static_cast<LPCSTR>(KolvarinApp()->GetStartupDirectory()); }

// The session property sheet's Apply and its Cancel after Apply.
SessionConfig* OpenSessionConfig()
{
    // The pointer leads into the open document, so changes made through it are in the session at
    // once, and it must not be kept after the document closes. Null means that no document is
    // open.
    CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr;
    return document ? &document->Config : nullptr;
}

void OpenSessionChanged()
{
    // With no sender named, no view is left out of the update.
    if (CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr)
        document->UpdateAllViews(nullptr, SessionHint::SettingsChanged);
}

void ApplyToolbarLayout()
{
    // Only once the main frame has made its bars.
    CMainFrame* frame = KolvarinApp() ? KolvarinApp()->MainFrame() : nullptr;
    if (frame && frame->m_hWnd && frame->CustomBar.m_hWnd)
        frame->CustomBar.ApplyLayout();
}

// The same answer as ProgramSettingsFile, in the string type that the sheet services take.
CString SettingsFileName() { return KolvarinApp()->ProfileFile(); }

CString StartupDirectoryText() { return KolvarinApp()->GetStartupDirectory(); }

// 0 means no document, 1 a document without a loaded session, 2 a loaded session.
int ActiveDocumentState()
{
    const CKolvarinDoc* document = KolvarinApp()->ActiveDocument();
    return !document ? 0 : document->IsSessionLoaded() ? 2 : 1;
}

void OpenDocument(const char* path) { KolvarinApp()->DocManager().OpenDocumentFile(path); }

void StartDisplay(const char* path) { KolvarinApp()->StartDisplayEmulator(path); }

void StartPrinter(const char* path) { KolvarinApp()->StartPrinterEmulator(path); }

// The open session follows its customization to the new name.
void SessionFileRenamed(const char* oldPath, const char* newPath, const char* oldName, const char* newName)
{
    CKolvarinApp* app = KolvarinApp();
    CKolvarinDoc* document = app->ActiveDocument();
    if (!document)
        return;
    // An empty oldPath must match nothing, or it would equal the path of a document that has none
    // yet. Case is ignored, as in Windows file names, but the paths are compared as text: another
    // spelling of the same file does not match.
    if (*oldPath && lstrcmpiA(document->SessionPath.GetPath().c_str(), oldPath) == 0) {
        document->SetSessionPath(newPath);
        app->DocManager().RenameRecentFile(oldPath, newPath);
        // The stored last file follows too, since the next start opens the session by this path.
        // lstrcpynA cuts the text to the field and always ends it with a zero.
        lstrcpynA(app->Settings.LastFile, newPath, sizeof app->Settings.LastFile);
    }
    // Tested apart from the path: a session from another file can use the same link name, and then
    // only the name changes.
    if (FieldText(document->Config.HostLinkName) == oldName)
        lstrcpynA(document->Config.HostLinkName, newName, sizeof document->Config.HostLinkName);
}

void RefreshActiveDocument()
{
    if (CKolvarinDoc* document = KolvarinApp()->ActiveDocument()) {
        // Renewed before the views are told, so a view that reads the description on this hint
        // finds the new one.
        document->UpdateConnectionDescription();
        document->UpdateAllViews(nullptr, SessionHint::Repaint);
    }
}

void LanguageChanged()
{
    if (CMainFrame* frame = KolvarinApp()->MainFrame())
        frame->ShowLanguageChangeNotice();
}

HWND ProgramMainWindow()
{
    // Null until the main window exists, so callers must be able to go on without an owner window.
    const CWnd* main = KolvarinApp()->m_pMainWnd;
    return main ? main->GetSafeHwnd() : nullptr;
}

}  // namespace

// Function pointers are installed, not values, so each question is answered from the state at the
// time it is asked. That is why InitInstance can call this before there is any window or document.
// A new service needs its function above and its assignment here, before the struct is handed
// over.
void CKolvarinApp::InstallConfigurationHooks()
{
    SetSessionConnectedQuery(&SessionIsConnected);
    SetSessionDeviceQuery(&SessionDevice);
    SheetServices services;
    services.SetKeyCapture = &CaptureKeys;
    services.SetCurrentToHomeDir = &CurrentToHomeDir;
    services.DefaultFontFace = &FontFace;
    services.OpenSessionConfig = &OpenSessionConfig;
    services.OpenSessionChanged = &OpenSessionChanged;
    services.ApplyToolbarLayout = &ApplyToolbarLayout;
    services.ProgramSettings = &AppSettings;
    services.SettingsFile = &SettingsFileName;
    services.StartupDirectory = &StartupDirectoryText;
    InstallSheetServices(services);
    SetAnotherEmulatorQuery(&AnotherEmulator);
    DriverManagerServices drivers;
    drivers.Settings = &AppSettings;
    drivers.SettingsFile = &ProgramSettingsFile;
    drivers.StartupDirectory = &StartupDirectory;
    InstallDriverManagerServices(drivers);

    ConfigManagerServices manager;
    manager.IsAnotherEmulatorRunning = &AnotherEmulator;
    manager.ActiveDocumentState = &ActiveDocumentState;
    manager.OpenDocument = &OpenDocument;
    manager.StartDisplayEmulator = &StartDisplay;
    manager.StartPrinterEmulator = &StartPrinter;
    manager.SessionFileRenamed = &SessionFileRenamed;
    manager.RefreshActiveDocument = &RefreshActiveDocument;
    manager.MainWindow = &ProgramMainWindow;
    manager.ShowLanguageChanged = &LanguageChanged;
    InstallConfigManagerServices(manager);
}
