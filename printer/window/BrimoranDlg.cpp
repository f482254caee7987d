/*
 * Runs the printer emulator's window: a timer tick gives the print engine a slice of work and then
 * shows what changed. The engine belongs to the application object and is fetched at each use, and
 * the shared Session and Printer settings are edited here and saved from here. Status values are
 * compared with the engine's shownState, turned into cached strings and then written to the
 * controls. Dialogs that change settings or the device context go through the same guard as the
 * idle step, so they do not cut into one. Start-up applies settings and opens the record or
 * playback file before the engine is started.
 */
#include "printer/window/BrimoranDlg.h"

#include <cstdlib>
#include <cstring>

#include "common/ContextHelp.h"
#include "common/DriverLookups.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "printer/app/AboutDlg.h"
#include "printer/app/BrimoranApp.h"
#include "printer/app/IdleStepGuard.h"
#include "printer/gdi/GdiPrint.h"
#include "printer/pages/PrinterPropSheet.h"
#include "printer/print/IbmPrint.h"
#include "resources/brimoran/BrimoranIds.h"

namespace {

constexpr UINT_PTR kIdleTimer = 27;
constexpr UINT kIdleMs = 50;
// The style bit that ShowStarted switches on the Online button, set while the printer is started.
constexpr LONG kFlatButton = 0x8000;
// Marks a position that was never stored; RestoreWindowPosition then centres the window.
constexpr int32_t kUnsetPosition = static_cast<int32_t>(0x80000000u);

// Kept in a variable because the message id is known only at run time and the message map refers
// to it.
const UINT s_prtUpdate = PrtUpdateMessage();

// Guards the timer's work against the nested loops of the print abort
// procedure and of message boxes.
IdleStepGuard g_idle;

CString ResourceText(UINT id)
{
    return LoadResourceString(id).c_str();
}

// Gives null when there is no engine, or when its gdi object is not a GDIPRINT, so callers must
// test the result.
GDIPRINT* Layer(IBMPRINT* engine)
{
    return engine ? dynamic_cast<GDIPRINT*>(engine->gdi) : nullptr;
}

}  // namespace

// Messages mapped with ON_MESSAGE reach their handlers with raw wParam and lParam, and the
// handler's return value is the message result.
BEGIN_MESSAGE_MAP(CBrimoranDlg, CHelpDialog)
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_QUERYDRAGICON, OnQueryDragIcon)
    ON_BN_CLICKED(IDC_ONLINE, OnOnline)
    ON_BN_CLICKED(IDC_CANCEL_JOB, OnCancelJob)
    ON_BN_CLICKED(IDC_ABOUT_BUTTON, OnAbout)
    ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
    ON_BN_CLICKED(IDC_PROPERTIES, OnProperties)
    ON_BN_CLICKED(IDC_PAGE_SETUP, OnPageSetup)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(s_prtUpdate, OnPrtUpdate)
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_MESSAGE(WM_ENDSESSION, OnEndSession)
END_MESSAGE_MAP()

CBrimoranDlg::CBrimoranDlg(const char* sessionPath, CWnd* parent)
    : CHelpDialog(IDD_BRIMORAN_DIALOG, parent), m_sessionPath(sessionPath)
{
    HINSTANCE resources = AfxGetResourceHandle();
    m_startedBitmap.Reset(LoadBitmapA(resources, MAKEINTRESOURCEA(IDB_STARTED)));
    m_pausedBitmap.Reset(LoadBitmapA(resources, MAKEINTRESOURCEA(IDB_PAUSED)));
    // LoadIcon returns a shared icon, so unlike the two bitmaps it needs no owning handle.
    m_icon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

CBrimoranDlg::~CBrimoranDlg() = default;

IBMPRINT* CBrimoranDlg::Engine() const
{
    // The application keeps ownership. The pointer can be null, and callers test it before use.
    return BrimoranApp()->PrintObject.get();
}

BOOL CBrimoranDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    RestoreWindowPosition();

    // FALSE asks for this window's own copy of the system menu, which may be changed.
    HMENU menu = ::GetSystemMenu(m_hWnd, FALSE);
    if (menu) {
        EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(menu, SC_MAXIMIZE, MF_BYCOMMAND | MF_GRAYED);
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        const std::string about = LoadResourceString(IDS_ABOUT_MENU);
        // An item whose text cannot be loaded is left out rather than added blank.
        if (!about.empty())
            AppendMenuA(menu, MF_STRING, IDM_ABOUTBOX, about.c_str());
        const std::string online = LoadResourceString(IDS_ONLINE_MENU);
        if (!online.empty())
            AppendMenuA(menu, MF_STRING, IDM_ONLINE, online.c_str());
    }
    ::SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));

    CString caption;
    caption.Format("%s - %s", m_sessionPath.GetNameExt(TRUE).c_str(),
                   static_cast<LPCSTR>(ResourceText(IDS_APP_TITLE)));
    SetWindowText(caption);
    // The trace viewer lists printer emulators by their command window's title.
    if (BrimoranApp()->TraceTarget.m_hWnd)
        BrimoranApp()->TraceTarget.SetWindowText(caption);

    // With any other platform id only one picture control is used: the paused one is hidden and
    // ShowStarted swaps the bitmap in the other.
    if (PlatformId() != 4) {
        if (CWnd* paused = GetDlgItem(IDC_PAUSED_PICTURE))
            ::ShowWindow(paused->m_hWnd, SW_HIDE);
        m_onePicture = 1;
    }
    if (!SetTimer(kIdleTimer, kIdleMs))
        ResourceMessageBox(MB_OK | MB_ICONSTOP, IDS_NO_TIMER);
    // TRUE skips the comparison with shownState, as this window has shown nothing yet.
    RefreshAll(TRUE);
    ApplyPageOptions();
    StartPrinting();
    return TRUE;
}

void CBrimoranDlg::RestoreWindowPosition()
{
    const SessionConfig& s = BrimoranApp()->Session;
    // Only Left and Width decide whether a stored position exists; a width of 0 counts as none.
    if (s.Left != kUnsetPosition && s.Width != kUnsetPosition && s.Width != 0)
        ::MoveWindow(m_hWnd, s.Left, s.Top, s.Width, s.Height, FALSE);
    else
        CenterWindow();
}

void CBrimoranDlg::SaveWindowPosition()
{
    // The rectangle of a minimized or maximized window is not its normal place, so the values
    // stored earlier are kept.
    if (::IsIconic(m_hWnd) || ::IsZoomed(m_hWnd))
        return;
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    SessionConfig& s = BrimoranApp()->Session;
    s.Left = r.left;
    s.Top = r.top;
    // Sizes are stored, not edges, as MoveWindow expects: left 100 and right 500 give a Width of
    // 400.
    s.Width = r.right - r.left;
    s.Height = r.bottom - r.top;
}

void CBrimoranDlg::RearmTimer()
{
    KillTimer(kIdleTimer);
    SetTimer(kIdleTimer, kIdleMs);
}

void CBrimoranDlg::OnTimer(UINT_PTR id)
{
    if (id != kIdleTimer || !Engine()) {
        Default();
        return;
    }
    // The step can dispatch messages, so another tick may arrive while it runs. Such a tick is
    // turned away and leaves the timer alone; the outer step rearms it when done.
    const bool ran = g_idle.RunStep([this] {
        Engine()->PrintIdle();
        RefreshStatus(FALSE);
    });
    if (!ran)
        return;
    // The next tick comes a whole period after this step ended.
    RearmTimer();
    Default();
}

void CBrimoranDlg::UpdateTexts()
{
    // Writes the cached strings only; the Refresh methods must have set them first.
    SetDlgItemText(IDC_STATUS_INDICATOR, m_indicator);
    SetDlgItemText(IDC_PAGE_LINE, m_pageLine);
    SetDlgItemText(IDC_PRINTER_LINE, m_printerLine);
    SetDlgItemText(IDC_DEVICE_LINE, m_deviceLine);
}

// Runs on each tick, so a state is handled only when it differs from shownState or force is set.
// The slots are 0 for host availability, 1 for printing, 2 for a cancel request, 3 for started and
// 4 for error.
void CBrimoranDlg::RefreshStatus(BOOL force)
{
    IBMPRINT* engine = Engine();
    if (!engine)
        return;
    const SessionStatus* status = engine->GetPrinterStatus();
    const PrinterSettings& settings = BrimoranApp()->Printer;
    bool update = false;

    // A negative result is an error, and a missing gdi object counts as none. Negative values
    // without their own case below get the general error text.
    const int result = engine->gdi ? engine->gdi->LastResult() : 0;
    const int error = result < 0 ? 1 : 0;
    if (force || error != engine->shownState[4]) {
        engine->shownState[4] = error;
        if (error) {
            UINT id = IDS_ERROR_OTHER;
            switch (result) {
            case SP_OUTOFMEMORY: id = IDS_ERROR_MEMORY; break;
            case SP_OUTOFDISK: id = IDS_ERROR_DISK; break;
            case SP_USERABORT: id = IDS_ERROR_CANCEL_USER; break;
            case SP_APPABORT: id = IDS_ERROR_CANCEL_APP; break;
            default: break;
            }
            m_indicator = ResourceText(id);
            update = true;
        } else if (!engine->fPrinterStarted) {
            // Reached when an error has cleared or the refresh is forced: a stopped printer is
            // started again, and the started check further down then compares the new state.
            engine->SetStarted(TRUE);
        }
    }

    // Reduced to 0 or 1 so that it compares properly with the stored value; a null status means
    // not available.
    const int available = status && status->SystemAvailable ? 1 : 0;
    if (force || available != engine->shownState[0]) {
        TracePrintf("update 'sys avail' = %d\n", available);
        engine->shownState[0] = available;
        if (settings.Record == 0)
            m_indicator = ResourceText(available ? IDS_SYSTEM_AVAILABLE : IDS_SYSTEM_NOT_AVAILABLE);
        else
            m_indicator = ResourceText(available ? IDS_RECORD_AVAILABLE : IDS_RECORD_NOT_AVAILABLE);
        if (!available)
            ::EnableWindow(GetDlgItem(IDC_CANCEL_JOB)->m_hWnd, FALSE);
        update = true;
        // When the host becomes available, the checks below run as if forced, so the started state
        // is shown afresh.
        if (available)
            force = TRUE;
    }
    if (force || engine->fPrinting != engine->shownState[1] ||
        engine->fUserCancelRequest != engine->shownState[2]) {
        TracePrintf("update 'in document' = %d\n", engine->fPrinting);
        engine->shownState[1] = engine->fPrinting;
        engine->shownState[2] = engine->fUserCancelRequest;
    }
    if (force || engine->fPrinterStarted != engine->shownState[3]) {
        TracePrintf("update 'printer started' = %d\n", engine->fPrinterStarted);
        engine->shownState[3] = engine->fPrinterStarted;
        ShowStarted(engine->fPrinterStarted);
    }
    if (update)
        UpdateTexts();
}

void CBrimoranDlg::ShowStarted(BOOL started)
{
    // Stored as exactly 0 or 1, because CloseCheck compares it with 1.
    m_started = started ? 1 : 0;
    CWnd* startedPicture = GetDlgItem(IDC_STARTED_PICTURE);
    CWnd* pausedPicture = GetDlgItem(IDC_PAUSED_PICTURE);
    if (m_onePicture) {
        if (startedPicture && m_startedBitmap && m_pausedBitmap)
            ::SendMessageA(startedPicture->m_hWnd, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(started ? m_startedBitmap.Get() : m_pausedBitmap.Get()));
    } else if (startedPicture && pausedPicture) {
        ::ShowWindow(startedPicture->m_hWnd, started ? SW_SHOW : SW_HIDE);
        ::ShowWindow(pausedPicture->m_hWnd, started ? SW_HIDE : SW_SHOW);
    }
    if (CWnd* online = GetDlgItem(IDC_ONLINE)) {
        const LONG style = GetWindowLongA(online->m_hWnd, GWL_STYLE);
        // Changes one style bit and keeps the rest. Setting a style does not repaint the button,
        // hence the invalidation after it.
        SetWindowLongA(online->m_hWnd, GWL_STYLE, started ? style | kFlatButton : style & ~kFlatButton);
        ::InvalidateRect(online->m_hWnd, nullptr, TRUE);
    }
    // Settings change only while the printer is paused.
    ::EnableWindow(GetDlgItem(IDC_PROPERTIES)->m_hWnd, !started);
    ::EnableWindow(GetDlgItem(IDC_PAGE_SETUP)->m_hWnd, !started);
    if (HMENU menu = ::GetSystemMenu(m_hWnd, FALSE))
        CheckMenuItem(menu, IDM_ONLINE, MF_BYCOMMAND | (started ? MF_CHECKED : MF_UNCHECKED));
}

void CBrimoranDlg::RefreshPageLine()
{
    GDIPRINT* layer = Layer(Engine());
    // A page number of -1 means no page is open, and a missing layer is treated the same. Cancel
    // Job is enabled only with a page number and while the layer is inside a page.
    const int page = layer ? layer->PageNumber() : -1;
    if (page == -1) {
        // Test is stored as text; 3 and 5 are the values that ApplyEngineSettings turns into the
        // two dump modes.
        const int test = std::atoi(BrimoranApp()->Printer.Test);
        m_pageLine = test == 3 ? "Test Translated" : test == 5 ? "Test Hex" : "Idle";
    } else {
        m_pageLine.Format("Page %d", page);
    }
    ::EnableWindow(GetDlgItem(IDC_CANCEL_JOB)->m_hWnd, page != -1 && layer && layer->IsInPage());
}

void CBrimoranDlg::RefreshPrinterLine()
{
    const PrinterSettings& s = BrimoranApp()->Printer;
    // Both names are needed. The resource text must take two strings, device first and output
    // second.
    if (s.Device[0] && s.Output[0]) {
        const std::string format = LoadResourceString(IDS_PRINTER_ON_PORT);
        m_printerLine.Format(format.c_str(), s.Device, s.Output);
    } else {
        m_printerLine = ResourceText(IDS_DEFAULT_PRINTER);
    }
}

void CBrimoranDlg::RefreshDeviceLine()
{
    m_deviceLine = BrimoranApp()->DeviceLine();
}

void CBrimoranDlg::RefreshAll(BOOL force)
{
    RefreshStatus(force);
    RefreshPageLine();
    RefreshPrinterLine();
    RefreshDeviceLine();
    // RefreshStatus may already have written the texts, but before the other three lines were
    // rebuilt, so they are written again here.
    UpdateTexts();
}

void CBrimoranDlg::OnOnline()
{
    IBMPRINT* engine = Engine();
    if (!engine)
        return;
    BOOL state;
    if (engine->fPrinterStarted) {
        TracePrintf("command: Pause");
        state = FALSE;
    } else {
        TracePrintf("Command: Resume");
        // Settings can change while the printer is paused, so they are handed to the engine before
        // it resumes.
        ApplyEngineSettings();
        state = TRUE;
    }
    engine->SetStarted(state);
    // Shows the new state at once instead of waiting for the next tick.
    ShowStarted(state);
}

void CBrimoranDlg::OnCancelJob()
{
    IBMPRINT* engine = Engine();
    if (!engine)
        return;
    TracePrintf("command: cancel job");
    // Only a request: the job is not ended here. The button is disabled at once, and
    // RefreshPageLine decides when it is enabled again.
    engine->fUserCancelRequest = TRUE;
    ::EnableWindow(GetDlgItem(IDC_CANCEL_JOB)->m_hWnd, FALSE);
}

void CBrimoranDlg::OnAbout()
{
    CAboutDlg about(BrimoranApp()->Product, this);
    about.DoModal();
}

void CBrimoranDlg::OnHelpButton()
{
    // The help authors' switch: the ids of the contents request, and a
    // chance to stop before the help program starts.
    if (ReadDisplayHelpIds()) {
        char text[256];
        wsprintfA(text, "Help IDs\nDialog = %d (%X)\nControl = %d (%X)\nData = %ld (%lX)\nCommand = %d (%X)", 0, 0,
                  0, 0, 0L, 0UL, HELP_FINDER, HELP_FINDER);
        if (ProductMessageBox(text, MB_OKCANCEL) != IDOK)
            return;
    }
    AfxGetApp()->WinHelp(0, HELP_FINDER);
}

void CBrimoranDlg::OnProperties()
{
    // The print abort procedure dispatches messages in the middle of an
    // idle step: the settings must not change under it.
    g_idle.RunBetweenSteps([this] { ShowProperties(); });
}

void CBrimoranDlg::ShowProperties()
{
    CBrimoranApp* app = BrimoranApp();
    CPrinterPropSheet sheet;
    sheet.SetSettings(&app->Session, &app->Printer);
    if (sheet.DoModal() != IDOK)
        return;
    // The application's settings are written only after OK; the page options, display and saved
    // session then follow from the new values.
    sheet.GetSettings(&app->Session, &app->Printer);
    ApplyPageOptions();
    RefreshAll(FALSE);
    app->SaveSession();
    // The record file is opened by StartPrinting, so a new mode or file needs a restart. WM_CLOSE
    // is posted, not sent, so that this method and the guard around it finish before the window
    // closes.
    if (app->Printer.Record != sheet.record || sheet.recordFile != app->Printer.RecordFile) {
        if (ResourceMessageBox(MB_OKCANCEL, IDS_RECORD_RESTART) == IDOK)
            ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    }
}

void CBrimoranDlg::OnPageSetup()
{
    // Page Setup makes a new device context: never under a GDI call of an
    // idle step that the abort procedure interrupted.
    g_idle.RunBetweenSteps([this] { ShowPageSetup(); });
}

void CBrimoranDlg::ShowPageSetup()
{
    IBMPRINT* engine = Engine();
    GDIPRINT* layer = Layer(engine);
    if (!layer)
        return;
    // The layer gets a callback through which it can have the engine finish its printing. The
    // session is saved only when the setup reports success.
    if (layer->GdiPageSetup([engine] { engine->FinishPrint(); }))
        BrimoranApp()->SaveSession();
}

BOOL CBrimoranDlg::CloseCheck()
{
    // Without an engine, or while paused, there is nothing to stop and no question is asked.
    if (!Engine() || m_started != 1)
        return TRUE;
    if (ResourceMessageBox(MB_OKCANCEL, IDS_STOP_PRINTER) != IDOK)
        return FALSE;
    // OnOnline is a toggle; with the printer started it pauses.
    OnOnline();
    return TRUE;
}

LRESULT CBrimoranDlg::OnSysCommand(WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself: 0xF063 must still match SC_CLOSE,
    // 0xF060. The two menu ids therefore need those bits clear.
    switch (wParam & 0xFFF0) {
    case IDM_ABOUTBOX:
        OnAbout();
        return 0;
    case IDM_ONLINE:
        OnOnline();
        return 0;
    case SC_CLOSE:
        // The question is asked here, before the default handling turns the command into WM_CLOSE;
        // OnClose itself does not ask.
        if (!CloseCheck())
            return 0;
        break;
    default:
        break;
    }
    return Default();
}

BOOL CBrimoranDlg::OnQueryEndSession()
{
    // FALSE tells Windows that the session should not end.
    return CloseCheck();
}

LRESULT CBrimoranDlg::OnEndSession(WPARAM wParam, LPARAM)
{
    // Windows ends without closing the window: the page and document still
    // open must reach the spooler before the process goes.
    if (wParam) {
        // The timer stops first, so no idle step starts during the shutdown, and the record file
        // is closed only after the printer session that may use it.
        KillTimer(kIdleTimer);
        SaveWindowPosition();
        BrimoranApp()->SaveSession();
        BrimoranApp()->ClosePrinterSession();
        m_recordFile.Reset();
    }
    return 0;
}

void CBrimoranDlg::OnClose()
{
    BrimoranApp()->Session.Size = ::IsZoomed(m_hWnd) ? 3 : 1;
    // The window must still exist to be measured, so everything is saved before the default
    // handling closes it. Size is stored even when the position is skipped.
    SaveWindowPosition();
    BrimoranApp()->SaveSession();
    Default();
}

void CBrimoranDlg::OnDestroy()
{
    KillTimer(kIdleTimer);
    // Tells Windows Help that this program no longer needs it.
    AfxGetApp()->WinHelp(0, HELP_QUIT);
    Default();
}

void CBrimoranDlg::OnPaint()
{
    // Only the minimized window is painted here, by drawing its icon.
    if (!::IsIconic(m_hWnd)) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    ::SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT r{};
    ::GetClientRect(m_hWnd, &r);
    // Centres the icon, with the extra 1 rounding up: a client width of 37 and an icon of 32 give
    // (37 - 32 + 1) / 2 = 3.
    const int x = (r.right - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (r.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, m_icon);
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CBrimoranDlg::OnQueryDragIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(m_icon);
}

LRESULT CBrimoranDlg::OnPrtUpdate(WPARAM wParam, LPARAM)
{
    RefreshAll(FALSE);
    // A nonzero wParam asks for the session to be saved as well as shown.
    if (wParam)
        BrimoranApp()->SaveSession();
    return 0;
}

void CBrimoranDlg::ApplyPageOptions()
{
    GDIPRINT* layer = Layer(Engine());
    if (!layer)
        return;
    const PrinterSettings& s = BrimoranApp()->Printer;
    // The host default takes precedence over Condense, which is looked at only in the other
    // branch.
    if (std::strcmp(s.HostDefault, "1") == 0) {
        layer->SetPageOrientationIfHostDefault(0);
        layer->GdiSetMapMode(0);
    } else {
        layer->GdiSetMapMode(s.Condense == 1 ? MM_ANISOTROPIC : MM_TEXT);
    }
    // Comes after the map mode, which defines the logical units that GDI measures fonts in.
    layer->GdiSetFont(0, 0, 0, 0);
}

void CBrimoranDlg::ApplyEngineSettings()
{
    IBMPRINT* engine = Engine();
    if (!engine)
        return;
    const PrinterSettings& s = BrimoranApp()->Printer;
    // Text that is empty or not a number gives 0.
    const int seconds = std::atoi(s.TimeOut);
    engine->SetTimeOut(seconds);
    TracePrintf("TIMEOUT = %d\n", seconds);
    const int test = std::atoi(s.Test);
    engine->SetDumpMode(test == 3 ? kDumpCommands : test == 5 ? kDumpHex : kDumpNone);
    TracePrintf("IDD_DUMPMODE = %d\n", engine->dumpMode);
}

void CBrimoranDlg::StartPrinting()
{
    IBMPRINT* engine = Engine();
    if (!engine)
        return;
    // Time-out, dump mode and the record or playback file are all set up before SetStarted, so
    // they cover the printing from its start.
    ApplyEngineSettings();
    OpenRecordOrPlayback();
    ::EnableWindow(GetDlgItem(IDC_CANCEL_JOB)->m_hWnd, FALSE);
    engine->SetStarted(TRUE);
}

void CBrimoranDlg::OpenRecordOrPlayback()
{
    // Used below without a test: callers must make sure an engine exists, as StartPrinting does.
    IBMPRINT* engine = Engine();
    PrinterSettings& s = BrimoranApp()->Printer;
    // Playback comes first: when a playback file is set as well as Record, nothing is recorded.
    // Playback mode without a file name falls through to recording.
    if (s.PlaybackMode == 1 && s.PlaybackFile[0]) {
        TracePrintf("%s\n", s.PlaybackFile);
        engine->maxRetries = s.MaxRetries;
        TracePrintf("Open for play (reading) ");
        // Checked before opening so that a missing file and one that cannot be opened get
        // different messages.
        const DWORD attributes = GetFileAttributesA(s.PlaybackFile);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            AfxMessageBox("Unable to find playback file");
            TracePrintf("File not found");
            s.PlaybackMode = 0;
            return;
        }
        m_recordFile.Reset(CreateFileA(s.PlaybackFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!m_recordFile) {
            AfxMessageBox("Unable to open playback file");
            TracePrintf("File open failed");
            s.PlaybackMode = 0;
            return;
        }
        // Only a copy of the handle value; m_recordFile still owns the file and closes it.
        s.PlaybackHandle = static_cast<int32_t>(reinterpret_cast<intptr_t>(m_recordFile.Get()));
        engine->SetPlaybackMode(m_recordFile.Get(), s.PacingMode | kPlaybackStart);
        return;
    }
    if (s.Record == 0) {
        TracePrintf("No playback file specified");
        return;
    }
    TracePrintf("%s\n", s.RecordFile);
    engine->maxRetries = s.MaxRetries;
    if (!s.RecordFile[0])
        return;
    TracePrintf("Open for record (writing)");
    // CREATE_ALWAYS empties an existing recording, and the share mode of 0 keeps others from
    // opening the file meanwhile.
    m_recordFile.Reset(CreateFileA(s.RecordFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
    if (!m_recordFile) {
        TracePrintf("File open failed");
        // A failure is only traced, without a message box. With Record at 0, RefreshStatus uses
        // the ordinary system texts instead of the recording ones.
        s.Record = 0;
        return;
    }
    s.PlaybackHandle = static_cast<int32_t>(reinterpret_cast<intptr_t>(m_recordFile.Get()));
    engine->SetRecordMode(m_recordFile.Get());
}
