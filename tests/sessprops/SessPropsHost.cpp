// Opens the session property sheet as the configuration manager and the
// driver manager do, for process tests and screenshots:
//   sessprops_host <mode> [--new] [--driver <config file>] [--device <name>]
//                  [--name <text>] [--caption <string id>] [--first <page>]
//                  [--result <file>] [--demo] [--face <name>]
// After the sheet closes the result file gets its outcome and what the
// callers read back. --demo seeds a store of every kind, for screenshots;
// --face installs the emulator's screen fonts and gives the session record
// that face, 9 x 15, so that the Font page shows its sizes.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "common/ResourceMessageBox.h"
#include "config/manager/WindowsRestart.h"
#include "common/EmulatorSettings.h"
#include "common/FontInstaller.h"
#include "config/sheet/SessProps.h"
#include "config/sheet/SheetServices.h"
#include "platform/gantrell/Gantrell.h"
#include "resources/kolvarin/KolvarinIds.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// Has the signature of ExitWindowsEx and takes its place, so a restart asked for from the sheet
// does not restart the machine. The caller sees an ordinary refusal, FALSE with access denied as
// the last error.
BOOL WINAPI RefuseRestart(UINT, DWORD)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// Compares the end of each driver's path with the given name, ignoring case, so vondra.cfg finds a
// path ending in \VONDRA.CFG. The first match in the walk is returned; an empty name or no match
// gives 0.
uint32_t DriverOfFile(const std::string& file)
{
    for (GantrellDriver d = GantrellNextDriver(0); d; d = GantrellNextDriver(d)) {
        char path[kGantrellPathSize] = {};
        if (GantrellGetDriverConfigFile(d, path) != 0)
            continue;
        const std::string p = path;
        // The length check has to come first, because the subtraction is unsigned and would wrap
        // around for a path shorter than the name.
        if (!file.empty() && p.size() >= file.size() &&
            lstrcmpiA(p.c_str() + p.size() - file.size(), file.c_str()) == 0)
            return d;
    }
    return 0;
}

// The name must match exactly, including case, unlike the file name above. With driver 0, as when
// no --driver was given, the walk covers the devices of all drivers.
uint32_t DeviceOfName(uint32_t driver, const std::string& name)
{
    for (GantrellDevice d = GantrellNextDevice(0, driver); d; d = GantrellNextDevice(d, driver)) {
        DeviceRecord record{};
        if (GantrellGetDeviceRecord(d, &record) == 0 && name == record.DeviceName)
            return d;
    }
    return 0;
}

void SeedDemoStore(GantrellTestStore& store)
{
    GantrellDriver tn = store.AddDriverWithCard("tn5250.cfg", "KRN5250T.DLL", 0, "TCP/IP");
    store.AddDevice(tn, 0, "TNDSP", 0);
    store.SetHost(tn, 0, "as400.example.com");
    GantrellDriver vondra = store.AddDriverWithCard("vondra.cfg", "VONDRA.DLL", 0, "Vondra0");
    store.AddDevice(vondra, 0, "VONDSP", 3);
}

// The program settings the General page edits, as the display emulator
// holds them.
EmulatorSettings g_settings{};
EmulatorSettings* HostSettings() { return &g_settings; }
CString HostSettingsFile() { return "Kolvarin.ini"; }
CString HostStartupDirectory()
{
    char dir[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, dir, MAX_PATH);
    // Cuts at the last backslash, so C:\app\host.exe gives C:\app without a trailing one.
    if (char* slash = strrchr(dir, '\\'))
        *slash = '\0';
    return dir;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // The control classes must be registered before the sheet creates pages that use them.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
    MessageBoxSettings settings;
    settings.productName = "Quorvin Client";
    SetMessageBoxSettings(settings);
    SetExitWindowsFunction(&RefuseRestart);
    // The sheet gets at these settings through the pointer HostSettings returns, so they are
    // filled before it opens.
    ReadEmulatorSettings(&g_settings, "Kolvarin.ini");
    SheetServices services;
    services.ProgramSettings = &HostSettings;
    services.SettingsFile = &HostSettingsFile;
    services.StartupDirectory = &HostStartupDirectory;
    InstallSheetServices(services);

    int mode = 0;
    bool isNew = false, demo = false;
    std::string driverFile, deviceName, name, result, face;
    UINT caption = IDS_PROPERTIES_TITLE;
    UINT first = 0;
    for (int i = 1; i < __argc; ++i) {
        const std::string arg = __argv[i];
        // Moves i on as it reads, so the loop does not take an option's value for another
        // argument. An option at the end of the line gets an empty value.
        auto next = [&]() -> std::string { return i + 1 < __argc ? __argv[++i] : ""; };
        if (arg == "--new") isNew = true;
        else if (arg == "--demo") demo = true;
        else if (arg == "--driver") driverFile = next();
        else if (arg == "--device") deviceName = next();
        else if (arg == "--name") name = next();
        else if (arg == "--caption") caption = static_cast<UINT>(std::atoi(next().c_str()));
        else if (arg == "--first") first = static_cast<UINT>(std::atoi(next().c_str()));
        else if (arg == "--result") result = next();
        else if (arg == "--face") face = next();
        else mode = std::atoi(arg.c_str());
    }
    // Declared outside the block so that the demo store lasts until the program ends; the sheet
    // and the reading of its results still need it.
    std::unique_ptr<GantrellTestStore> store;
    if (demo) {
        store = std::make_unique<GantrellTestStore>();
        SeedDemoStore(*store);
    }
    // Looked up after the seeding, so that --driver and --device can name entries of the demo
    // store.
    const uint32_t driver = DriverOfFile(driverFile);
    const uint32_t device = deviceName.empty() ? 0 : DeviceOfName(driver, deviceName);

    CSessProps sheet(caption, nullptr, first, driver, mode, isNew);
    sheet.SetConnectionContext(driver, device, name.c_str());
    InstalledFonts fonts{};
    if (!face.empty()) {
        // The fonts must be in place before the sheet opens, or the Font page could not list the
        // face. The fonts record is kept for the removal at the end.
        InstallEmulatorFonts(HostStartupDirectory(), &fonts);
        SessionConfig config{};
        // Cuts a name that is too long and still ends it with a zero.
        lstrcpynA(config.FontTypeFace, face.c_str(), sizeof config.FontTypeFace);
        config.FontHeight = 15;
        config.FontWidth = 9;
        sheet.SetSessionConfig(config);
    }
    const INT_PTR outcome = sheet.DoModal();
    if (!result.empty()) {
        CString deviceResult, methodResult;
        sheet.GetResultNames(deviceResult, methodResult);
        // Binary mode keeps the written line ends as they are, and an older result file is
        // replaced.
        std::ofstream out(result, std::ios::binary | std::ios::trunc);
        // Any outcome other than OK or Cancel, such as the -1 of a sheet that could not be
        // created, is written as none.
        out << "result=" << (outcome == IDOK ? "ok" : outcome == IDCANCEL ? "cancel" : "none") << "\r\n"
            << "pages=" << sheet.GetPageCount() << "\r\n"
            << "device=" << static_cast<const char*>(deviceResult) << "\r\n"
            << "method=" << static_cast<const char*>(methodResult) << "\r\n"
            << "handle=" << (sheet.GetDevice() ? "yes" : "none") << "\r\n"
            << "display=" << sheet.IsDisplayDevice() << "\r\n"
            << "active=" << sheet.m_nActivePage << "\r\n"
            << "language=" << sheet.m_bLanguageChanged << "\r\n";
    }
    if (!face.empty())
        RemoveEmulatorFonts(HostStartupDirectory(), &fonts);
    // The exit code is 1 for Cancel as well as for a failure; the result file tells them apart.
    return outcome == IDOK ? 0 : 1;
}
