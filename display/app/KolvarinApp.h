#pragma once
// The display emulator's application: its window class, the start-up
// (product information, settings, language library, splash, registry,
// drivers and devices, fonts, API servers), the single document, the
// commands that start other programs, help routing, and the SyncPulse.
#include "common/EmulatorSettings.h"
#include "common/FontInstaller.h"
#include "common/PathName.h"
#include "common/ProductInfo.h"
#include "display/keyboard/KeyCapture.h"
#include "display/keyboard/KeyTranslator.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/COleTemplateServer.h"
#include "platform/framework/CWinApp.h"

#include <cstdint>

class CKolvarinDoc;
class CMainFrame;

// The version of this program; a language library must carry it as string
// 1000 (up to its last dot).
extern const char KolvarinVersion[];  // "4.0.4.1"

class CKolvarinApp : public CWinApp, private KeyTranslationHost {
public:
    CKolvarinApp();
    ~CKolvarinApp() override;

    BOOL InitApplication() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL ProcessMessageFilter(int code, LPMSG msg) override;
    int DoMessageBox(LPCSTR prompt, UINT type, UINT helpId) override;
    void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT) override;
    void ReportException(const CString& what) override;

    BOOL StartupConfiguration(CString& chosenFile);
    BOOL LoadLanguageDllFromSettings();
    BOOL TryLanguageDll(CPathName& path);
    BOOL DetectApiServers();
    void FreeApiServer();
    void ShowSplashWindow(const char* message);
    void DestroySplashWindow();
    void SetCurrentToHomeDir();
    void SetCurrentToStartupDir();
    CString GetModulePath() const;
    CString GetStartupDirectory() const;
    // A resource of the program file itself, never of the language library.
    const void* LoadProgramResource(const char* name, const char* type, DWORD* size = nullptr) const;
    // Whether a display or printer emulator other than this program's own
    // main window runs.
    BOOL IsAnotherEmulatorRunning() const;
    void SendSyncPulse();
    void StartDisplayEmulator(const CString& file);
    void StartPrinterEmulator(const CString& file);
    void ReportFileError(const CString& path, int cause);

    // The program's settings file ("Kolvarin.ini", in the Windows directory).
    CString ProfileFile() const;
    CDocManager& DocManager() { return m_docManager; }
    CMainFrame* MainFrame() const;
    CKolvarinDoc* ActiveDocument() const;
    // The configuration library's questions to this program (ConfigHooks.cpp).
    static void InstallConfigurationHooks();

    // Whether one of the active document's views has the keyboard focus.
    bool HasFocusedView() override;
    // The key-assignment dialog asks for a key: (1, itself) when it opens,
    // (0, nullptr) when it closes.
    void SetKeyCapture(int mode, HWND target) { m_keyCapture.SetKeyCapture(mode, target); }
    // A view gained the keyboard focus.
    void ViewGainedFocus() { m_keyTranslator.ViewGainedFocus(); }

    ::ProductInfo ProductInfo = {};
    EmulatorSettings Settings = {};
    InstalledFonts Fonts = {};
    BOOL ConnectAtOpen = FALSE;
    HINSTANCE LanguageDll = nullptr;
    HWND SplashWindow = nullptr;
    CPathName ModulePath;
    CPathName StartupDir;
    CPathName InfPath;
    HMODULE ApiDdeDll = nullptr;
    HMODULE ApiDllModule = nullptr;
    HWND ApiServerWindow = nullptr;
    HWND DdeServerWindow = nullptr;
    // HELP_WM_HELP takes a list of pairs ended by a zero pair.
    struct HelpPairRow {
        std::int32_t ControlId;
        std::int32_t HelpId;
    } HelpPair[2] = {};
    // The class factory of the session document.
    COleTemplateServer Server;

protected:
    afx_msg void OnMacroEdit();
    afx_msg void OnFileOpenDisplay();
    afx_msg void OnFileOpenPrinter();
    afx_msg void OnOpenRecentFile(UINT id);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* cmdUI);
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()

private:
    const KeyboardMap* ActiveKeyboardMap() override;
    HWND MainWindow() override;
    EmulatorSettings& ProgramSettings() override { return Settings; }

    BOOL CheckDriversAndDevices(CString& chosenFile);
    BOOL OpenFirstSession(const CString& chosenFile, BOOL anotherEmulator);

    CDocManager m_docManager;
    BOOL m_exceptionSeen = FALSE;
    KeyTranslator m_keyTranslator{*this};
    KeyCapture m_keyCapture;
};

// The program's one application object.
CKolvarinApp* KolvarinApp();
