// What the configuration library asks of the display emulator: whether its
// open session is connected, that session's device, and the key capture,
// home directory and font the keyboard and toolbar pages use. The library
// cannot name the application, so the application installs these at start-up.
#include "display/app/KolvarinApp.h"
#include "display/document/KolvarinDoc.h"
#include "display/app/MainFrame.h"

#include <cstring>

#include "config/manager/DriverManagerServices.h"
#include "config/manager/UninstallDriver.h"
#include "config/manager/WindowsRestart.h"
#include "config/sheet/PageSupport.h"
#include "config/sheet/SheetServices.h"

namespace {

BOOL SessionIsConnected()
{
    const CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr;
    return document && document->IsConnected();
}

BOOL SessionDevice(CString& hostLinkName)
{
    const CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr;
    if (!document)
        return FALSE;
    // The name comes from a session file: never read past its field.
    const char* name = document->Config.HostLinkName;
    hostLinkName = CString(name, static_cast<int>(strnlen(name, sizeof document->Config.HostLinkName)));
    return TRUE;
}

void CaptureKeys(int mode, HWND dialog) { KolvarinApp()->SetKeyCapture(mode, dialog); }

void CurrentToHomeDir() { KolvarinApp()->SetCurrentToHomeDir(); }

const char* FontFace() { return KolvarinApp()->Fonts.FaceName; }

BOOL AnotherEmulator() { return KolvarinApp()->IsAnotherEmulatorRunning(); }

EmulatorSettings* AppSettings() { return &KolvarinApp()->Settings; }

std::string ProgramSettingsFile() { return static_cast<LPCSTR>(KolvarinApp()->ProfileFile()); }

std::string StartupDirectory() { return static_cast<LPCSTR>(KolvarinApp()->GetStartupDirectory()); }

// The session property sheet's Apply and its Cancel after Apply.
SessionConfig* OpenSessionConfig()
{
    CKolvarinDoc* document = KolvarinApp() ? KolvarinApp()->ActiveDocument() : nullptr;
    return document ? &document->Config : nullptr;
}

void OpenSessionChanged()
{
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

EmulatorSettings* SettingsRecord() { return &KolvarinApp()->Settings; }

CString SettingsFileName() { return KolvarinApp()->ProfileFile(); }

CString StartupDirectoryText() { return KolvarinApp()->GetStartupDirectory(); }

}  // namespace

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
    services.ProgramSettings = &SettingsRecord;
    services.SettingsFile = &SettingsFileName;
    services.StartupDirectory = &StartupDirectoryText;
    InstallSheetServices(services);
    SetAnotherEmulatorQuery(&AnotherEmulator);
    DriverManagerServices drivers;
    drivers.Settings = &AppSettings;
    drivers.SettingsFile = &ProgramSettingsFile;
    drivers.StartupDirectory = &StartupDirectory;
    InstallDriverManagerServices(drivers);
}
