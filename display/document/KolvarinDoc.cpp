/*
 * Takes one display session from its file to an open device and back. Opening reads SessionPath
 * into Config and looks up the named device; Connect opens the session on it, and Tick then polls
 * its driver and moves the views on. Device doubles as the connected flag, so it is set and zeroed
 * together with Driver. A finished connect or disconnect is passed on to the views, the API server
 * and the other emulator windows.
 */
#include "display/document/KolvarinDoc.h"

#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "display/app/KolvarinApp.h"
#include "display/app/MainFrame.h"
#include "common/ProfileValues.h"
#include "display/document/SessionDefaults.h"
#include "display/document/SessionFile.h"
#include "display/document/SessionSave.h"
#include "display/server/KolvarinSrvrItem.h"
#include "display/view/KolvarinView.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/framework/CView.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CKolvarinDoc, COleServerDoc)
    ON_COMMAND(ID_SESSION_CONNECT, OnSessionConnect)
    ON_UPDATE_COMMAND_UI(ID_SESSION_CONNECT, OnUpdateSessionConnect)
    ON_COMMAND(ID_SESSION_DISCONNECT, OnSessionDisconnect)
    ON_UPDATE_COMMAND_UI(ID_SESSION_DISCONNECT, OnUpdateSessionDisconnect)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_SESSION_PROPERTIES, OnSessionProperties)
    ON_COMMAND(ID_FILE_SEND_MAIL, OnFileSendMail)
    ON_UPDATE_COMMAND_UI(ID_FILE_SEND_MAIL, OnUpdateFileSendMail)
END_MESSAGE_MAP()

namespace {

// Both messages carry the frame's window in wParam. In lParam the first has the whole registration
// record, the second only the title.
const UINT kApiRegister = WM_USER + 30;
const UINT kApiUnregister = WM_USER + 31;

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// GetFullPathNameA returns 0 on failure and the needed size when the buffer is too small. In both
// cases the path is used as it was given.
std::string FullPath(LPCSTR path)
{
    char full[MAX_PATH] = {};
    char* name = nullptr;
    const DWORD length = GetFullPathNameA(path, sizeof full, full, &name);
    return length == 0 || length >= sizeof full ? std::string(path) : std::string(full);
}

// The frame of the document's view: the main window, also while the first
// session opens and the application has not yet taken it as its main window.
CMainFrame* FrameOf(const CKolvarinDoc* doc)
{
    CMainFrame* frame = KolvarinApp()->MainFrame();
    if (!frame && !doc->GetViews().empty())
        frame = dynamic_cast<CMainFrame*>(doc->GetViews().front()->GetParentFrame());
    // A frame without a window counts as none, so callers need only test for null before they use
    // m_hWnd.
    return frame && frame->m_hWnd ? frame : nullptr;
}

const char* EmulatorFace()
{
    return KolvarinApp()->Fonts.FaceName;
}

}  // namespace

CKolvarinDoc::CKolvarinDoc() : Config(DefaultSessionConfig(EmulatorFace()))
{
    ConnectionDescription.Method.clear();
    ConnectionDescription.Device.clear();
    ConnectionDescription.Host.clear();
    EnableAutomation();
    // A program started by OLE ends when its last document goes.
    AfxOleLockApp();
}

CKolvarinDoc::~CKolvarinDoc()
{
    AfxOleUnlockApp();
}

COleServerItem* CKolvarinDoc::OnGetEmbeddedItem()
{
    auto* item = new CKolvarinSrvrItem(this, 0);
    item->Embedded = TRUE;
    return item;
}

BOOL CKolvarinDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

BOOL CKolvarinDoc::OnOpenDocument(LPCSTR pathName)
{
    // OpenSession has several ways out. Setting the flag around the call clears it after each of
    // them, failures included.
    m_opening = TRUE;
    const BOOL opened = OpenSession(pathName);
    m_opening = FALSE;
    return opened;
}

BOOL CKolvarinDoc::OpenSession(LPCSTR pathName)
{
    // A refusal here comes before anything is changed, so the current session stays loaded and
    // connected.
    if (IsConnected() && ResourceMessageBox(MB_OKCANCEL, IDS_SIGN_OFF_FIRST) != IDOK)
        return FALSE;
    CKolvarinApp* app = KolvarinApp();
    // The settings are written with no last file while the open is under way. DeleteContents below
    // fills the field again through Disconnect, with the path of the session being left.
    app->Settings.LastFile[0] = '\0';
    WriteEmulatorSettings(app->Settings);
    // The session in hand goes back to its own file before the new path is
    // taken: a file is never written with another session's settings.
    DeleteContents();
    m_strPathName.Empty();
    SessionPath.SetPath(FullPath(pathName));
    // After a failed load the path is emptied as well, so a later DeleteContents has no file to
    // write the default settings to.
    if (!LoadSession()) {
        SessionPath.SetPath("");
        Config = DefaultSessionConfig(EmulatorFace());
        SetModifiedFlag(FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    // Connect's result is not looked at: the file counts as opened, and its session stays loaded,
    // even when the device cannot be connected.
    if (app->ConnectAtOpen || Config.Active)
        Connect();
    return TRUE;
}

BOOL CKolvarinDoc::LoadSession()
{
    const std::string path = SessionPath.GetPath();
    TracePrintf("Document: Load Serialize of %s\n", path.c_str());
    if (path.empty() || !FileExists(path))
        return FALSE;
    ReadSessionConfig(path.c_str(), &Config, EmulatorFace(), &KolvarinApp()->Settings);
    DeviceRecord record;
    // Not quiet, so FindDevice itself tells the user about a missing name, an unknown device, a
    // printer or a device in use.
    const GantrellDevice found = FindDevice(&record, nullptr, FALSE);
    Device = 0;
    Driver = 0;
    // FindDevice returns 0 both for a missing name and for an unknown device; IsSessionLoaded
    // tells the two apart. A session whose device is unknown still opens, and so does one whose
    // device is in use, but neither can connect for now.
    const bool display = found && record.BaseId == kBaseIdDisplay;
    const bool unknownButNamed = !found && IsSessionLoaded();
    if (!display && !unknownButNamed)
        return FALSE;  // a printer device, or no device name
    UpdateConnectionDescription();
    if (CMainFrame* frame = FrameOf(this))
        frame->RestoreSessionLayout();
    return TRUE;
}

BOOL CKolvarinDoc::OnSaveDocument(LPCSTR pathName)
{
    const CPathName previous = SessionPath;
    // StoreSession writes to SessionPath, so the new path must be in place before the call and the
    // old one is kept for a failure.
    SessionPath.SetPath(FullPath(pathName));
    if (!StoreSession()) {
        // The file stays as it was, and so do the name and the changes.
        SessionPath = previous;
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CKolvarinDoc::StoreSession()
{
    const std::string path = SessionPath.GetPath();
    TracePrintf("Document: Save Serialize of %s\n", path.c_str());
    if (path.empty())
        return FALSE;
    // Config must have the current window placement before it is written.
    UpdateWindowPlacement();
    if (!SaveSessionConfig(path.c_str(), &Config, KolvarinApp()->ProfileFile()))
        return FALSE;
    // The bar layout is stored only after the settings were written. It reports no result, so TRUE
    // speaks for the settings alone.
    SaveLayoutToSession();
    return TRUE;
}

void CKolvarinDoc::SaveLayoutToSession()
{
    if (CMainFrame* frame = FrameOf(this))
        frame->SaveSessionLayout();
}

// Saves, disconnects, then resets, in that order, because StoreSession needs Config as the session
// left it. SessionPath is not touched here; OpenSession and ClearDocument change it afterwards.
void CKolvarinDoc::DeleteContents()
{
    // Nothing is ever written under an empty path.
    if (IsSessionLoaded() && !SessionPath.GetPath().empty())
        StoreSession();
    Disconnect();
    ConnectionDescription.Device.clear();
    ConnectionDescription.Host.clear();
    Config = DefaultSessionConfig(EmulatorFace());
    CDocument::DeleteContents();
}

void CKolvarinDoc::OnCloseDocument()
{
    // Placement and bars are read while the frame still has its window. The base call comes last,
    // since it takes down the views and may delete this document.
    if (IsSessionLoaded() && FrameOf(this)) {
        UpdateWindowPlacement();
        SaveLayoutToSession();
    }
    Disconnect();
    COleServerDoc::OnCloseDocument();
}

void CKolvarinDoc::ClearDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SessionPath.SetPath("");
    SetModifiedFlag(FALSE);
}

// Only asks. After OK the session is still connected, and ending it is left to the caller.
BOOL CKolvarinDoc::CanCloseSession()
{
    if (!IsConnected())
        return TRUE;
    return ResourceMessageBox(MB_OKCANCEL, IDS_SIGN_OFF_FIRST) == IDOK;
}

BOOL CKolvarinDoc::ChooseAndOpenSessionFile()
{
    CKolvarinApp* app = KolvarinApp();
    app->SetCurrentToHomeDir();
    CString file;
    if (!app->DocManager().DoPromptFileName(file, AFX_IDS_OPENFILE, TRUE, m_pDocTemplate))
        return FALSE;
    // The document is cleared only once a file is chosen, so a cancelled dialog leaves the session
    // as it was. Clearing also disconnects, so OpenSession does not ask about signing off when the
    // file opens into this same document.
    ClearDocument();
    return app->DocManager().OpenDocumentFile(file) != nullptr;
}

// Starts from the program's settings and replaces them with the real rectangle only when the
// window is neither minimized nor maximized, as its rectangle is not the normal one then. A window
// from 100,50 to 900,650 gives Width 800 and Height 600. Without a frame, Size keeps its value.
void CKolvarinDoc::UpdateWindowPlacement()
{
    const EmulatorSettings& settings = KolvarinApp()->Settings;
    Config.Left = settings.Left;
    Config.Top = settings.Top;
    Config.Width = settings.Width;
    Config.Height = settings.Height;
    CMainFrame* frame = FrameOf(this);
    if (!frame)
        return;
    const HWND wnd = frame->m_hWnd;
    Config.Size = IsZoomed(wnd) ? 3 : 1;
    if (!IsIconic(wnd) && !IsZoomed(wnd)) {
        RECT rect;
        GetWindowRect(wnd, &rect);
        Config.Left = rect.left;
        Config.Top = rect.top;
        Config.Width = rect.right - rect.left;
        Config.Height = rect.bottom - rect.top;
    }
}

void CKolvarinDoc::SetSessionPath(const CString& path)
{
    SessionPath.SetPath(static_cast<LPCSTR>(path));
    // FALSE keeps the path off the recent file list. Nothing is loaded or saved here.
    SetPathName(path, FALSE);
}

void CKolvarinDoc::UpdateConnectionDescription()
{
    if (!IsSessionLoaded())
        return;
    ConnectionDescription = DescribeDevice(Config.HostLinkName);
    // Kept for a driver family outside 1 to 3.
    DescriptionFormat = IDS_FORMAT_DEVICE;
    switch (DeviceFamily(FindDriverOfDevice(Config.HostLinkName))) {
    case 1: DescriptionFormat = IDS_FORMAT_TWINAX; break;
    case 2: DescriptionFormat = IDS_FORMAT_TN5250; break;
    case 3: DescriptionFormat = IDS_FORMAT_APPC; break;
    default: break;
    }
}

// A result of 0 does not prove that there is a host record: for a driver outside family 2 the
// record is left all zero and 0 is returned.
int CKolvarinDoc::GetSessionHostRecord(const DeviceRecord* record, HostRecord* out)
{
    std::memset(out, 0, sizeof *out);
    if (!record->DeviceName[0])
        return -6000;
    const GantrellDriver driver = FindDriverOfDevice(FieldText(record->DeviceName).c_str());
    if (DeviceFamily(driver) == 2)
        return GantrellGetHostRecord(driver, record->HostLinkId, out);
    return 0;
}

// Returns the first device whose name equals the one in Config, with its record filled in. A
// printer or a device in use is returned too, so a caller that wants to connect must check BaseId
// and InUse itself.
GantrellDevice CKolvarinDoc::FindDevice(DeviceRecord* record, HostRecord* host, BOOL quiet)
{
    std::memset(record, 0, sizeof *record);
    if (host)
        std::memset(host, 0, sizeof *host);
    if (!IsSessionLoaded()) {
        if (!quiet)
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_NO_DEVICE_NAME);
        return 0;
    }
    const std::string wanted = FieldText(Config.HostLinkName);
    for (GantrellDevice device = GantrellNextDevice(0, 0); device; device = GantrellNextDevice(device, 0)) {
        if (GantrellGetDeviceRecord(device, record) != 0)
            continue;
        // When the caller wants the host record, a device that fails to give one is passed over
        // even if its name would match.
        if (host && GetSessionHostRecord(record, host) != 0)
            continue;
        if (FieldText(record->DeviceName) != wanted)
            continue;
        if (!quiet) {
            if (record->BaseId != kBaseIdDisplay)
                ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_PRINTER_DEVICE, wanted.c_str());
            else if (record->InUse != 0)
                ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DEVICE_IN_USE, wanted.c_str());
        }
        return device;
    }
    // The record still holds the last device read, which was not the one wanted.
    std::memset(record, 0, sizeof *record);
    if (!quiet)
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DEVICE_NOT_FOUND, wanted.c_str());
    return 0;
}

// Does not check for an open session, so callers must come without one: OpenSession has
// disconnected through DeleteContents, and OnSessionConnect tests IsConnected first.
BOOL CKolvarinDoc::Connect()
{
    CKolvarinApp* app = KolvarinApp();
    app->SetCurrentToStartupDir();
    DeviceRecord record;
    const GantrellDevice device = FindDevice(&record, nullptr, FALSE);
    if (!device)
        return FALSE;
    const std::string name = FieldText(Config.HostLinkName);
    const GantrellDriver driver = FindDriverOfDevice(FieldText(record.DeviceName).c_str());
    if (!driver) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DEVICE_NOT_FOUND, name.c_str());
        return FALSE;
    }
    // No message here, because FindDevice has already shown one for both cases.
    if (record.InUse != 0 || record.BaseId != kBaseIdDisplay)
        return FALSE;
    // IsConnected is true from here on, before the open has succeeded. The failure path therefore
    // zeroes both fields before it tells the views.
    Device = device;
    Driver = driver;
    if (GantrellOpenSession(Device, SessionPath.GetPath().c_str(), 0) != 0) {
        ResourceMessageBox(MB_OK, IDS_CONNECT_FAILED, name.c_str());
        GantrellCloseSession(Device);
        Device = 0;
        Driver = 0;
        UpdateAllViews(nullptr, SessionHint::ConnectFailed);
        return FALSE;
    }
    UpdateAllViews(nullptr, SessionHint::Connected);
    // Must follow the setting of Device, as registration does nothing while the document is not
    // connected.
    RegisterWithApiServer(TRUE);
    app->SendSyncPulse();
    return TRUE;
}

void CKolvarinDoc::Disconnect()
{
    CKolvarinApp* app = KolvarinApp();
    // Done before the connection test, so the path is noted for a session that was never connected
    // too. lstrcpynA cuts a path that is too long and still terminates it.
    lstrcpynA(app->Settings.LastFile, SessionPath.GetPath().c_str(), sizeof app->Settings.LastFile);
    if (!IsConnected())
        return;
    RegisterWithApiServer(FALSE);
    // A failed close is reported, but the document counts as disconnected all the same.
    if (GantrellCloseSession(Device) != 0)
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CLOSE_FAILED);
    Device = 0;
    Driver = 0;
    UpdateAllViews(nullptr, SessionHint::Disconnected);
    app->SendSyncPulse();
}

void CKolvarinDoc::RegisterWithApiServer(BOOL on)
{
    CKolvarinApp* app = KolvarinApp();
    CMainFrame* frame = FrameOf(this);
    if (!app->ApiServerWindow || !frame)
        return;
    const WPARAM main = reinterpret_cast<WPARAM>(frame->m_hWnd);
    if (on) {
        if (!IsConnected())
            return;
        // The title is kept in ApiRegistration because unregistering must name the session as it
        // was registered, and SetSessionPath may have changed the path since.
        CopyToField(ApiRegistration.Title, LowerAnsi(SessionPath.GetPath()));
        ApiRegistration.ShortName[0] = Config.ShortName[0];
        ApiRegistration.ShortName[1] = '\0';
        TracePrintf("DDE Register: Title: %s, Short Name: %s\n", ApiRegistration.Title, ApiRegistration.ShortName);
        SendMessageA(app->ApiServerWindow, kApiRegister, main, reinterpret_cast<LPARAM>(&ApiRegistration));
    } else if (ApiRegistration.Title[0]) {
        TracePrintf("DDE UnRegister: Title: %s, Short Name: %s\n", ApiRegistration.Title,
                    ApiRegistration.ShortName);
        SendMessageA(app->ApiServerWindow, kApiUnregister, main, reinterpret_cast<LPARAM>(ApiRegistration.Title));
        ApiRegistration = {};
    }
}

void CKolvarinDoc::Tick()
{
    // The timer can call in again if a poll or a view runs a message loop; such a nested tick
    // returns at once. This flag and both counters are static, so all documents of the program
    // share them.
    static bool running = false;
    if (running)
        return;
    running = true;
    if (Driver)
        GantrellPollDriver(Driver);
    static int blinkCount = 1;
    BOOL blink = FALSE;
    if (--blinkCount <= 0) {
        // A BlinkTime of 0 takes the system's caret time. With 530 ms, 530 / 50 gives 10 ticks, so
        // the blink comes every 500 ms.
        const UINT period = BlinkTime ? static_cast<UINT>(BlinkTime) : GetCaretBlinkTime();
        blinkCount = static_cast<int>(period / 50);
        if (blinkCount <= 0)
            blinkCount = 1;  // a blink time under one tick blinks every tick
        blink = TRUE;
    }
    // 600 ticks of 50 ms make 30 seconds between nudges.
    static int nudgeCount = 600;
    --nudgeCount;
    // A copy, so the loop is not disturbed if a view's tick changes the document's list.
    const std::vector<CView*> views = GetViews();
    for (CView* view : views) {
        if (auto* session = dynamic_cast<CKolvarinView*>(view))
            session->OnTick(blink);
        if (nudgeCount <= 0) {
            // Some screen readers lose a caret that never moves.
            POINT caret;
            if (GetCaretPos(&caret)) {
                SetCaretPos(caret.x + 1, caret.y);
                SetCaretPos(caret.x, caret.y);
            }
            // Reset inside the loop, so only one view's turn nudges the caret per round. With no
            // views the count runs on below zero, and the next view to appear gets the nudge on
            // its first tick.
            nudgeCount = 600;
        }
    }
    running = false;
}

void CKolvarinDoc::OnSessionConnect()
{
    if (!IsSessionLoaded() && !ChooseAndOpenSessionFile())
        return;
    // The open may have replaced this document's session and connected it.
    CKolvarinDoc* doc = KolvarinApp()->ActiveDocument();
    if (doc && !doc->IsConnected())
        doc->Connect();
}

void CKolvarinDoc::OnUpdateSessionConnect(CCmdUI* cmdUI)
{
    cmdUI->Enable(!IsConnected());
}

void CKolvarinDoc::OnSessionDisconnect()
{
    if (IsConnected() && ResourceMessageBox(MB_OKCANCEL, IDS_SIGN_OFF_FIRST) != IDOK)
        return;
    Disconnect();
}

void CKolvarinDoc::OnUpdateSessionDisconnect(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsConnected());
}

void CKolvarinDoc::OnFileOpen()
{
    if (IsSessionLoaded() && IsConnected()) {
        if (ResourceMessageBox(MB_OKCANCEL, IDS_SIGN_OFF_FIRST) != IDOK)
            return;
        // Disconnects before the file dialog opens, so a cancel there leaves the session loaded
        // but not connected.
        Disconnect();
    }
    ChooseAndOpenSessionFile();
}
