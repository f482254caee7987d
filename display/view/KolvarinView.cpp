/*
 * Runs the life of a terminal view: it creates the window, sets up the host screen on connect,
 * applies changed settings and tears the screen down on disconnect or destruction. The document
 * drives it through OnUpdate, whose hint picks the step, and through OnTick, which hands the work
 * to m_tick; that object can call back into the key path through the TickHost overrides at the
 * end. Device and settings belong to the document, so they are fetched through Device and Config
 * when needed. On connect, SetUpScreen must come before FitScreen and the file-transfer hook; on
 * disconnect, FreeScreen comes last.
 */
#include "display/view/KolvarinView.h"

#include <cstring>

#include "common/ResourceMessageBox.h"
#include "display/api/ApiMessages.h"
#include "display/app/KolvarinApp.h"
#include "display/document/KolvarinDoc.h"
#include "display/keyboard/KeyTranslator.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/FrameworkIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

constexpr UINT IdsOutOfMemory = 6080;      // "Out of memory."
constexpr UINT IdsResourceMissing = 6084;  // "An application resource is missing."
constexpr UINT IdcHotSpot = 133;
constexpr UINT IdcRecording = 134;
constexpr UINT IdbInsertCaret = 169;

// Drivers that take the shift keys as the host sends them.
bool KeepsShift(const char* driver)
{
    // The whole description must match, case included. SetUpScreen turns a match into m_stripShift
    // = false; any other driver gives true.
    return std::strcmp(driver, "SNA Server (APPC) Driver") == 0 || std::strcmp(driver, "TN5250 (TCP/IP) Driver") == 0;
}

}  // namespace

// Registered messages get their numbers at run time, so they need their own macro in place of
// ON_MESSAGE. The host-key and keypad ranges share one command handler and one update handler; a
// further range needs an entry for both, or its items would not follow the connection state.
BEGIN_MESSAGE_MAP(CKolvarinView, CView)
    ON_WM_DESTROY()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_MOVE, OnMove)
    ON_MESSAGE(WM_ERASEBKGND, OnEraseBkgnd)
    ON_MESSAGE(WM_VSCROLL, OnVScroll)
    ON_MESSAGE(WM_HSCROLL, OnHScroll)
    ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
    ON_MESSAGE(WM_DEADCHAR, OnDeadChar)
    ON_MESSAGE(WM_SYSDEADCHAR, OnDeadChar)
    ON_WM_CHAR()
    ON_REGISTERED_MESSAGE(ApiMessages().HostKey, OnHostKey)
    ON_COMMAND_RANGE(ID_HOSTKEY_FIRST, ID_HOSTKEY_LAST, OnHostKeyCommand)
    ON_COMMAND_RANGE(ID_KEYPAD_FIRST, ID_KEYPAD_LAST, OnHostKeyCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_HOSTKEY_FIRST, ID_HOSTKEY_LAST, OnUpdateHostKeyCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_KEYPAD_FIRST, ID_KEYPAD_LAST, OnUpdateHostKeyCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ViewPane::SystemAvailable, ViewPane::DeadKey, OnUpdateIndicator)
    ON_UPDATE_COMMAND_UI(ViewPane::Cursor, OnUpdatePosition)
    ON_COMMAND(ID_CANCEL_EDIT_SRVR, OnCancelEditSrvr)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrintScreen)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateWhileConnected)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateWhileConnected)
    // The mouse and the selection (KolvarinViewMouse.cpp).
    ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
    ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
    ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
    ON_COMMAND(ID_EDIT_SELECT_ALL_SCREEN, OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL_SCREEN, OnUpdateWithSession)
    ON_COMMAND(ID_EDIT_CLEAR_SELECTION, OnEditClearSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR_SELECTION, OnUpdateWithSelection)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateWithSelection)
    ON_COMMAND(ID_EDIT_COPY_TABLE, OnEditCopyTable)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_TABLE, OnUpdateWithSelection)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    // The configuration report's destinations.
    ON_COMMAND(ID_FILE_PRINT_CONFIG, OnConfigurationPrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_CONFIG, OnUpdateWhileConnected)
    ON_COMMAND(ID_CONFIG_SAVE_TEXT, OnConfigurationSaveText)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_SAVE_TEXT, OnUpdateWhileConnected)
    ON_COMMAND(ID_CONFIG_CLIPBOARD, OnConfigurationClipboard)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_CLIPBOARD, OnUpdateWhileConnected)
    ON_COMMAND(ID_CONFIG_MAIL, OnConfigurationMail)
    ON_UPDATE_COMMAND_UI(ID_CONFIG_MAIL, OnUpdateConfigurationMail)
    // The programming interface.
    ON_REGISTERED_MESSAGE(ApiMessages().HostUpdate, OnHostUpdate)
    ON_REGISTERED_MESSAGE(ApiMessages().RC2Off, OnRC2Off)
    ON_REGISTERED_MESSAGE(ApiMessages().Off2RC, OnOff2RC)
    ON_REGISTERED_MESSAGE(ApiMessages().GetCursor, OnGetCursor)
    ON_REGISTERED_MESSAGE(ApiMessages().SetCursor, OnApiSetCursor)
    ON_REGISTERED_MESSAGE(ApiMessages().GetScreen, OnGetScreen)
    ON_REGISTERED_MESSAGE(ApiMessages().GetSI, OnGetSI)
    ON_REGISTERED_MESSAGE(ApiMessages().GetDim, OnGetDim)
    ON_REGISTERED_MESSAGE(ApiMessages().GetBlock, OnGetBlock)
    ON_REGISTERED_MESSAGE(ApiMessages().SetBlock, OnSetBlock)
    // Macros.
    ON_COMMAND_RANGE(ID_MACRO_RECORD, ID_MACRO_PLAY, OnMacroCommand)
    ON_COMMAND_RANGE(ID_MACRO_PAUSE_RECORD, ID_MACRO_STOP_RECORD, OnMacroCommand)
    ON_COMMAND_RANGE(ID_MACRO_PAUSE_PLAY, ID_MACRO_STOP_PLAY, OnMacroCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MACRO_RECORD, ID_MACRO_STOP_RECORD, OnUpdateMacroCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MACRO_PAUSE_PLAY, ID_MACRO_STOP_PLAY, OnUpdateMacroCommand)
    ON_COMMAND_RANGE(ID_MACRO_BUTTON_FIRST, ID_MACRO_BUTTON_LAST, OnMacroButton)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MACRO_BUTTON_FIRST, ID_MACRO_BUTTON_LAST, OnUpdateMacroCommand)
    ON_UPDATE_COMMAND_UI(ViewPane::Recording, OnUpdateRecording)
END_MESSAGE_MAP()

CKolvarinView::CKolvarinView()
{
    HINSTANCE instance = AfxGetInstanceHandle();
    m_pointers[static_cast<int>(ViewPointer::Arrow)] = LoadCursorA(nullptr, IDC_ARROW);
    m_pointers[static_cast<int>(ViewPointer::HotSpot)] = LoadCursorA(instance, MAKEINTRESOURCEA(IdcHotSpot));
    m_pointers[static_cast<int>(ViewPointer::Recording)] = LoadCursorA(instance, MAKEINTRESOURCEA(IdcRecording));
    m_pointers[static_cast<int>(ViewPointer::Busy)] = LoadCursorA(nullptr, IDC_APPSTARTING);
    // A cursor that did not load is replaced by the one in slot 0, so that slot has to be filled
    // before this loop runs.
    for (HCURSOR& pointer : m_pointers)
        if (!pointer)
            pointer = m_pointers[0];
    m_insertCaret.Reset(LoadBitmapA(instance, MAKEINTRESOURCEA(IdbInsertCaret)));
    m_painter.SetMarks(this);
    // The API server hears of every change of the host's availability.
    CKolvarinApp* app = KolvarinApp();
    // Without the DLL the indicators are given no server. With it, a missing UpdateQRAPI export
    // makes GetProcAddress return null, and SetApiServer receives that null.
    if (app && app->ApiDllModule) {
        auto update = reinterpret_cast<UpdateQRAPIProc>(GetProcAddress(app->ApiDllModule, "UpdateQRAPI"));
        m_indicators.SetApiServer(update, app->DdeServerWindow, instance);
    }
}

CKolvarinView::~CKolvarinView() = default;

CKolvarinDoc* CKolvarinView::GetSessionDocument() const
{
    // Null both when no document is attached and when it is of another class. Device and Config
    // turn this into 0 and null, which their callers can test.
    return dynamic_cast<CKolvarinDoc*>(GetDocument());
}

GantrellDevice CKolvarinView::Device() const
{
    CKolvarinDoc* doc = GetSessionDocument();
    return doc ? doc->Device : 0;
}

SessionConfig* CKolvarinView::Config() const
{
    CKolvarinDoc* doc = GetSessionDocument();
    return doc ? &doc->Config : nullptr;
}

BOOL CKolvarinView::PreCreateWindow(CREATESTRUCTA& cs)
{
    // The screen is laid out on the whole window: every change of its size,
    // as when the bars beside it come and go, repaints all of it.
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The style must be set here, before the window exists, for it to be created with both scroll
    // bars.
    cs.style |= WS_VSCROLL | WS_HSCROLL;
    return CView::PreCreateWindow(cs);
}

void CKolvarinView::OnInitialUpdate()
{
    m_deadKeyPending = false;
    RegisterDropTarget();
    UpdateConnectionText();
    UpdateIndicators();
    UpdateStatusBarNow();
    CView::OnInitialUpdate();
}

void CKolvarinView::OnCancelEditSrvr()
{
    // Only a server document has in-place editing to end; with another kind of document the
    // command does nothing.
    if (auto* document = dynamic_cast<COleServerDoc*>(GetDocument()))
        document->OnDeactivateUI(FALSE);
}

void CKolvarinView::OnDestroy()
{
    // WM_DESTROY arrives while the window handle is still valid, which is what revoking the drop
    // target and removing the caret rely on.
    RevokeDropTarget();
    DestroyScreenCaret();
    FreeScreen();
    CView::OnDestroy();
}

void CKolvarinView::OnUpdate(CView*, LPARAM hint, void*)
{
    switch (hint) {
    case SessionHint::Disconnected:
        m_connected = FALSE;
        m_focusClickPending = false;
        m_deadKeyPending = false;
        m_macros.Disconnect();
        DestroyScreenCaret();
        UpdateIndicators();
        UpdateStatusBarNow();
        // The hook is told which device went away, so this must come before FreeScreen, which
        // resets m_refresh.
        m_vrx.OnDisconnected(m_refresh.Device());
        FreeScreen();
        break;
    case SessionHint::Connected:
        m_connected = TRUE;
        m_focusClickPending = false;
        m_deadKeyPending = false;
        // A non-zero device implies a session document, so Config can be dereferenced here and in
        // SetUpScreen. The display table given to the hook is the one SetUpScreen has just loaded.
        if (Device()) {
            SetUpScreen();
            FitScreen();
            m_vrx.OnConnected(Device(), Config()->VRX != 0, m_tables.Display());
        }
        UpdateConnectionText();
        UpdateIndicators();
        UpdateStatusBarNow();
        break;
    case SessionHint::SettingsChanged:
        ApplySettings();
        break;
    case SessionHint::Repaint:
        UpdateConnectionText();
        UpdateStatusBarNow();
        break;
    // Other hints change no state, but like the handled ones they end in a repaint of the whole
    // client area, background included.
    default:
        break;
    }
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Needs a session document, because it dereferences Config without a test. The order matters: the
// device goes to m_refresh before Begin, the tables are loaded before the key path takes its scan
// codes, and the font is made before the first full refresh.
void CKolvarinView::SetUpScreen()
{
    const GantrellDevice device = Device();
    SessionConfig& config = *Config();
    // Zeroed because nothing fills it without a device, while Begin and Load read it in either
    // case.
    DeviceRecord record = {};
    if (device) {
        m_link.GetDeviceRecord(device, &record);
        char driver[kGantrellDescriptionSize];
        m_link.GetDriverDescription(device, driver);
        m_stripShift = !KeepsShift(driver);
    }
    // The lambdas capture nothing and get the view back from the pointer passed as the second
    // argument, so the view must outlive their use.
    m_window.Attach(
        m_hWnd, this, [](void* view) { return static_cast<CKolvarinView*>(view)->CaretPosition(); },
        [](void* view) { static_cast<CKolvarinView*>(view)->FitScreen(); });
    m_refresh.SetDevice(device);
    m_refresh.Begin(record.ModelId);
    TakeShiftState();

    // A failed allocation is reported and set-up goes on; RefreshScreen returns 0 while there are
    // no planes.
    if (!m_planes.Allocate())
        ResourceMessageBox(MB_OK | MB_ICONSTOP, IdsOutOfMemory);

    m_keySession.SetDevice(device);
    m_keys.ResetKeyPath();
    m_keys.SetStripShift(m_stripShift);

    BuildColorTable(config, AttributeColors);
    m_planes.SetColumnSeparator(ColumnSeparatorChar(config.ColumnSep));

    if (!m_tables.Load(record, AfxGetInstanceHandle()))
        ResourceMessageBox(MB_OK | MB_ICONSTOP, IdsResourceMissing);
    m_keys.SetTable(m_tables.Kscn());
    ResetSelection();

    // An empty face name means that no font was chosen. The program's face and the height -13 then
    // go into the document's own settings, since config refers to them. With a face already named,
    // its height is left alone.
    if (!config.FontTypeFace[0]) {
        lstrcpynA(config.FontTypeFace, KolvarinApp()->Fonts.FaceName, sizeof(config.FontTypeFace));
        config.FontHeight = -13;
    }
    m_planes.SetAttribFont(IsAttribFace(config));

    CreateScreenFont();
    CreateScreenCaret();
    if (device)
        RefreshScreen(TRUE);
}

// Undoes SetUpScreen. It runs on disconnect and again when the window is destroyed, so each step
// has to work on a part that is already released. It leaves m_connected to the caller.
void CKolvarinView::FreeScreen()
{
    m_tables.Free();
    m_planes.Free();
    m_font.Reset();
    m_painter.Reset();
    m_refresh.Reset();
    m_alarm.Reset();
    m_keySession.SetDevice(0);
    m_keys.Clear();
    ResetSelection();
    std::memset(AttributeColors, 0, sizeof(AttributeColors));
}

// Takes over new settings without a reconnect: colours, separator and font choice are always
// renewed, while font, layout and contents are redone only with a device. The translation tables
// stay as loaded, since they come from the device record and not from the settings.
void CKolvarinView::ApplySettings()
{
    SessionConfig* config = Config();
    if (!config)
        return;
    BuildColorTable(*config, AttributeColors);
    m_planes.SetColumnSeparator(ColumnSeparatorChar(config->ColumnSep));
    m_planes.SetAttribFont(IsAttribFace(*config));
    if (Device()) {
        CreateScreenFont();
        FitScreen();
        RefreshScreen(TRUE);
    }
    // Windows keeps one caret per message queue, so it is replaced only while this view has the
    // focus, and after the font has been renewed.
    if (HasFocus) {
        DestroyScreenCaret();
        CreateScreenCaret();
    }
    UpdateConnectionText();
    UpdateStatusBarNow();
    m_vrx.OnSettingsChanged(Device(), config->VRX != 0, m_tables.Display());
}

int CKolvarinView::RefreshScreen(BOOL full)
{
    return m_refresh.RefreshScreen(full != FALSE);
}

void CKolvarinView::OnTick(BOOL blink)
{
    SessionConfig* config = Config();
    // The test uses the device that SetUpScreen gave to m_refresh, not the document's, so ticks
    // depend on the view's own set-up.
    if (!config || !m_refresh.Device())
        return;
    m_tick.OnTick(blink != FALSE, *config);
}

void CKolvarinView::InputInhibitedChanged(bool on)
{
    m_keys.InhibitChanged(on);
}

void CKolvarinView::StepAidWait()
{
    m_keys.AdvanceAidWait();
}

void CKolvarinView::PumpKeys()
{
    // The setting is read again before the keys are handled, so a change to it takes effect on the
    // next pump without a reconnect.
    TakeKeyboardBuffering();
    m_keys.PumpKeys();
}
