/*
 * Runs the emulator's main window: it builds the bars, places the window, drives the active
 * document with a timer and passes incoming messages on to the API, trace and sync code.
 * PreCreateWindow chooses the first rectangle; OnCreate then makes the bars, restores their saved
 * state and starts the timer. Size and move messages keep the program's settings current, and
 * OnClose writes them before the document takes the window down. Handlers that need the document
 * look it up each time and cope with having none.
 */
#include "display/app/MainFrame.h"

#include "common/FontInstaller.h"
#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "config/manager/ConfigManagerDlg.h"
#include "display/api/ApiMessages.h"
#include "config/sheet/FontSizeList.h"
#include "display/app/FrameGeometry.h"
#include "display/app/KolvarinApp.h"
#include "display/app/SyncPulse.h"
#include "display/document/KolvarinDoc.h"
#include "common/ProfileValues.h"
#include "display/keyboard/HostKeyTables.h"
#include "display/keyboard/KeyboardMap.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CView.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <commctrl.h>

#include <iterator>

// The same section name serves in a session's own file and in the program's settings file.
const char BarStateSection[] = "Toolbars";

namespace {
// Registered before any window exists.
const UINT g_apiMessage = ApiMessages().Api;
const UINT g_idleMessage = ApiMessages().Idle;
constexpr UINT WM_IDLEUPDATECMDUI = 0x036A;
}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MOVE, OnMove)
    ON_WM_TIMER()
    ON_MESSAGE(WM_COPYDATA, OnCopyData)
    ON_WM_QUERYENDSESSION()
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND_RANGE(ID_VIEW_COMMAND_KEYS, ID_VIEW_CUSTOM, OnViewBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_COMMAND_KEYS, ID_VIEW_CUSTOM, OnUpdateControlBarMenu)
    ON_REGISTERED_MESSAGE(g_apiMessage, OnApiMessage)
    ON_REGISTERED_MESSAGE(g_idleMessage, OnIdleMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Each entry that is not a separator takes the next image of the IDR_MAINFRAME bitmap, so the
// order here must follow the picture: 28 entries less 8 separators need 20 images.
const UINT kMainButtons[] = {
    ID_FILE_NEW,          ID_SEPARATOR,          ID_FILE_OPEN,           ID_FILE_OPEN_DISPLAY,
    ID_FILE_OPEN_PRINTER, ID_SEPARATOR,          ID_SESSION_PROPERTIES,  ID_SESSION_CONNECT,
    ID_SESSION_DISCONNECT, ID_SEPARATOR,         ID_FILE_PRINT,          ID_SEPARATOR,
    ID_EDIT_COPY,         ID_EDIT_COPY_TABLE,    ID_EDIT_PASTE,          ID_SEPARATOR,
    ID_EDIT_SELECT_ALL_SCREEN, ID_EDIT_CLEAR_SELECTION, ID_SEPARATOR,   ID_MACRO_RECORD,
    ID_MACRO_STOP_RECORD, ID_MACRO_PAUSE_RECORD, ID_SEPARATOR,           ID_MACRO_PLAY,
    ID_MACRO_STOP_PLAY,   ID_MACRO_PAUSE_PLAY,   ID_SEPARATOR,           ID_CONTEXT_HELP,
};
static_assert(std::size(kMainButtons) == 28, "the main toolbar's entries");

// Cmd 13-24 first, so that they form the upper row of twelve.
const UINT kCommandKeyButtons[] = {
    32822, 32823, 32824, 32825, 32826, 32827, 32828, 32829, 32830, 32831, 32832, 32833,
    32810, 32811, 32812, 32813, 32814, 32815, 32816, 32817, 32818, 32819, 32820, 32821,
};

// System Request, Clear, Attention, Erase All Input, Print, Help, Error Reset, Enter.
const UINT kFunctionKeyButtons[] = {32806, 32783, 32780, 32788, 32802, 32795, 32789, 32787};

// The leading separator is the pane for messages. IDS_PANE_GAP occurs twice, so a gap pane can be
// told apart only by its index, not by its id.
const UINT kIndicators[] = {
    ID_SEPARATOR,     IDS_PANE_POSITION, IDS_PANE_GAP,      IDS_INDICATOR_SA, IDS_INDICATOR_II,
    IDS_INDICATOR_IM, IDS_INDICATOR_KS,  IDS_INDICATOR_MW,  IDS_INDICATOR_DI, IDS_PANE_GAP,
    ID_INDICATOR_REC, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,  ID_INDICATOR_SCRL,
};
static_assert(std::size(kIndicators) == 14, "the status bar's panes");

const DWORD kBarStyle = CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;

const UINT g_gantrellRefresh = ApiMessages().GantrellRefresh;

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The result is null both without an active document and for one of another type, hence the tests
// in the callers.
CKolvarinDoc* ActiveKolvarinDoc(const CFrameWnd* frame)
{
    return dynamic_cast<CKolvarinDoc*>(AfxGetActiveDocument(frame));
}

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::IsHostKeyCommand(UINT id)
{
    return id >= ID_HOSTKEY_FIRST && id <= ID_HOSTKEY_LAST;
}

// ToolTipText subtracts the first id to index the session's MacroButtons, so this range must not
// exceed that array.
BOOL CMainFrame::IsMacroButtonCommand(UINT id)
{
    return id >= ID_MACRO_BUTTON_FIRST && id <= ID_MACRO_BUTTON_LAST;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // SendSyncPulse looks for windows by this same class name.
    cs.lpszClass = DisplayClientClass;
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    const CKolvarinApp* app = KolvarinApp();
    // The face comes from the fonts installed at start-up; Courier stands in when none was
    // recorded.
    const char* face = app->Fonts.FaceName[0] ? app->Fonts.FaceName : "Courier";
    int cellHeight = 13;
    int cellWidth = 8;
    GetDefaultFontSize(face, &cellHeight, &cellWidth);
    const RECT rect = InitialFrameRect(cellHeight, cellWidth, CurrentFrameMetrics());
    cs.x = rect.left;
    cs.y = rect.top;
    // The structure wants a width and a height, not edges: left 100 and right 740 give 640.
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    return TRUE;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    return AfxCreateView(this, context) != nullptr;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    // The bars must exist before RestoreSessionLayout, which applies the saved state to them by
    // their ids.
    if (!CreateBars())
        return -1;
    RestoreSessionLayout();
    CommandKeysBar.SetColumns(12);
    FunctionKeysBar.SetColumns(2);
    MainBar.SetWindowText(LoadText(IDS_BAR_MAIN));
    CommandKeysBar.SetWindowText(LoadText(IDS_BAR_COMMAND_KEYS));
    FunctionKeysBar.SetWindowText(LoadText(IDS_BAR_FUNCTION_KEYS));
    CustomBar.SetWindowText(LoadText(IDS_BAR_CUSTOM));
    // Without the timer the document would never get its Tick, so the window's creation is given
    // up.
    if (!::SetTimer(m_hWnd, SessionTimerId, SessionTimerMs, nullptr)) {
        ResourceMessageBox(MB_OK | MB_ICONSTOP, IDS_NO_TIMER);
        return -1;
    }
    Running = TRUE;
    return 0;
}

BOOL CMainFrame::CreateBars()
{
    const DWORD visibleChild = WS_CHILD | WS_VISIBLE;
    // The frame has to allow docking before a bar can be docked, and each bar likewise before its
    // own DockControlBar call.
    EnableDocking(CBRS_ALIGN_ANY);

    if (!MainBar.Create(this, visibleChild, AFX_IDW_TOOLBAR) || !MainBar.LoadBitmap(IDR_MAINFRAME) ||
        !MainBar.SetButtons(kMainButtons, static_cast<int>(std::size(kMainButtons))))
        return FALSE;
    MainBar.SetBarStyle(kBarStyle | CBRS_SIZE_DYNAMIC);
    MainBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&MainBar);

    if (!CommandKeysBar.Create(this, visibleChild, CommandKeysBarId) || !CommandKeysBar.LoadBitmap(IDB_COMMAND_KEYS) ||
        !CommandKeysBar.SetButtons(kCommandKeyButtons, static_cast<int>(std::size(kCommandKeyButtons))))
        return FALSE;
    CommandKeysBar.SetBarStyle(kBarStyle | CBRS_SIZE_FIXED);
    CommandKeysBar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(&CommandKeysBar);
    // This bar and the function keys start hidden; the saved bar state or the View menu can show
    // them. The last argument puts off the new layout.
    ShowControlBar(&CommandKeysBar, FALSE, TRUE);

    if (!FunctionKeysBar.Create(this, visibleChild, FunctionKeysBarId) ||
        !FunctionKeysBar.LoadBitmap(IDB_FUNCTION_KEYS) ||
        !FunctionKeysBar.SetButtons(kFunctionKeyButtons, static_cast<int>(std::size(kFunctionKeyButtons))))
        return FALSE;
    FunctionKeysBar.SetBarStyle(kBarStyle | CBRS_SIZE_FIXED);
    FunctionKeysBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&FunctionKeysBar, AFX_IDW_DOCKBAR_LEFT);
    ShowControlBar(&FunctionKeysBar, FALSE, TRUE);

    if (!StatusBar.Create(this, visibleChild, AFX_IDW_STATUS_BAR) ||
        !StatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return FALSE;

    if (!CustomBar.Create(this, visibleChild, CustomBarId) || !CustomBar.Init())
        return FALSE;
    CustomBar.SetBarStyle(kBarStyle | CBRS_SIZE_DYNAMIC);
    CustomBar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&CustomBar, AFX_IDW_DOCKBAR_LEFT);
    return TRUE;
}

void CMainFrame::RestoreSessionLayout()
{
    CKolvarinDoc* doc = ActiveKolvarinDoc(this);
    if (doc && doc->IsSessionLoaded()) {
        LoadBarState(BarStateSection, doc->SessionPath.GetPath().c_str());
        const SessionConfig& config = doc->Config;
        const int caption = GetSystemMetrics(SM_CYCAPTION);
        // The saved corner must lie inside the primary screen with at least a caption's height to
        // spare. On a screen 1920 wide with a caption of 23, a Left of 1896 is taken, while 1897
        // and 0 are refused and the window keeps its place.
        const bool placed = config.Left > 0 && config.Left < GetSystemMetrics(SM_CXSCREEN) - caption &&
                            config.Top > 0 && config.Top < GetSystemMetrics(SM_CYSCREEN) - caption;
        if (placed) {
            // A maximised window is first returned to its normal state, so that the saved
            // rectangle applies to that state.
            if (IsZoomed(m_hWnd))
                ShowWindow(SW_SHOWNORMAL);
            ::SetWindowPos(m_hWnd, nullptr, config.Left, config.Top, config.Width, config.Height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Here 3 means maximised, the same coding OnClose uses for the program's settings; other
        // values show the window normally. This applies even when the saved position was refused.
        ShowWindow(config.Size == 3 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    } else {
        LoadBarState(BarStateSection, KolvarinApp()->ProfileFile());
    }
    CustomBar.ApplyLayout();
}

void CMainFrame::SaveSessionLayout()
{
    CKolvarinDoc* doc = ActiveKolvarinDoc(this);
    // A loaded session without a path has no file to write to, so its bars go into the program's
    // settings file.
    if (doc && doc->IsSessionLoaded() && !doc->SessionPath.GetPath().empty())
        SaveBarState(BarStateSection, doc->SessionPath.GetPath().c_str());
    else
        SaveBarState(BarStateSection, KolvarinApp()->ProfileFile());
}

void CMainFrame::SaveWindowPosition()
{
    // A minimised or maximised window has no useful rectangle of its own; skipping it keeps the
    // last normal position in the settings.
    if (!m_hWnd || IsIconic(m_hWnd) || IsZoomed(m_hWnd))
        return;
    RECT rect;
    GetWindowRect(&rect);
    EmulatorSettings& settings = KolvarinApp()->Settings;
    settings.Left = rect.left;
    settings.Top = rect.top;
    settings.Width = rect.right - rect.left;
    settings.Height = rect.bottom - rect.top;
}

void CMainFrame::ShowLanguageChangeNotice()
{
    ResourceMessageBox(MB_OK, IDS_LANGUAGE_CHANGED);
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    SaveWindowPosition();
}

LRESULT CMainFrame::OnMove(WPARAM, LPARAM)
{
    // The framework handles the move first, and its result is what the sender gets.
    const LRESULT result = Default();
    SaveWindowPosition();
    return result;
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    if (id != SessionTimerId) {
        Default();
        return;
    }
    if (CKolvarinDoc* doc = ActiveKolvarinDoc(this))
        doc->Tick();
    // The next tick comes 50 ms after this one ended, never piled up.
    ::KillTimer(m_hWnd, SessionTimerId);
    ::SetTimer(m_hWnd, SessionTimerId, SessionTimerMs, nullptr);
}

void CMainFrame::OnClose()
{
    CKolvarinApp* app = KolvarinApp();
    CKolvarinDoc* doc = ActiveKolvarinDoc(this);
    // A document still being opened is in use further up the call stack, so the request to close
    // is dropped, not postponed.
    if (doc && doc->IsOpening())
        return;
    // First what the user may still refuse; nothing is undone after it.
    if (doc && !doc->CanCloseSession())
        return;
    if (doc && !doc->SaveModified())
        return;
    EmulatorSettings& settings = app->Settings;
    if (settings.Save) {
        // The maximised state is recorded separately, because SaveWindowPosition ignores a
        // maximised window; Left to Height still describe the normal one.
        settings.Size = IsZoomed(m_hWnd) ? 3 : 1;
        WriteEmulatorSettings(settings);
        SaveSessionLayout();
        // The printer emulator's settings file is this program's with another name. Only name and
        // extension are passed on below, and Windows looks for such a bare file name in its own
        // directory.
        CPathName printerSettings(app->ProfileFile().str());
        CString printerName;
        printerName.LoadString(IDS_PRINTER_PROGRAM);
        printerSettings.m_strName = printerName.str();
        printerSettings.MakePath();
        WritePrivateProfileStringA("Main", "HomeDir", settings.HomeDir, printerSettings.GetNameExt(TRUE).c_str());
    }
    ::KillTimer(m_hWnd, SessionTimerId);
    Running = FALSE;
    // The directory and the Fonts record are the ones InstallEmulatorFonts was given at start-up.
    RemoveEmulatorFonts(app->StartupDir.GetDriveDir(FALSE, TRUE).c_str(), &app->Fonts);
    GantrellNotifyClose();
    TracePrintf("MainFrame Closed\n");
    // Closing the document saves and disconnects the session and destroys
    // this window: nothing of it may be touched afterwards.
    if (doc)
        doc->OnCloseDocument();
    else
        CFrameWnd::OnClose();
}

BOOL CMainFrame::OnQueryEndSession()
{
    CKolvarinDoc* doc = ActiveKolvarinDoc(this);
    if (!doc || !doc->IsConnected())
        return TRUE;
    // The window is brought up first so that the question is seen. Any answer but OK returns FALSE
    // and so objects to the end of the Windows session.
    if (IsIconic(m_hWnd))
        ShowWindow(SW_RESTORE);
    else
        BringWindowToTop(m_hWnd);
    return ResourceMessageBox(MB_OKCANCEL, IDS_SIGN_OFF_FIRST) == IDOK;
}

LRESULT CMainFrame::OnCopyData(WPARAM wParam, LPARAM lParam)
{
    const HWND sender = reinterpret_cast<HWND>(wParam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data)
        return 0;
    // The three receivers are offered the same data in turn, and the answer is 0 whichever takes
    // it. The data may be read only until this handler returns.
    HandleSyncPulse(data);
    TraceOnCopyData(TraceSourceDisplay, sender, data);
    GantrellOnCopyData(sender, data);
    return 0;
}

BOOL CMainFrame::HandleSyncPulse(const COPYDATASTRUCT* data)
{
    SyncPulse pulse;
    if (!ReadSyncPulse(data, &pulse))
        return FALSE;
    TracePrintf("Sync Pulse Received: (Needed: %d, Action %d)\n", static_cast<int>(pulse.Needed),
                static_cast<int>(pulse.Action));
    // The titles come from the current language texts, so only dialogs titled in that language are
    // recognised.
    struct Titles {
        CString manager;
        CString properties;
    } titles{LoadText(IDS_CONFIG_MANAGER_TITLE), LoadText(IDS_PROPERTIES_TITLE)};
    // The callback captures nothing and gets the titles through its context argument. They may
    // live on the stack, because EnumWindows returns only after its last callback.
    EnumWindows(
        [](HWND wnd, LPARAM context) -> BOOL {
            const Titles& want = *reinterpret_cast<const Titles*>(context);
            char title[128] = {};
            ::GetWindowTextA(wnd, title, sizeof title);
            if (lstrcmpA(title, want.manager) == 0 || lstrcmpA(title, want.properties) == 0) {
                TracePrintf("Sync Pulse Despatched to dialog\n");
                DWORD_PTR result = 0;
                SendMessageTimeoutA(wnd, g_gantrellRefresh, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
            }
            // Going on after a match lets several open dialogs each receive the refresh.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&titles));
    return TRUE;
}

CString CMainFrame::ToolTipText(const NMHDR* header, UINT flags) const
{
    CString tip = CFrameWnd::ToolTipText(header, flags);
    UINT id = static_cast<UINT>(header->idFrom);
    // With this flag idFrom holds a window handle, which must be turned into a control id before
    // the range tests.
    if (flags & TTF_IDISHWND)
        id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    CKolvarinDoc* doc = ActiveKolvarinDoc(this);
    if (IsHostKeyCommand(id) && doc) {
        // A command without a host key gives 0 and keeps the framework's tip. Otherwise the first
        // assigned key is appended: "Clear" with the key "Esc" becomes "Clear : Esc", and with no
        // key "Clear : NONE". A second assignment is not shown.
        if (const HostKeyCode code = CommandToHostKey(static_cast<int>(id))) {
            KeySlot first = {};
            KeySlot second = {};
            const int found = FindKeyAssignments(code, &doc->Config.KeyboardMap, &first, &second);
            tip += " : ";
            tip += found > 0 ? CString(KeySlotText(&first).c_str()) : CString("NONE");
        }
    } else if (IsMacroButtonCommand(id)) {
        tip = LoadText(IDS_MACRO_TIP);
        // Without a loaded session there is no button name to add, so the general macro text
        // stands alone.
        if (doc && doc->IsSessionLoaded()) {
            tip += " : ";
            tip += FieldText(doc->Config.MacroButtons[id - ID_MACRO_BUTTON_FIRST].Name).c_str();
        }
    }
    // The tooltip structure's text buffer holds 80 characters including the final zero.
    return tip.GetLength() > 79 ? tip.Left(79) : tip;
}

void CMainFrame::OnFileNew()
{
    // The configuration manager, modal without a parent; a file it offers
    // to open is not taken here.
    CConfigManagerDlg manager;
    manager.DoModal();
}

void CMainFrame::OnHelpIndex()
{
    KolvarinApp()->WinHelp(0, HELP_FINDER);
}

void CMainFrame::OnHelpUsing()
{
    KolvarinApp()->WinHelp(0, HELP_HELPONHELP);
}

void CMainFrame::OnViewBar(UINT id)
{
    // The framework takes the command id as the id of the bar to show or hide, so both must be
    // equal.
    OnBarCheck(id);
}

LRESULT CMainFrame::OnApiMessage(WPARAM flags, LPARAM request)
{
    HWND view = nullptr;
    if (CDocument* document = AfxGetActiveDocument(this)) {
        // Only the first view is handed on; without a document or a view the dispatcher gets a
        // null window.
        if (!document->GetViews().empty())
            view = document->GetViews().front()->GetSafeHwnd();
    }
    return DispatchApiRequest(flags, reinterpret_cast<const ApiRequest*>(request), ApiMessageOrigin(), m_hWnd, view,
                              ApiPostLedger::Program());
}

LRESULT CMainFrame::OnIdleMessage(WPARAM, LPARAM)
{
    // The registered message is turned into the framework's own idle message, which
    // OnIdleUpdateCmdUI then spreads to the child windows.
    SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

LRESULT CMainFrame::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The first TRUE disables buttons whose command has no handler. The last two arguments reach
    // nested children, but only those that have a permanent window object.
    SendMessageToDescendants(AfxIdleUpdateCmdUIMessage(), TRUE, 0, TRUE);
    return 0;
}
