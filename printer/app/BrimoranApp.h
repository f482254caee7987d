#pragma once
// The printer emulator: a dialog-based program. The application reads its
// configuration, opens one printer session, runs the main window modally
// inside InitInstance and closes the session when it ends.
#include <windows.h>

#include <memory>

#include "common/DriverLookups.h"
#include "common/FontInstaller.h"
#include "common/PathName.h"
#include "common/ProductInfo.h"
#include "common/SessionConfig.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "printer/app/PrinterSettings.h"
#include "printer/print/IbmPrint.h"

extern const char BrimoranVersion[];

// The hidden command window "TraceTarget" of the class
// "QuorvinPrinter:WClass", through which the trace viewer and the display
// emulators reach this program.
class CTraceTargetWnd : public CWnd {
public:
    BOOL CreateTarget();

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    afx_msg BOOL OnCopyData(CWnd* sender, COPYDATASTRUCT* data);
    DECLARE_MESSAGE_MAP()
};

class CBrimoranApp : public CWinApp {
public:
    CBrimoranApp();
    ~CBrimoranApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    BOOL StartupConfiguration();
    BOOL ProcessCommandLine();
    BOOL ConnectPrinterSession(const CString& path);
    BOOL ClosePrinterSession();
    void SetCurrentToHomeDir();
    void SetCurrentToStartupDir();
    CString GetModulePath() const;

    // The session file writer with this session's device mode.
    BOOL SaveSession();
    // The device line of the main window: empty without a device.
    CString DeviceLine() const;

    CTraceTargetWnd TraceTarget;
    CPathName SessionPath;
    ProductInfo Product{};
    char Language[260] = {};
    char HomeDir[260] = {};
    InstalledFonts Fonts{};
    SessionConfig Session{};
    PrinterSettings Printer{};
    DeviceDescription Device;
    UINT DeviceFormatId = 0;
    GantrellDevice DeviceHandle = 0;
    std::unique_ptr<IBMPRINT> PrintObject;
    CPathName ModulePath, StartupDir, InfPath;
    HINSTANCE LanguageDll = nullptr;
    HWND SplashWindow = nullptr;

private:
    BOOL FindLanguageDll();
    BOOL LoadLanguageDll(const std::string& path);
    void FreeLanguageDll();
    void ShowStartupSplash(const char* message);
    void CloseSplash();
    BOOL FindPrinterDevice(DeviceRecord& found, GantrellDevice& device);
};

CBrimoranApp* BrimoranApp();

// The resource module's named custom resource (the language library while
// one is loaded), or null.
HGLOBAL LoadCustomResource(LPCSTR name, LPCSTR type);
