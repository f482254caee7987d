/*
 * Carries the program from start to exit. Start-up installs the configuration hooks, brings up OLE
 * and registers the document template, then either waits for an OLE container or opens a first
 * session. While it runs, messages pass the key translator or the key capture before the framework
 * gets them. The main window and the active document are looked up anew on each request, so
 * callers must expect null early in the start, late in the exit and during an OLE start.
 */
#include "display/app/KolvarinApp.h"

#include "common/DriverLookups.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/TraceClient.h"
#include "display/app/MainFrame.h"
#include "display/app/ProgramLaunch.h"
#include "display/document/KolvarinClassId.h"
#include "display/document/KolvarinDoc.h"
#include "display/server/InPlaceFrame.h"
#include "display/view/KolvarinView.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/COleRefCounted.h"
#include "platform/framework/CResourceException.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <commctrl.h>
#include <shellapi.h>

const char KolvarinVersion[] = "4.0.4.1";

// A global, because the framework needs the application object to exist before it calls
// InitApplication and InitInstance.
CKolvarinApp theApp;

CKolvarinApp* KolvarinApp()
{
    return &theApp;
}

BEGIN_MESSAGE_MAP(CKolvarinApp, CWinApp)
    ON_COMMAND(ID_MACRO_EDIT, OnMacroEdit)
    ON_COMMAND(ID_FILE_OPEN_DISPLAY, OnFileOpenDisplay)
    ON_COMMAND(ID_FILE_OPEN_PRINTER, OnFileOpenPrinter)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

void CloseSplashBeforeBox()
{
    theApp.DestroySplashWindow();
}

// OLE starts a server with "-Embedding" or "/Embedding" (an automation
// start with "Automation").
bool IsOleStart(const std::string& commandLine)
{
    // The switch must be the whole command line, in any case: "-embedding" counts, but the switch
    // followed by anything else does not.
    for (const char* switchName : {"Embedding", "Automation"}) {
        for (const char* lead : {"/", "-"}) {
            if (lstrcmpiA(commandLine.c_str(), (std::string(lead) + switchName).c_str()) == 0)
                return true;
        }
    }
    return false;
}

}  // namespace

CKolvarinApp::CKolvarinApp() = default;

CKolvarinApp::~CKolvarinApp() = default;

CString CKolvarinApp::ProfileFile() const
{
    // The name has no directory in front of it; whoever opens the file decides where it is looked
    // for.
    return CString(m_pszAppName) + ".ini";
}

CMainFrame* CKolvarinApp::MainFrame() const
{
    // Null both without a main window and when the main window is of another class.
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

CKolvarinDoc* CKolvarinApp::ActiveDocument() const
{
    CMainFrame* frame = MainFrame();
    // The frame object can exist while its window does not, and then it has no document to offer.
    if (!frame || !frame->m_hWnd)
        return nullptr;
    return dynamic_cast<CKolvarinDoc*>(AfxGetActiveDocument(frame));
}

BOOL CKolvarinApp::InitApplication()
{
    // The other programs find the display emulator by this class.
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = m_hInstance;
    wc.hIcon = ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(IDR_MAINFRAME));
    if (!wc.hIcon)
        wc.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCEA(IDR_MAINFRAME);
    wc.lpszClassName = DisplayClientClass;
    if (!AfxRegisterClass(&wc))
        return FALSE;
    return CWinApp::InitApplication();
}

BOOL CKolvarinApp::InitInstance()
{
    TraceDetect(TraceSourceDisplay);
    InstallConfigurationHooks();
    // Asked before this program makes its main window, so that it cannot find itself. The class
    // registered in InitApplication does not count, as FindWindowA looks for windows.
    const BOOL anotherEmulator = FindWindowA(DisplayClientClass, nullptr) != nullptr;

    // Set before the first step that can fail with a message, so that even that box has the
    // product name and takes down the splash window.
    MessageBoxSettings boxes;
    boxes.productName = ProductInfo.ProductName;
    boxes.beforeBox = &CloseSplashBeforeBox;
    SetMessageBoxSettings(boxes);

    if (!AfxOleInit()) {
        AfxMessageBox(IDS_OLE_INIT_FAILED);
        return FALSE;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    m_docManager.LoadStdProfileSettings(4);

    CString chosenFile;
    // chosenFile is filled here, but OpenFirstSession uses it only when the command line names no
    // file.
    if (!StartupConfiguration(chosenFile)) {
        DestroySplashWindow();
        return FALSE;
    }

    auto* docTemplate = new CSingleDocTemplate(IDR_MAINFRAME, &AfxCreateObject<CKolvarinDoc, CDocument>,
                                               &AfxCreateObject<CMainFrame, CFrameWnd>,
                                               &AfxCreateObject<CKolvarinView, CView>);
    docTemplate->SetServerInfo(IDR_SRVR_EMBEDDED, IDR_SRVR_INPLACE, &AfxCreateObject<CInPlaceFrame, CFrameWnd>);
    m_docManager.AddDocTemplate(docTemplate);
    // Every object a container makes starts a copy of the program of its own.
    Server.ConnectTemplate(CLSID_KolvarinDoc, docTemplate, TRUE);
    // The registry script of the session file types owns QzdFile when the
    // shell extension is set up; only what is missing is added.
    m_docManager.RegisterShellFileTypes(TRUE);

    const std::string commandLine = m_lpCmdLine ? m_lpCmdLine : "";
    if (IsOleStart(commandLine)) {
        // The container makes the object through the class factory; no
        // session opens and nothing is shown until it asks.
        DestroySplashWindow();
        // There is no main window whose closing would end the program, so the release of the last
        // OLE lock ends the message loop.
        AfxOleSetLastUnlockHandler([] { PostQuitMessage(0); });
        // The start ends here for a container: the registry updates and the first session below
        // are skipped, and the result of registering the class factories decides whether the
        // program runs.
        return COleTemplateServer::RegisterAll();
    }
    Server.UpdateRegistry(OAT_INPLACE_SERVER);
    COleTemplateServer::UpdateRegistryAll();
    TracePrintf("Cmd Line: %s\n", commandLine.c_str());

    // The main window is tested as well, because OpenFirstSession reports a reopened last session
    // by its document alone.
    if (!OpenFirstSession(chosenFile, anotherEmulator) || !m_pMainWnd) {
        DestroySplashWindow();
        return FALSE;
    }
    // Only now is there a frame window to restore the layout on and to accept dropped files.
    if (CMainFrame* frame = MainFrame()) {
        frame->RestoreSessionLayout();
        DragAcceptFiles(frame->m_hWnd, TRUE);
    }
    if (CKolvarinDoc* doc = ActiveDocument())
        doc->RegisterWithApiServer(TRUE);
    DestroySplashWindow();
    return TRUE;
}

BOOL CKolvarinApp::OpenFirstSession(const CString& chosenFile, BOOL anotherEmulator)
{
    // A file that cannot be opened (it names a printer or no device) leaves
    // the program with an empty session, as a failed open does later.
    const std::string commandFile = CommandLineFile(m_lpCmdLine);
    // The order is the command line, then the file chosen at start-up, then the last session, then
    // an empty one. A named file settles the matter: if it fails to open, an empty session follows
    // and the last session is not tried.
    if (!commandFile.empty()) {
        if (!m_docManager.OpenDocumentFile(commandFile.c_str()))
            m_docManager.OnFileNew();
        return m_pMainWnd != nullptr;
    }
    if (!chosenFile.IsEmpty()) {
        if (!m_docManager.OpenDocumentFile(chosenFile))
            m_docManager.OnFileNew();
        return m_pMainWnd != nullptr;
    }
    if (!anotherEmulator && Settings.LastFile[0] && Settings.OpenLast) {
        // Set for this one open and cleared right after it, whether it worked or not, so that
        // files opened later do not connect because of it.
        ConnectAtOpen = Settings.ConnectLast;
        // A copy, so that a change to Settings.LastFile during the open cannot alter the path in
        // use.
        const CString last = Settings.LastFile;
        CDocument* opened = m_docManager.OpenDocumentFile(last);
        ConnectAtOpen = FALSE;
        if (opened)
            return TRUE;
    }
    m_docManager.OnFileNew();
    return m_pMainWnd != nullptr;
}

int CKolvarinApp::ExitInstance()
{
    TracePrintf("Start Exit Instance\n");
    // The resource lookups go back to the program itself before the library is freed; otherwise a
    // later string or dialog would be sought in an unloaded module.
    if (LanguageDll) {
        AfxSetResourceHandle(m_hInstance);
        SetResourceModule(nullptr);
        FreeLibrary(LanguageDll);
        LanguageDll = nullptr;
    }
    FreeApiServer();
    // The class factories are withdrawn while OLE is still up. AfxOleTerm comes after the base
    // class's exit work, which is why the result is kept in a variable.
    COleTemplateServer::RevokeAll();
    TracePrintf("End Exit Instance\n");
    const int result = CWinApp::ExitInstance();
    AfxOleTerm();
    return result;
}

BOOL CKolvarinApp::PreTranslateMessage(MSG* msg)
{
    // The session's keyboard map turns keys into characters, commands and
    // host keys before the framework sees them.
    if (m_keyTranslator.TranslateKey(msg))
        return TRUE;
    return CWinApp::PreTranslateMessage(msg);
}

BOOL CKolvarinApp::ProcessMessageFilter(int code, LPMSG msg)
{
    // The framework calls this from the modal loops of dialogs and menus too, so a captured key is
    // taken before a dialog can act on it.
    if (m_keyCapture.Filter(msg))
        return TRUE;
    return CWinApp::ProcessMessageFilter(code, msg);
}

bool CKolvarinApp::HasFocusedView()
{
    CKolvarinDoc* doc = ActiveDocument();
    if (!doc)
        return false;
    for (CView* view : doc->GetViews()) {
        auto* terminal = dynamic_cast<CKolvarinView*>(view);
        if (terminal && terminal->HasFocus)
            return true;
    }
    return false;
}

// The map lies inside the document, so the pointer holds only while that document is open; null
// means there is no session map to apply.
const KeyboardMap* CKolvarinApp::ActiveKeyboardMap()
{
    CKolvarinDoc* doc = ActiveDocument();
    return doc ? &doc->Config.KeyboardMap : nullptr;
}

HWND CKolvarinApp::MainWindow()
{
    return m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
}

int CKolvarinApp::DoMessageBox(LPCSTR prompt, UINT type, UINT helpId)
{
    DestroySplashWindow();
    return CWinApp::DoMessageBox(prompt, type, helpId);
}

void CKolvarinApp::ReportException(const CString& what)
{
    if (!m_exceptionSeen) {
        // Set before the session is closed: a further exception, even one raised by the closing,
        // goes straight to the base class instead of closing again.
        m_exceptionSeen = TRUE;
        TracePrintf("Bad News: Unhandled Exception\n");
        // The session is saved and disconnected while that still works.
        if (CKolvarinDoc* doc = ActiveDocument()) {
            if (doc->IsSessionLoaded())
                doc->OnCloseDocument();
        }
    }
    CWinApp::ReportException(what);
}

void CKolvarinApp::WinHelp(DWORD_PTR data, UINT command)
{
    // While the key-capture dialog asks for a key, help stays away.
    if (m_keyCapture.Capturing())
        return;
    // A request for the contents page opens the Help Topics dialog instead.
    if (command == HELP_CONTENTS)
        command = HELP_FINDER;
    DWORD dialog = 0;
    DWORD control = 0;
    DWORD_PTR helpId = data;
    HWND focus = GetFocus();
    const DWORD focusId = focus ? static_cast<DWORD>(GetDlgCtrlID(focus)) : 0;
    // The range that data falls in picks the case. The dialog and control numbers are mainly for
    // the DisplayHelpIDs box; only the 0x20000 and 0x50000 cases also change helpId.
    if (data >= 0x10000 && data < 0x20000) {
        dialog = 1;
    } else if (data >= 0x20000 && data < 0x30000) {
        if (CKolvarinDoc* doc = ActiveDocument()) {
            for (CView* view : doc->GetViews()) {
                if (view->m_hWnd && view->m_hWnd == focus)
                    return;  // the screen has no help of its own
            }
        }
        dialog = LOWORD(data);
        control = focusId;
        // The dialog number goes in the high word and the focused control in the low word: data
        // 0x20064 with control 1001 (0x3E9) gives 0x6403E9. Without a focused control it is
        // 0x640000, for the dialog as a whole.
        helpId = (static_cast<DWORD_PTR>(LOWORD(data)) << 16) | control;
    } else if (data >= 0x30000 && data < 0x40000) {
        dialog = 3;
        control = LOWORD(data);
    } else if (data >= 0x40000 && data < 0x50000) {
        dialog = 4;
    } else if (data >= 0x50000) {
        dialog = 5;
        control = focusId;
        // The low part of data is dropped and the focused control takes its place: control 1001
        // gives 0x503E9.
        helpId = 0x50000 + control;
    }
    if (Settings.DisplayHelpIDs) {
        char text[256];
        wsprintfA(text, "Help IDs\nDialog = %d (%X)\nControl = %d (%X)\nData = %ld (%lX)\nCommand = %d (%X)",
                  static_cast<int>(dialog), static_cast<unsigned>(dialog), static_cast<int>(control),
                  static_cast<unsigned>(control), static_cast<long>(helpId), static_cast<unsigned long>(helpId),
                  static_cast<int>(command), command);
        // Anything but OK stops here, so the numbers can be read without opening help.
        if (AfxMessageBox(text, MB_OKCANCEL) != IDOK)
            return;
    }
    // On the Windows 95 family, context help is asked for the control under the mouse, not the one
    // with the focus. With no window there, or one with the control number 0, the normal call at
    // the end is made.
    if (command == HELP_CONTEXT && PlatformId() == VER_PLATFORM_WIN32_WINDOWS) {
        POINT cursor;
        GetCursorPos(&cursor);
        HWND under = WindowFromPoint(cursor);
        const int underId = under ? GetDlgCtrlID(under) : 0;
        if (under && underId != 0) {
            // HELP_WM_HELP takes an array of control and help numbers that ends with a zero pair,
            // so one real pair needs two entries.
            HelpPair[0] = {underId, static_cast<std::int32_t>(helpId)};
            HelpPair[1] = {0, 0};
            TracePrintf("Help Window: %lX, Ctrl ID: %lX\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(under)),
                        static_cast<unsigned long>(underId));
            ::WinHelpA(under, GetHelpFilePath(), HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(HelpPair));
            return;
        }
    }
    CWinApp::WinHelp(helpId, command);
}
