/*
 * Starts the viewer and routes the application's menu commands. InitInstance loads the title and
 * the recent files, gives way to a viewer already running, registers the window class, reads the
 * product data and then opens the file from the command line or a scratch document. The template
 * names the document, frame and view classes to create, so the main window exists only after that
 * last step. Later file commands go to the same document manager.
 */
#include "tracer/app/QuillmarApp.h"

#include "common/PathName.h"
#include "common/RegScript.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CResourceException.h"
#include "platform/framework/DocViewIds.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/app/AboutDlg.h"
#include "tracer/app/MainFrame.h"
#include "tracer/trace/ViewerVersion.h"
#include "tracer/document/QuillmarDoc.h"
#include "tracer/view/QuillmarView.h"

#include <commctrl.h>
#include <shellapi.h>

CQuillmarApp theApp;

BEGIN_MESSAGE_MAP(CQuillmarApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CQuillmarApp::CQuillmarApp() = default;

CQuillmarApp::~CQuillmarApp() = default;

namespace {

// The tracing programs find the viewer by this class.
void RegisterViewerClass(HINSTANCE instance)
{
    WNDCLASSA existing;
    // Registering a class name twice in one module fails, so a class already there is left as it
    // is.
    if (GetClassInfoA(instance, TraceViewerClass, &existing))
        return;
    WNDCLASSA wc = {};
    wc.style = 0;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = TraceViewerClass;
    if (!AfxRegisterClass(&wc))
        AfxThrowResourceException();
}

// The command line names the trace file, perhaps in quotes.
CString TraceFileArgument(LPCSTR commandLine)
{
    CString argument = commandLine ? commandLine : "";
    argument.TrimLeft();
    argument.TrimRight();
    // At least two characters are needed, or a lone quote would count as both ends. The 12
    // characters of "C:\a b.qzt" with its quotes become Mid(1, 10), the 10 between them.
    if (argument.GetLength() >= 2 && argument[0] == '"' && argument[argument.GetLength() - 1] == '"')
        argument = argument.Mid(1, argument.GetLength() - 2);
    return argument;
}

}  // namespace

BOOL CQuillmarApp::InitInstance()
{
    m_strTitle.LoadString(AFX_IDS_APP_TITLE);
    if (!m_strTitle.IsEmpty())
        m_pszAppName = m_strTitle;

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    m_docManager.LoadStdProfileSettings(8);

    // This check comes before the scratch file is made: a second copy run from the same directory
    // would otherwise delete the untitled.qzt the first is writing.
    if (FindWindowA(TraceViewerClass, nullptr)) {
        AfxMessageBox(IDS_ANOTHER_TRACER, MB_OK);
        return FALSE;
    }
    RegisterViewerClass(m_hInstance);

    CPathName program;
    program.SetFromModule(nullptr);
    RegisterProduct(TRUE, program.GetNameExt(TRUE).c_str(), kViewerVersion);
    CPathName inf(program);
    // The product data lies beside the program under the same name, viewer.exe giving viewer.inf;
    // MakePath puts the changed extension into the path that GetPath returns.
    inf.m_strExt = "inf";
    inf.MakePath();
    ReadProductInfo(inf.GetPath().c_str(), &m_productInfo);

    m_docManager.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, &AfxCreateObject<CQuillmarDoc, CDocument>,
                                                       &AfxCreateObject<CMainFrame, CFrameWnd>,
                                                       &AfxCreateObject<CQuillmarView, CView>));
    m_docManager.RegisterShellFileTypes();

    const CString traceFile = TraceFileArgument(m_lpCmdLine);
    if (!traceFile.IsEmpty()) {
        if (!m_docManager.OpenDocumentFile(traceFile))
            return FALSE;
    } else {
        m_docManager.OnFileNew();
    }
    // Opening or creating the document is what gives the application its main window; without one
    // there is no handle to accept dropped files.
    if (!m_pMainWnd)
        return FALSE;
    DragAcceptFiles(m_pMainWnd->m_hWnd, TRUE);
    return TRUE;
}

void CQuillmarApp::OnAppAbout()
{
    CAboutDlg about(m_productInfo);
    about.DoModal();
}

void CQuillmarApp::OnFileNew()
{
    m_docManager.OnFileNew();
}

void CQuillmarApp::OnFileOpen()
{
    m_docManager.OnFileOpen();
}

void CQuillmarApp::OnOpenRecentFile(UINT id)
{
    // The menu ids run in sequence, so the third entry, ID_FILE_MRU_FILE1 + 2, asks for index 2.
    const CString path = m_docManager.GetRecentFile(id - ID_FILE_MRU_FILE1);
    if (path.IsEmpty())
        return;
    // Opening a recent file asks nothing about the lines of the current one.
    if (CDocTemplate* docTemplate = m_docManager.GetFirstTemplate()) {
        if (CDocument* doc = docTemplate->GetOnlyDocument())
            doc->SetModifiedFlag(FALSE);
    }
    m_docManager.OpenDocumentFile(path);
}

void CQuillmarApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    m_docManager.OnUpdateRecentFileMenu(cmdUI);
}
