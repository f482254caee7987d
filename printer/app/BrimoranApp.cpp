/*
 * Runs the printer emulator from start to exit around one printer session. InitInstance reads the
 * configuration and command line, shows the main dialog modally, then closes the session and frees
 * the language library. ConnectPrinterSession finds and opens the device and builds the print
 * object; ClosePrinterSession undoes both. DeviceHandle ties the two together: it is set only once
 * the print object exists, and zero means there is nothing to close.
 */
#include "printer/app/BrimoranApp.h"

#include <commctrl.h>

#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "common/SplashWindow.h"
#include "common/TraceClient.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CException.h"
#include "platform/framework/CResourceException.h"
#include "platform/gantrell/DriverKinds.h"
#include "platform/gantrell/Gantrell.h"
#include "printer/app/PrinterSessionFile.h"
#include "printer/gdi/GdiPrint.h"
#include "printer/print/PrintClock.h"
#include "printer/window/BrimoranDlg.h"
#include "resources/brimoran/BrimoranIds.h"

const char BrimoranVersion[] = "4.0.4.1";

namespace {

const char kTargetClass[] = "QuorvinPrinter:WClass";

CBrimoranApp theApp;

// Installed as the beforeBox hook of the message boxes, so start-up errors are not shown with the
// splash still up. Clearing the handle keeps CloseSplash from destroying the window a second time.
void CloseSplashBeforeBox()
{
    if (theApp.SplashWindow) {
        DestroySplash(theApp.SplashWindow);
        theApp.SplashWindow = nullptr;
    }
}

}  // namespace

CBrimoranApp* BrimoranApp()
{
    return &theApp;
}

HGLOBAL LoadCustomResource(LPCSTR name, LPCSTR type)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceA(module, name, type);
    // The handle belongs to the module and is not to be freed; it is good only while that module
    // stays loaded.
    return found ? LoadResource(module, found) : nullptr;
}

BEGIN_MESSAGE_MAP(CTraceTargetWnd, CWnd)
    ON_WM_COPYDATA()
END_MESSAGE_MAP()

BOOL CTraceTargetWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kTargetClass;
    return TRUE;
}

BOOL CTraceTargetWnd::CreateTarget()
{
    WNDCLASSA existing{};
    // Registered only when the class is not there yet, so a second call goes straight to creating
    // the window.
    if (!GetClassInfoA(AfxGetInstanceHandle(), kTargetClass, &existing)) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kTargetClass;
        if (!AfxRegisterClass(&wc))
            AfxThrowResourceException();
    }
    // Without WS_VISIBLE the window stays hidden, and without a parent it is top-level, so other
    // programs can find it by its class name.
    return CreateEx(0, kTargetClass, "TraceTarget", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr);
}

BOOL CTraceTargetWnd::OnCopyData(CWnd* sender, COPYDATASTRUCT* data)
{
    HWND from = sender ? sender->m_hWnd : nullptr;
    // Both receivers are offered each message, and the sender gets 0 whichever of them used it.
    TraceOnCopyData(TraceSourcePrinter, from, data);
    GantrellOnCopyData(from, data);
    return 0;
}

CBrimoranApp::CBrimoranApp() = default;

CBrimoranApp::~CBrimoranApp() = default;

CString CBrimoranApp::GetModulePath() const
{
    return ModulePath.GetPath().c_str();
}

BOOL CBrimoranApp::InitInstance()
{
    TraceDetect(TraceSourcePrinter);
    MessageBoxSettings boxes;
    boxes.productName = Product.ProductName;
    boxes.beforeBox = &CloseSplashBeforeBox;
    SetMessageBoxSettings(boxes);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The registered messages of the display emulator's programming
    // interface are known here by name too.
    PrtUpdateMessage();

    bool targetMade = false;
    // The window is optional: a FALSE result and an exception both end in the warning below, and
    // start-up goes on.
    try {
        targetMade = TraceTarget.CreateTarget() != FALSE;
    } catch (const CException&) {
    }
    if (!targetMade)
        TracePrintf("WARNING: Unable to create trace command target\n");

    // The order matters: the first call loads the settings and the language library that the
    // second one uses for its paths and messages.
    if (!StartupConfiguration() || !ProcessCommandLine()) {
        CloseSplash();
        FreeLanguageDll();
        return FALSE;
    }
    CloseSplash();
    {
        // The inner block destroys the dialog before the session is closed, so the window never
        // outlives the print object.
        CBrimoranDlg dialog(SessionPath.GetPath().c_str());
        m_pMainWnd = &dialog;
        dialog.DoModal();
        m_pMainWnd = nullptr;
    }
    if (DeviceHandle)
        ClosePrinterSession();
    // The engine's table lives in the resource module: it goes first.
    PrintObject.reset();
    FreeLanguageDll();
    // FALSE after a normal run too: the dialog's modal loop was the whole program, and no message
    // loop is to follow.
    return FALSE;
}

int CBrimoranApp::ExitInstance()
{
    TracePrintf("Start Exit Instance\n");
    TracePrintf("End Exit Instance\n");
    return CWinApp::ExitInstance();
}

void CBrimoranApp::SetCurrentToHomeDir()
{
    // An empty setting is replaced by the start directory for the rest of the run.
    if (!HomeDir[0])
        lstrcpynA(HomeDir, StartupDir.GetPath().c_str(), sizeof HomeDir);
    SetCurrentDirectoryA(HomeDir);
}

void CBrimoranApp::SetCurrentToStartupDir()
{
    const DWORD attributes = GetFileAttributesA(StartupDir.GetPath().c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        SetCurrentDirectoryA(StartupDir.GetPath().c_str());
}

BOOL CBrimoranApp::FindPrinterDevice(DeviceRecord& found, GantrellDevice& device)
{
    // Device 0 starts the enumeration and a zero result ends it. A device whose record cannot be
    // read is passed over and does not end the search.
    for (GantrellDevice d = GantrellNextDevice(0, 0); d; d = GantrellNextDevice(d, 0)) {
        DeviceRecord record{};
        if (GantrellGetDeviceRecord(d, &record) != 0)
            continue;
        // The name may fill its field to the last byte, so it is terminated before it is compared;
        // the comparison is case-sensitive.
        record.DeviceName[sizeof record.DeviceName - 1] = '\0';
        if (lstrcmpA(record.DeviceName, Session.HostLinkName) == 0) {
            found = record;
            device = d;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CBrimoranApp::ConnectPrinterSession(const CString& path)
{
    GantrellDevice device = 0;
    if (!Printer.PlaybackMode) {
        DeviceRecord record{};
        if (!FindPrinterDevice(record, device)) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DEVICE_NOT_FOUND, Session.HostLinkName,
                               static_cast<LPCSTR>(path));
            return FALSE;
        }
        if (record.BaseId == 0xC2) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DEVICE_IS_DISPLAY, Session.HostLinkName,
                               static_cast<LPCSTR>(path));
            return FALSE;
        }
        if (record.InUse) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_DEVICE_IN_USE, Session.HostLinkName,
                               static_cast<LPCSTR>(path));
            return FALSE;
        }
        if (Session.HostLinkName[0]) {
            Device = DescribeDevice(Session.HostLinkName);
            // The plain format stands for any driver family the switch does not know.
            DeviceFormatId = IDS_DEVICE_PLAIN;
            switch (DeviceFamily(FindDriverOfDevice(Session.HostLinkName))) {
            case kFamilyTwinax: DeviceFormatId = IDS_DEVICE_TWINAX; break;
            case kFamilyTn5250: DeviceFormatId = IDS_DEVICE_TN5250; break;
            case kFamilyAppc: DeviceFormatId = IDS_DEVICE_APPC; break;
            default: break;
            }
        }
        if (GantrellOpenSession(device, path, 0) != 0)
            return FALSE;
    } else {
        // Nothing is opened for a playback. This value takes the place of a device, and the
        // closing code tests for it so as not to close a session that was never opened.
        device = kPlaybackDevice;
        DeviceFormatId = IDS_DEVICE_PLAYBACK;
        Device.Method = Printer.PlaybackFile;
        Device.Device = Printer.PlaybackFile;
    }

    PrintEngineServices services;
    services.clock = &SystemPrintClock();
    services.makeGdi = [this](IBMPRINT& owner, const char* file) {
        return std::make_unique<GDIPRINT>(owner, file, Printer);
    };
    try {
        PrintObject = std::make_unique<IBMPRINT>(device, path, services);
    } catch (const CException&) {
        // DeviceHandle is not set yet, so ClosePrinterSession would do nothing; the session opened
        // above has to be closed here.
        if (device != kPlaybackDevice)
            GantrellCloseSession(device);
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_NO_PRINTER_OBJECT);
        return FALSE;
    }
    DeviceHandle = device;
    return TRUE;
}

BOOL CBrimoranApp::ClosePrinterSession()
{
    if (!DeviceHandle)
        return TRUE;
    // When closing fails, the handle and the print object both stay as they were, so the call can
    // be repeated.
    if (DeviceHandle != kPlaybackDevice && GantrellCloseSession(DeviceHandle) != 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CLOSE_SESSION_FAILED);
        return FALSE;
    }
    DeviceHandle = 0;
    PrintObject.reset();
    return TRUE;
}

BOOL CBrimoranApp::SaveSession()
{
    // Stays empty when there is no print object or its gdi layer is not a GDIPRINT; the session is
    // then saved without a device mode writer.
    DevModeWriter writeDevMode;
    if (PrintObject) {
        if (auto* layer = dynamic_cast<GDIPRINT*>(PrintObject->gdi))
            writeDevMode = [layer](const char* file) { return layer->WriteSessionDevMode(file); };
    }
    return SavePrinterSession(SessionPath.GetPath().c_str(), &Session, &Printer, writeDevMode);
}

CString CBrimoranApp::DeviceLine() const
{
    CString line;
    if (Device.Device.empty() || !DeviceFormatId)
        return line;
    // The format comes from the resources, so a translated one has to take three strings in this
    // order: method, device, host.
    const std::string format = LoadResourceString(DeviceFormatId);
    line.Format(format.c_str(), Device.Method.c_str(), Device.Device.c_str(), Device.Host.c_str());
    return line;
}
