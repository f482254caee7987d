// The application's commands and its dealings with the other programs:
// starting them, counting them and telling them of connects.
#include "display/app/KolvarinApp.h"

#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "display/app/AboutDlg.h"
#include "display/app/MainFrame.h"
#include "display/app/ProgramLaunch.h"
#include "display/app/SyncPulse.h"
#include "display/document/KolvarinDoc.h"
#include "resources/kolvarin/KolvarinIds.h"

void CKolvarinApp::OnAppAbout()
{
    CAboutDlg about(ProductInfo);
    about.DoModal();
}

BOOL CKolvarinApp::IsAnotherEmulatorRunning() const
{
    // Before the main window exists, own is null, so each emulator window found counts as another
    // one.
    const HWND own = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    int others = 0;
    ForEachEmulatorWindow([&](HWND wnd) {
        if (wnd != own)
            ++others;
    });
    return others > 0;
}

void CKolvarinApp::SendSyncPulse()
{
    // Pulse and data are both static, so the address stored in data stays valid even after a send
    // has given up waiting.
    static SyncPulse pulse;
    pulse = {2, 2};
    static COPYDATASTRUCT data;
    data = {SyncPulseKind, sizeof pulse, &pulse};
    const HWND first = FindWindowA(DisplayClientClass, nullptr);
    // No window is left out here, unlike in IsAnotherEmulatorRunning.
    ForEachEmulatorWindow([&](HWND wnd) {
        TracePrintf("Sync pulse send to %X\n", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(wnd)));
        // A hung emulator must not hang this one.
        DWORD_PTR result = 0;
        // The sends run one after another with up to 5000 ms each, so three slow receivers can
        // hold this call for 15 seconds. The result is not used.
        SendMessageTimeoutA(wnd, WM_COPYDATA, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&data),
                            SMTO_ABORTIFHUNG, 5000, &result);
    });
}

void CKolvarinApp::StartDisplayEmulator(const CString& file)
{
    SetCurrentToStartupDir();
    LaunchProgram(ModulePath.GetPath(), file.str(), StartupDir.GetPath());
}

void CKolvarinApp::StartPrinterEmulator(const CString& file)
{
    // The copy keeps the folder and extension of this program; only the name is replaced, and
    // MakePath then rebuilds the full path from the parts.
    CPathName printer(ModulePath);
    CString name;
    name.LoadString(IDS_PRINTER_PROGRAM);
    printer.m_strName = name.str();
    printer.MakePath();
    SetCurrentToStartupDir();
    LaunchProgram(printer.GetPath(), file.str(), StartupDir.GetPath());
}

void CKolvarinApp::ReportFileError(const CString& path, int cause)
{
    ::ReportFileError(path, cause);
}

void CKolvarinApp::OnFileOpenDisplay()
{
    // The dialog runs with the home directory current; StartDisplayEmulator switches back to the
    // start-up directory before it launches.
    SetCurrentToHomeDir();
    CPathName chosen;
    if (chosen.Browse(TRUE, AFX_IDS_OPENFILE, IDS_FILTER_DISPLAY, IDS_FILTER_DISPLAY_EXT))
        StartDisplayEmulator(chosen.GetPath().c_str());
}

void CKolvarinApp::OnFileOpenPrinter()
{
    SetCurrentToHomeDir();
    CPathName chosen;
    if (chosen.Browse(TRUE, AFX_IDS_OPENFILE, IDS_FILTER_PRINTER, IDS_FILTER_PRINTER_EXT))
        StartPrinterEmulator(chosen.GetPath().c_str());
}

void CKolvarinApp::OnMacroEdit()
{
    SetCurrentToHomeDir();
    CPathName chosen;
    if (!chosen.Browse(TRUE, AFX_IDS_OPENFILE, IDS_FILTER_MACRO, IDS_FILTER_MACRO_EXT))
        return;
    char system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(system, sizeof system);
    // GetSystemDirectoryA returns 0 on failure and the needed size when the buffer is too short,
    // so the text is usable only between these bounds.
    if (length == 0 || length >= sizeof system)
        return;
    SetCurrentToStartupDir();
    LaunchProgram(std::string(system) + "\\notepad.exe", chosen.GetPath(), StartupDir.GetPath());
}

void CKolvarinApp::OnOpenRecentFile(UINT id)
{
    // The menu ids are consecutive: ID_FILE_MRU_FILE1 gives index 0, the next id index 1.
    const CString path = m_docManager.GetRecentFile(id - ID_FILE_MRU_FILE1);
    if (path.IsEmpty())
        return;
    CKolvarinDoc* doc = ActiveDocument();
    // Only a connected session needs the user's consent; Cancel returns before the document has
    // been touched.
    if (doc && doc->IsSessionLoaded() && doc->IsConnected()) {
        if (ResourceMessageBox(MB_OKCANCEL, IDS_SIGN_OFF_FIRST) != IDOK)
            return;
    }
    if (doc)
        doc->ClearDocument();
    m_docManager.OpenDocumentFile(path);
}

void CKolvarinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    m_docManager.OnUpdateRecentFileMenu(cmdUI);
}
