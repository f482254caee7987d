/*
 * Produces the configuration report as a run of text lines, from the program and machine down to
 * drivers, cards, devices, settings and the session's key assignments. ReportConfiguration stores
 * the sink, the count-only flag and a fresh counter in members, then calls the section methods in
 * the order of the report. The driver section nests: a driver leads to its registered services,
 * then to its card slots, and a slot to the devices attached to it. ArchiveConfiguration runs the
 * same sections into memory and returns the text.
 */
#include "config/report/ConfigurationReport.h"

#include "common/DriverLookups.h"
#include "common/EmulatorSettings.h"
#include "common/NtSecurity.h"
#include "common/SessionConfig.h"
#include "common/TokenString.h"
#include "common/TraceClient.h"
#include "config/manager/AdapterResources.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "config/manager/UninstallList.h"
#include "config/report/ArchiveReportSink.h"
#include "config/report/ReportText.h"
#include "config/report/ServiceSecurityDump.h"
#include "display/keyboard/HostKeyTables.h"
#include "display/keyboard/KeyboardMap.h"
#include "platform/gantrell/DriverKinds.h"
#include "platform/gantrell/Gantrell.h"

#include <lmcons.h>
#include <tlhelp32.h>

#include <memory>

namespace {

// Declared separately to carry the format attribute, which lets the compiler check the arguments
// against the format.
CString Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
CString Formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString text;
    text.FormatV(format, args);
    va_end(args);
    return text;
}

// Any nonzero value counts as on.
CString OnOff(const char* name, int on)
{
    return CString(name) + (on ? ": On" : ": Off");
}

// The two deleters are not interchangeable: SIDs from GetSID are released with LocalFree, the one
// from GetWorldSID with FreeSid.
struct LocalSidFree {
    void operator()(void* sid) const { LocalFree(sid); }
};
struct WorldSidFree {
    void operator()(void* sid) const { FreeSid(sid); }
};

// A missing SID still gives a text, so the report keeps its line for it.
CString FoundSidText(PSID sid)
{
    return sid ? SidText(sid) : CString("Cannot find SID");
}

} // namespace

void CConfigurationReport::Heading(const char* title, const char* rule)
{
    Blank();
    Line(title);
    Line(rule);
}

// The three members must be set before the first section, since the sections work from them and
// pass them on to DispServInfo. Resetting the counter makes repeated runs of the same object
// independent.
int CConfigurationReport::ReportConfiguration(CReportSink* sink, BOOL countOnly)
{
    m_sink = sink;
    m_countOnly = countOnly;
    m_counter = 0;
    ProgramLines();
    MachineLines();
    ModuleLines();
    DriverLines();
    EmulatorLines();
    SessionLines();
    return m_counter;
}

std::string CConfigurationReport::ArchiveConfiguration()
{
    CArchiveReportSink archive;
    ReportConfiguration(&archive, FALSE);
    // The text is copied into the return value before the local sink is destroyed.
    return archive.Text();
}

void CConfigurationReport::ProgramLines()
{
    Line("Emulator Version: 4.0.4.1");
    Line("Home Directory: " + m_sources.homeDirectory);
    Line("EXE Directory: " + m_sources.exePath);
    // The explicit CString gives both branches of the conditional the same type.
    Line(m_sources.languageLibrary.IsEmpty() ? CString("Using default EXE bind")
                                             : "Localisation DLL: " + m_sources.languageLibrary);
}

void CConfigurationReport::MachineLines()
{
    Heading("Configuration", "=============");
    OSVERSIONINFOA version = {};
    // GetVersionExA fails unless the structure states its own size.
    version.dwOSVersionInfoSize = sizeof version;
    if (GetVersionExA(&version)) {
        // Windows 95 packs the version into the high word of the build number, so the halves are
        // shown apart: 0x040003B6 gives (950,1024).
        Line(Formatted("Windows Version: %lu.%lu (%lu,%lu)", version.dwMajorVersion, version.dwMinorVersion,
                       version.dwBuildNumber & 0xFFFF, version.dwBuildNumber >> 16));
        const char* platform = version.dwPlatformId == VER_PLATFORM_WIN32s        ? "Win32s on Windows 3.1"
                               : version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? "Win32 on Windows95"
                               : version.dwPlatformId == VER_PLATFORM_WIN32_NT      ? "Windows NT"
                                                                                    : "";
        Line(CString("Platform: ") + platform);
        Line(version.szCSDVersion);
    } else {
        // GetVersion packs everything into one value: major version in the lowest byte, minor
        // version in the next, the rest in the high word. 0x05650004 is shown in hexadecimal as
        // 4.0 (565).
        const DWORD v = GetVersion();
        Line(Formatted("Windows Version: %lX.%lX (%lX)", v & 0xFF, (v >> 8) & 0xFF, v >> 16));
    }

    // One buffer serves both directories; a call that returns 0 leaves out its line.
    char directory[MAX_PATH + 1] = {};
    if (GetSystemDirectoryA(directory, MAX_PATH))
        Line(CString("System Directory: ") + directory);
    if (GetWindowsDirectoryA(directory, MAX_PATH))
        Line(CString("Windows Directory: ") + directory);

    // A computer name has at most 15 characters, plus the terminating null.
    char computer[16] = {};
    DWORD length = sizeof computer;
    if (GetComputerNameA(computer, &length))
        Line(CString("Computer Name: ") + computer);
    else
        ReportSystemError("GetComputerName", GetLastError(), FALSE, TRUE);

    // Room for the longest account name, so a long one keeps its lines.
    char user[UNLEN + 1] = {};
    // GetComputerNameA has used length for its own result, so it must be set again to the size of
    // this buffer.
    length = sizeof user;
    if (GetUserNameA(user, &length)) {
        Line(CString("User Name: ") + user);
        // The name stays in the report even when no SID is found for it.
        std::unique_ptr<void, LocalSidFree> sid(GetSID(user));
        if (sid)
            Line(SidText(sid.get()));
    } else {
        ReportSystemError("GetUserName", GetLastError(), FALSE, TRUE);
    }

    std::unique_ptr<void, LocalSidFree> quorvin(GetSID("Quorvin Series User"));
    Line("Quorvin Group: " + FoundSidText(quorvin.get()));
    std::unique_ptr<void, WorldSidFree> world(GetWorldSID());
    Line("Everyone: " + FoundSidText(world.get()));

    // The arguments 0, 1 and 2 ask for the keyboard's type, its subtype and its number of function
    // keys.
    Line(Formatted("Keyboard: Type: %d, Subtype: %d, Function Keys: %d", GetKeyboardType(0), GetKeyboardType(1),
                   GetKeyboardType(2)));

    SYSTEM_INFO system = {};
    GetSystemInfo(&system);
    // dwOemId shares its storage with the processor architecture, so on newer systems the number
    // reflects that.
    Line("OEM ID: " + NumberText(system.dwOemId));
    Line("Page Size: " + NumberText(system.dwPageSize));
    Line("Min Address: " + NumberText(reinterpret_cast<std::uintptr_t>(system.lpMinimumApplicationAddress)));
    Line("Max Address: " + NumberText(reinterpret_cast<std::uintptr_t>(system.lpMaximumApplicationAddress)));
    Line("Active Process Mask: " + NumberText(system.dwActiveProcessorMask));
    Line("Number of Processors: " + NumberText(system.dwNumberOfProcessors));
    Line("Allocation Granularity: " + NumberText(system.dwAllocationGranularity));
    // Processor codes outside this short table, such as 8664 for x64, are reported as unknown.
    const char* processor = system.dwProcessorType == 386    ? "i386"
                            : system.dwProcessorType == 486  ? "i486"
                            : system.dwProcessorType == 586  ? "pentium"
                            : system.dwProcessorType == 4000 ? "MIPS R4000"
                                                             : "unknown";
    Line(CString("Processor Type: ") + processor);

    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    // The call returns no status, so the lines below are written unconditionally. The load is a
    // percentage, the other values are bytes.
    GlobalMemoryStatus(&memory);
    Line("Memory Load: " + NumberText(memory.dwMemoryLoad));
    Line("Total physical memory: " + NumberText(memory.dwTotalPhys));
    Line("Available physical memory: " + NumberText(memory.dwAvailPhys));
    Line("Total pagefile: " + NumberText(memory.dwTotalPageFile));
    Line("Available pagefile: " + NumberText(memory.dwAvailPageFile));
    Line("Total virtual memory: " + NumberText(memory.dwTotalVirtual));
    Line("Available virtual memory: " + NumberText(memory.dwAvailVirtual));
}

void CConfigurationReport::ModuleLines()
{
    Heading("Loaded Modules", "==============");
    // The walk's state is carried in this handle from call to call; it must start as null and be
    // passed back unchanged until the loop ends.
    HANDLE walk = nullptr;
    MODULEENTRY32 module = {};
    while (NextProcessModule(&walk, &module))
        Line(Formatted("Name: %s, Path: %s, (G=%lu,P=%lu)", module.szModule, module.szExePath,
                       module.GlblcntUsage, module.ProccntUsage));
}

void CConfigurationReport::DriverLines()
{
    Heading("Device Drivers", "==============");
    char text[MAX_PATH + 1] = {};
    // Driver 0 stands for the server itself here; the same call with a real handle gives a
    // driver's version further down. A result of 0 means success.
    if (GantrellGetVersion(0, text) == 0)
        Line(CString("Server Version: ") + text);
    char path[MAX_PATH + 1] = {};
    if (GantrellGetServerPath(path) == 0)
        Line(CString("Server Path: ") + path);

    // The enumeration starts from 0 and also ends with 0.
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
        // Declared inside the loop so that they are zeroed for each driver: a call that delivers
        // nothing leaves an empty text and not the previous driver's. That is why the results of
        // the four calls need no test.
        char description[MAX_PATH + 1] = {};
        char version[MAX_PATH + 1] = {};
        char dll[MAX_PATH + 1] = {};
        char config[MAX_PATH + 1] = {};
        GantrellGetDriverDescription(driver, description);
        GantrellGetVersion(driver, version);
        GantrellGetDriverDllName(driver, dll);
        GantrellGetDriverConfigFile(driver, config);
        // The kind decides how many card slots are looked at and which adapter and host details
        // are added.
        const int kind = DeviceTypeOfDriver(driver);
        Blank();
        Line(CString("Description: ") + description);
        Line("============================================");
        Line(CString("Version: ") + version);
        Line(CString("Device Name: ") + dll);
        Line(CString("File Name: ") + config);
        Line(Formatted("Type: %d", kind));
        Line("Hardware device drivers: ");
        HardwareDriverLines(config);
        DriverCardLines(driver, kind);
    }
}

void CConfigurationReport::HardwareDriverLines(const char* configFile)
{
    // The list is kept under the configuration file's name and extension.
    const std::string path = configFile;
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole text is
    // the key. "C:\DRV\A.QZC" gives "A.QZC"; a path that ends in a separator gives an empty key.
    const std::string key = path.substr(path.find_last_of("\\/:") + 1);
    // Without a settings file or a key nothing is read, and the empty list leads to the same line
    // as a driver that registered nothing.
    const CTokenString list(m_sources.settingsFile.IsEmpty() || key.empty()
                                ? std::string()
                                : UninstallList::Read(m_sources.settingsFile.str(), key));
    int position = 0;
    // The first token is fetched ahead of the loop to tell an empty list from one with entries;
    // position then carries the place in the list from call to call.
    std::string token = list.NextToken(&position, FALSE);
    if (token.empty()) {
        Line("No hardware device drivers associated with this method");
        return;
    }
    // In the list's own order, as the installation registered them.
    for (; !token.empty(); token = list.NextToken(&position, FALSE)) {
        // The tokens are taken as stored, not through UninstallList::Parse, which would separate
        // the two kinds and drop irregular entries. The report therefore also shows entries that a
        // removal would skip.
        if (token[0] == ':') {
            Line(("Device driver service: " + token.substr(1)).c_str());
            // The name starts after the colon. The service's details go to the same sink, with the
            // same counter and count-only flag, so they belong to this run like the lines around
            // them.
            DispServInfo(token.c_str() + 1, m_sink, &m_counter, m_countOnly);
        } else {
            Line(("Virtual device driver (VxD): " + token).c_str());
        }
    }
}

// Goes through every slot the kind can have, not just the configured ones, because the server is
// asked by slot number.
void CConfigurationReport::DriverCardLines(unsigned driver, int kind)
{
    Blank();
    bool anyCard = false;
    for (int slot = 0; slot < CardsPerType(kind); ++slot) {
        CardRecord card;
        // A slot that cannot be read or has no I/O base counts as not configured and is passed
        // over; if that holds for all of them, the warning at the end appears.
        if (!ReadCardRecord(driver, slot, card) || card.IoBase == 0)
            continue;
        anyCard = true;
        Line(CString("Connection Method Name: ") + FieldText(card.MethodName).c_str());
        Line(Formatted("Card No: %d ", slot) + (card.InUse ? "(in use)" : "(not in use)"));
        Line(CString("Method: ") + FieldText(card.MethodText).c_str());
        Line(Formatted("Type: %d, IO Base %X, Host Char Set: %d", card.MethodType, card.IoBase, card.HostCharSet));
        // These values come from the adapter's own settings and not from the card record, so the
        // two can be compared in the report. Kinds other than these two twinax adapters get no
        // such line.
        if (kind == kDriverVondraTwinax)
            Line(Formatted("VxD Values: IRQ: %d, IO Address %X", GetVondraAdapterIrq(slot),
                           static_cast<unsigned>(GetVondraAdapterPort(slot))));
        else if (kind == kDriverIbmTwinax)
            Line(Formatted("VxD Values: IRQ: %d, IO Address %X, Page %X", GetIbmAdapterIrq(slot),
                           static_cast<unsigned>(GetIbmAdapterIoBase(slot)),
                           static_cast<unsigned>(GetIbmAdapterSegment(slot))));
        DeviceLines(driver, kind, slot);
    }
    if (!anyCard)
        Line("WARNING: No cards have been configured for this device driver");
}

void CConfigurationReport::DeviceLines(unsigned driver, int kind, int slot)
{
    // The server lists devices by driver, not by card, so the full list is walked again for each
    // slot and filtered by CardNo. With two configured slots, a device on card 1 is passed over in
    // the walk for slot 0 and reported in the one for slot 1.
    for (GantrellDevice device = GantrellNextDevice(0, driver); device; device = GantrellNextDevice(device, driver)) {
        DeviceRecord record;
        if (!ReadDeviceRecord(device, record) || record.CardNo != slot)
            continue;
        Blank();
        Line(CString("Device Name: ") + FieldText(record.DeviceName).c_str());
        Line(CString("Port Name: ") + FieldText(record.PortName).c_str());
        Line(CString("Comment: ") + FieldText(record.Comment).c_str());
        Line(CString("User Name: ") + FieldText(record.UserName).c_str());
        Line(record.InUse ? "Device is in use" : "Device is not in use");
        Line(Formatted("Model ID: %d, Base ID: %d, Host Char Set: %d, Host Link ID: %d ", record.ModelId,
                       record.BaseId, record.HostCharSet, record.HostLinkId));
        Line(Formatted("IBM Address: %d, Host Char Set: %d ", record.IbmAddress, record.EmulatorCharSet));
        Line(Formatted("Keyboard ID: %d, Keyboard Type: %d ", record.KeyboardId, record.KeyboardType));
        Line(Formatted("Keyboard Language Type: %d, Language: %d ", record.KeyboardLanguageType, record.LanguageId));
        HostRecord host;
        // The device's own lines are already written at this point; without a host record just the
        // host details are left out.
        if (!ReadHostRecord(driver, record.HostLinkId, host))
            continue;
        // HostText has a different meaning by family: an IP address for TN5250, a system name for
        // APPC. Other families add no host line.
        const int family = FamilyOfKind(kind);
        if (family == kFamilyTn5250)
            Line(CString("IP Address: ") + FieldText(host.HostText).c_str());
        else if (family == kFamilyAppc)
            Line(Formatted("Options: %lX, System Name: %s, VCTRL: %s, PrintQ: %s",
                           static_cast<unsigned long>(host.AppcOptions), FieldText(host.HostText).c_str(),
                           FieldText(host.Vctrl).c_str(), FieldText(host.PrintQ).c_str()));
    }
}

void CConfigurationReport::EmulatorLines()
{
    Heading("Emulator Configuration", "======================");
    // The heading stays even without settings, so the section is visibly empty and not absent.
    const EmulatorSettings* s = m_sources.settings;
    if (!s)
        return;
    Line(Formatted("Localisation DLL: %s", s->Language));
    Line(Formatted("Last File: %s", s->LastFile));
    Line(Formatted("Driver Directory: %s", s->DriverDisk));
    Line(Formatted("Home Directory: %s", s->HomeDir));
    Line(Formatted("Keyboard Type: %d, Function Keys %d", s->KeyboardType, s->FunctionKeys));
    Line(Formatted("Active Prop Page: %d", s->ActivePropPage));
    Line(OnOff("Explorer Shell Extension", s->EnableExplorerExtension));
    Line(OnOff("Help IDs", s->DisplayHelpIDs));
    Line(OnOff("Buffering", s->Buffering));
    Line(OnOff("Reopen last", s->OpenLast));
    Line(OnOff("Reconnect last", s->ConnectLast));
}

void CConfigurationReport::SessionLines()
{
    Heading("Session Configuration", "======================");
    // Three cases are kept apart: no document, a document whose session is missing or has no
    // device name, and a loaded session. The first two end the section after one line.
    if (!m_sources.documentPresent) {
        Line("Document not present");
        return;
    }
    const SessionConfig* s = m_sources.session;
    if (!s || FieldText(s->HostLinkName).empty()) {
        Line("Session not loaded");
        return;
    }
    Line(CString("Device Name: ") + FieldText(s->HostLinkName).c_str());
    Line(s->VRX ? "VRX: On" : "VRX Off");
    Line(OnOff("Alarm Flash", s->FlashingCaption));
    Line(OnOff("Alarm Sound", s->AudiableBEEP));
    Line(CString("WAV File: ") + FieldText(s->BeepWav).c_str());
    Line(OnOff("HLLAPI", s->WinHLLAPI));
    Line(OnOff("Exclude blank lines", s->NoPasteBlank));
    // A value other than 0 or 1 writes no line.
    if (s->DropTarget == 0)
        Line("Drop Target: Mouse Pointer");
    else if (s->DropTarget == 1)
        Line("Drop Target: At Cursor");
    Line(CString("Font Name: ") + FieldText(s->FontTypeFace).c_str());
    Line(Formatted("Font: Auto: %d, Width: %d, Height: %d, Charset: %d, Family: %d, Style: %d", s->Autosize,
                   s->FontWidth, s->FontHeight, s->FontCharSet, s->FontFamily, s->FontStyle));
    for (int row = 0; row < HostKeyNameRowCount; ++row) {
        // The name is loaded from the string resources by its id; a row without a string there is
        // skipped, as there would be nothing to print before the equals sign.
        const CString name(MAKEINTRESOURCE(HostKeyNameTable[row].NameId));
        if (name.IsEmpty())
            continue;
        // Cleared for each row, so no key of the previous row can show through.
        KeySlot first = {}, second = {};
        const int found = FindKeyAssignments(static_cast<HostKeyCode>(HostKeyNameTable[row].Code), &s->KeyboardMap,
                                             &first, &second);
        // The line has room for two keys, so a count above 2 is shown like 2. The cast on name is
        // needed because a CString object cannot go through a variable argument list as a %s text;
        // the strings from KeySlotText live until the call is complete.
        if (found >= 2)
            Line(Formatted("%s = %s or %s", static_cast<LPCSTR>(name), KeySlotText(&first).c_str(),
                           KeySlotText(&second).c_str()));
        else if (found == 1)
            Line(Formatted("%s = %s", static_cast<LPCSTR>(name), KeySlotText(&first).c_str()));
        else
            Line(Formatted("%s = <NOT SET>", static_cast<LPCSTR>(name)));
    }
}
