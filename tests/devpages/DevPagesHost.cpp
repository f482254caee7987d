// Shows one method or device page in a property sheet, as the session sheet
// will, for process tests and screenshots:
//   devpages_host <page> [--new] [--driver <config file>] [--device <name>]
//                 [--name <text>] [--session-device <name>] [--auto 0|1]
//                 [--second <page>] [--result <file>] [--demo]
// page: twinax, device, telnet, appc, cmtwin, cmibm, cmtn5250, cmsnas,
// cmrouter. The sheet's OK runs the page's Apply (and a second page's
// first, as the session sheet applies a device before its method); FALSE
// keeps the sheet open. After the sheet closes the result file gets the
// outcome and the page's context. --demo seeds a store of every kind, for
// screenshots. Windows restarts are refused by a double.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "common/TKXPropertySheet.h"
#include "config/manager/WindowsRestart.h"
#include "config/sheet/PageSupport.h"
#include "config/sheet/PropAPPCDevice.h"
#include "config/sheet/PropCMIBMTwin.h"
#include "config/sheet/PropCMPCRouter.h"
#include "config/sheet/PropCMSNAS.h"
#include "config/sheet/PropCMTN5250.h"
#include "config/sheet/PropCMTwin.h"
#include "config/sheet/PropDevice.h"
#include "config/sheet/PropTelnetDevice.h"
#include "config/sheet/PropTwinax.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// Hosts real configuration pages in a sheet that another process can drive from a command line.
// WinMain installs the doubles and queries, parses the options, optionally seeds a store, and
// resolves the driver and device names to handles. MakePage wraps each page with two closures, one
// to apply it and one to describe it, so the sheet and the result file need not know its class.
// HostSheet runs the apply closure on OK, and the outcome leaves through the result file and the
// exit code. This name is global because the session device query is a plain function pointer.
std::string g_sessionDevice;

// FALSE means that no session device was given on the command line; the name is then left
// untouched.
BOOL SessionDevice(CString& name)
{
    if (g_sessionDevice.empty())
        return FALSE;
    name = g_sessionDevice.c_str();
    return TRUE;
}

BOOL WINAPI RefuseRestart(UINT, DWORD)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// Matches the end of each driver's configuration path, ignoring case, so vondra.cfg finds a full
// path ending in that name. An empty argument matches too, so without --driver the first driver
// whose path can be read is taken. Returns 0 if none fits.
uint32_t DriverOfFile(const std::string& file)
{
    for (GantrellDriver d = GantrellNextDriver(0); d; d = GantrellNextDriver(d)) {
        char path[kGantrellPathSize] = {};
        if (GantrellGetDriverConfigFile(d, path) != 0)
            continue;
        std::string p = path;
        if (p.size() >= file.size() && lstrcmpiA(p.c_str() + p.size() - file.size(), file.c_str()) == 0)
            return d;
    }
    return 0;
}

// The comparison is exact, including case, and looks only at this driver's devices. 0 stands for
// no device.
uint32_t DeviceOfName(uint32_t driver, const std::string& name)
{
    for (GantrellDevice d = GantrellNextDevice(0, driver); d; d = GantrellNextDevice(d, driver)) {
        DeviceRecord record{};
        if (GantrellGetDeviceRecord(d, &record) == 0 && name == record.DeviceName)
            return d;
    }
    return 0;
}

struct Options {
    std::string page, second, driver, device, name, result;
    bool isNew = false, demo = false;
    int autoConnect = 0;
};

// One page with what the session sheet gives it and reads back.
struct HostedPage {
    std::unique_ptr<CPropertyPage> page;
    std::function<BOOL()> apply;
    std::function<std::string()> describe;
};

HostedPage MakePage(const std::string& kind, const Options& o, uint32_t driver, uint32_t device)
{
    HostedPage hosted;
    // The fields are filled before the sheet shows the page. The page is owned by hosted.page,
    // while the closures hold the bare pointer by value: moving the HostedPage out keeps the
    // object where it is, but the closures must not be called once it is destroyed.
    auto devicePage = [&](CDevicePage* p) {
        p->m_IsNew = o.isNew;
        p->m_Driver = driver;
        p->m_Device = device;
        p->m_ContextName = o.name.c_str();
        hosted.page.reset(p);
        hosted.apply = [p] { return p->Apply(); };
        hosted.describe = [p] {
            char text[512];
            // Output beyond 511 characters is cut off rather than overrunning the buffer.
            std::snprintf(text, sizeof text, "name=%s\r\ndevice=%s\r\ndisplay=%d\r\nshown=%d\r\n",
                          static_cast<const char*>(p->m_ContextName), p->m_Device ? "yes" : "none",
                          p->IsDisplay() ? 1 : 0, p->m_Shown);
            return std::string(text);
        };
    };
    // Like the device helper, but a method page gets no device handle, and so it reports only its
    // name and shown value.
    auto methodPage = [&](CMethodPage* p) {
        p->m_IsNew = o.isNew;
        p->m_Driver = driver;
        p->m_ContextName = o.name.c_str();
        hosted.page.reset(p);
        hosted.apply = [p] { return p->Apply(); };
        hosted.describe = [p] {
            return "name=" + std::string(p->m_ContextName) + "\r\nshown=" + std::to_string(p->m_Shown) + "\r\n";
        };
    };
    // A kind that matches no branch leaves the page pointer null, which WinMain turns into exit
    // code 2.
    if (kind == "twinax") {
        auto* p = new CPropTwinax;
        p->m_DeviceName = o.name.c_str();
        p->m_AutoConnect = o.autoConnect;
        hosted.page.reset(p);
        hosted.apply = [p] { return p->Apply(); };
        hosted.describe = [p] {
            return "name=" + std::string(p->m_DeviceName) + "\r\nauto=" + std::to_string(p->m_AutoConnect) +
                   "\r\nshown=" + std::to_string(p->m_Shown) + "\r\n";
        };
    } else if (kind == "device") {
        devicePage(new CPropDevice);
    } else if (kind == "telnet") {
        devicePage(new CPropTelnetDevice);
    } else if (kind == "appc") {
        devicePage(new CPropAPPCDevice);
    } else if (kind == "cmtwin") {
        methodPage(new CPropCMTwin);
    } else if (kind == "cmibm") {
        methodPage(new CPropCMIBMTwin);
    } else if (kind == "cmtn5250") {
        methodPage(new CPropCMTN5250);
    } else if (kind == "cmsnas") {
        methodPage(new CPropCMSNAS);
    } else if (kind == "cmrouter") {
        methodPage(new CPropCMPCRouter);
    }
    return hosted;
}

class HostSheet : public CTKXPropertySheet {
public:
    // Without an Apply button, OK is the button that runs m_apply.
    HostSheet() : CTKXPropertySheet(static_cast<UINT>(0)) { m_psh.dwFlags |= PSH_NOAPPLYNOW; }
    std::function<BOOL()> m_apply;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Returning TRUE marks the command as handled, so the base class never sees this OK and
        // does not close the sheet. Cancel skips the apply step altogether.
        if (LOWORD(wParam) == IDOK && m_apply && !m_apply())
            return TRUE;  // the page has told the user; the sheet stays
        return CTKXPropertySheet::OnCommand(wParam, lParam);
    }
};

void SeedDemoStore(GantrellTestStore& store)
{
    GantrellDriver vondra = store.AddDriverWithCard("vondra.cfg", "VONDRA.DLL", 0, "Vondra0");
    GantrellDriver ibm = store.AddDriverWithCard("ibm.cfg", "IBMORVEL.DLL", 0, "IBM Twinax0");
    GantrellDriver tn = store.AddDriverWithCard("tn5250.cfg", "KRN5250T.DLL", 0, "TCP/IP");
    GantrellDriver sna = store.AddDriverWithCard("sna.cfg", "KRN5250.DLL", 0, "SNA Server");
    GantrellDriver router = store.AddDriverWithCard("router.cfg", "KRN5250L.DLL", 0, "PC Router");
    store.AddDevice(vondra, 0, "VONDSP", 3);
    store.AddDevice(ibm, 0, "IBMDSP", 1);
    store.AddDevice(tn, 0, "TNDSP", 0);
    store.SetHost(tn, 0, "as400.example.com");
    store.AddDevice(sna, 0, "SNADSP", 0);
    store.SetHost(sna, 0, "SYSA");
    store.AddDevice(router, 0, "RTRDSP", 0);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
    MessageBoxSettings settings;
    settings.productName = "Quorvin Client";
    SetMessageBoxSettings(settings);
    // Must be in place before a page can be applied, or an accepted restart prompt would reach the
    // real function.
    SetExitWindowsFunction(&RefuseRestart);
    SetSessionDeviceQuery(&SessionDevice);

    Options o;
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        // Consumes the following argument by advancing the loop index: with --name at index 2 it
        // returns argument 3, and the loop resumes at 4. An option at the very end yields an empty
        // string.
        auto next = [&]() -> std::string { return i + 1 < __argc ? __argv[++i] : ""; };
        if (arg == "--new") o.isNew = true;
        else if (arg == "--demo") o.demo = true;
        else if (arg == "--driver") o.driver = next();
        else if (arg == "--device") o.device = next();
        else if (arg == "--name") o.name = next();
        else if (arg == "--session-device") g_sessionDevice = next();
        else if (arg == "--auto") o.autoConnect = std::atoi(next().c_str());
        else if (arg == "--second") o.second = next();
        else if (arg == "--result") o.result = next();
        else if (o.page.empty()) o.page = arg;
    }
    // Declared before the pages and the sheet so that it is destroyed after them. It has to be
    // seeded before the lookups below, which search the drivers it adds.
    std::unique_ptr<GantrellTestStore> demo;
    if (o.demo) {
        demo = std::make_unique<GantrellTestStore>();
        SeedDemoStore(*demo);
    }
    const uint32_t driver = DriverOfFile(o.driver);
    const uint32_t device = o.device.empty() ? 0 : DeviceOfName(driver, o.device);

    // A second page comes first, as a device page before its method.
    HostedPage first = o.second.empty() ? HostedPage{} : MakePage(o.second, o, driver, device);
    HostedPage page = MakePage(o.page, o, driver, device);
    if (!page.page)
        return 2;
    // Declared after the pages, so it is destroyed first; it receives them as bare pointers and
    // they must outlive it.
    HostSheet sheet;
    if (first.page)
        sheet.AddPage(first.page.get());
    sheet.AddPage(page.page.get());
    // The requested page is added last, so this opens the sheet on it even when a second page
    // precedes it.
    sheet.SetActivePage(sheet.GetPageCount() - 1);
    // Stops at the first refusal: if the second page's Apply fails, the main page is not applied
    // at all. Without a second page, first.apply is empty and is skipped.
    sheet.m_apply = [&] { return (!first.apply || first.apply()) && page.apply(); };
    const INT_PTR result = sheet.DoModal();
    // Written after a cancel as well. The page objects are still alive here, so describe can read
    // the fields they ended with; binary mode keeps the line ends exactly as written.
    if (!o.result.empty()) {
        std::ofstream out(o.result, std::ios::binary | std::ios::trunc);
        out << "result=" << (result == IDOK ? "ok" : "cancel") << "\r\n" << page.describe();
    }
    // 0 is OK and 1 is any other way of closing; 2 was returned earlier for an unknown page.
    return result == IDOK ? 0 : 1;
}
