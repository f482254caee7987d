/*
 * Builds the viewer's frame window, takes in what tracing programs send and sends commands back to
 * them. A WM_COPYDATA goes from OnCopyData to the active document, which stores the line; the
 * start command opens the options dialog, while stop and ping go through BroadcastCommand, which
 * reaches the emulators by way of SendToEmulators. The frame keeps no trace data itself and asks
 * for the document on each use, doing without it when there is none.
 */
#include "tracer/app/MainFrame.h"

#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocManager.h"
#include "platform/framework/CView.h"
#include "resources/quillmar/QuillmarIds.h"
#include "tracer/document/QuillmarDoc.h"
#include "tracer/view/TraceOptionsDlg.h"
#include "tracer/trace/EmulatorWindows.h"

#include <commctrl.h>
#include <shellapi.h>

namespace {

const UINT kToolbarButtons[] = {
    ID_FILE_NEW,    ID_SEPARATOR,   ID_FILE_SAVE,   ID_EDIT_COPY,  ID_SEPARATOR,
    ID_FILE_PRINT,  ID_SEPARATOR,   ID_MARK_TRACE,  ID_TRACE_START, ID_TRACE_STOP,
    ID_TRACE_PING,  ID_SEPARATOR,   ID_VIEW_AUTOSCROLL,
};

const UINT kIndicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_DROPFILES, OnDropFiles)
    ON_NOTIFY(TBN_HOTITEMCHANGE, AFX_IDW_TOOLBAR, OnToolbarHotItem)
    ON_COMMAND(ID_TRACE_START, OnTraceStart)
    ON_COMMAND(ID_TRACE_STOP, OnTraceStop)
    ON_COMMAND(ID_TRACE_PING, OnTracePing)
    ON_COMMAND(ID_MARK_TRACE, OnMarkTrace)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // InitInstance registers this class before the frame is created and looks for a window of it
    // to find a running copy, so both must use the same name.
    cs.lpszClass = TraceViewerClass;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    return AfxCreateView(this, context) != nullptr;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_wndToolBar.Create(this) || !m_wndToolBar.LoadBitmap(IDR_MAINFRAME) ||
        !m_wndToolBar.SetButtons(kToolbarButtons, sizeof kToolbarButtons / sizeof kToolbarButtons[0]))
        return -1;
    if (!m_wndStatusBar.Create(this) ||
        !m_wndStatusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0]))
        return -1;
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

CQuillmarDoc* CMainFrame::GetTraceDocument() const
{
    return static_cast<CQuillmarDoc*>(AfxGetActiveDocument(this));
}

void CMainFrame::OnClose()
{
    // Lines of a scratch file are lost with it; the user may keep them first.
    if (CDocManager* manager = AfxGetDocManager()) {
        if (!manager->SaveAllModified())
            return;
    }
    CFrameWnd::OnClose();
}

BOOL CMainFrame::DestroyWindow()
{
    // No program may go on sending to a window that no longer exists.
    SendTraceStop();
    // Stop has to go out before this call, because m_hWnd is the sender handle of the broadcast.
    return CFrameWnd::DestroyWindow();
}

BOOL CMainFrame::OnCopyData(CWnd* from, COPYDATASTRUCT* data)
{
    if (CQuillmarDoc* doc = GetTraceDocument())
        doc->ReceiveTraceRecord(reinterpret_cast<WPARAM>(from ? from->m_hWnd : nullptr), data);
    return FALSE;
}

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM)
{
    HDROP drop = reinterpret_cast<HDROP>(wParam);
    char path[MAX_PATH] = {};
    // Index 0 takes just the first of several dropped files. The name must be copied before
    // DragFinish frees the drop, and a length of 0 opens nothing.
    const UINT length = DragQueryFileA(drop, 0, path, sizeof path);
    DragFinish(drop);
    if (length > 0 && length < sizeof path) {
        if (CDocManager* manager = AfxGetDocManager())
            manager->OpenDocumentFile(path);
    }
    return 0;
}

void CMainFrame::OnToolbarHotItem(NMHDR* header, LRESULT* result)
{
    // Fly-by help: the button under the pointer explains itself in the status bar.
    const auto* hot = reinterpret_cast<const NMTBHOTITEM*>(header);
    if (hot->dwFlags & HICF_LEAVING)
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    else
        SetMessageText(static_cast<UINT>(hot->idNew));
    *result = 0;
}

BOOL CMainFrame::BroadcastCommand(int32_t command)
{
    TraceRecord record;
    // The whole record is copied to other processes, so clearing it first keeps leftover stack
    // bytes out of the fields not set below.
    ZeroMemory(&record, sizeof record);
    record.Command = command;
    record.Destination = TraceDestinationAll;
    record.Origin = TraceSourceViewer;
    COPYDATASTRUCT data = {TraceCopyDataKind, sizeof record, &record};
    // The frame's own handle serves twice: as the sender the emulators see and as the window the
    // search skips.
    return SendToEmulators(m_hWnd, data) ? TRUE : FALSE;
}

void CMainFrame::SendTraceStop()
{
    BroadcastCommand(TraceCommandStop);
}

void CMainFrame::OnTraceStart()
{
    CTraceOptionsDlg dialog(this);
    dialog.DoModal();
}

void CMainFrame::OnTraceStop()
{
    SendTraceStop();
}

void CMainFrame::OnTracePing()
{
    // The ping is logged before it is sent, since answers can come in through OnCopyData while the
    // send still waits and would otherwise stand above it in the list.
    if (CQuillmarDoc* doc = GetTraceDocument())
        doc->AddTracerLine("PING Send");
    if (!BroadcastCommand(TraceCommandPing))
        AfxMessageBox(IDS_NO_EMULATORS, MB_OK);
}

void CMainFrame::OnMarkTrace()
{
    if (CQuillmarDoc* doc = GetTraceDocument())
        doc->MarkTrace();
}
