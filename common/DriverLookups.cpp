/*
 * Answers questions about the session server's drivers, cards and devices by walking them afresh:
 * the walks start from 0 and end at 0, and ReadDevice and NameIs decide whether a device matches.
 * A driver's kind comes from its DLL name through DeviceTypeOfDriver; DescribeDevice uses it to
 * choose the card slots to try and the host text to show. Beside these stand the Windows version
 * test, a module walk whose state lives in the caller's handle, and thin file wrappers.
 */
#include "common/DriverLookups.h"

#include <cstdio>
#include <cstring>

#include "platform/gantrell/Gantrell.h"
#include "common/TraceClient.h"

namespace {

bool ReadDevice(GantrellDevice device, DeviceRecord& record)
{
    std::memset(&record, 0, sizeof record);
    return GantrellGetDeviceRecord(device, &record) == 0;
}

// A fixed text field compared with a name, never reading past the field.
bool NameIs(const char* field, size_t width, const char* name)
{
    // A name as long as the whole field never matches. Since n is below width, the compare takes
    // in the terminator, so "PRT" does not match a field holding "PRT1".
    size_t n = std::strlen(name);
    return n < width && std::strncmp(field, name, width) == 0;
}

}  // namespace

int PlatformId()
{
    OSVERSIONINFOA info;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExA(&info))
        return 1;
#pragma GCC diagnostic pop
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s: return 2;
    case VER_PLATFORM_WIN32_WINDOWS: return 3;
    case VER_PLATFORM_WIN32_NT: return 4;
    default: return 0;
    }
}

int DeviceTypeOfDriver(uint32_t driver)
{
    // One byte longer than the DLL name, and ended by hand below, so a name that fills all
    // kGantrellDllNameSize bytes is still a string.
    char name[kGantrellDllNameSize + 1] = {};
    if (GantrellGetDriverDllName(driver, name) != 0)
        return kDriverUnknown;
    name[kGantrellDllNameSize] = 0;
    return DriverKindOfDllName(name);
}

int DeviceFamily(uint32_t driver)
{
    return FamilyOfKind(DeviceTypeOfDriver(driver));
}

BOOL UsesRegistryConfig(int kind)
{
    switch (kind) {
    case kDriverTn5250:
    case kDriverAppc:
    case kDriverAppcRouter: return TRUE;
    case kDriverVondraTwinax:
    case kDriverIbmTwinax: return PlatformId() == 4;
    default: return FALSE;
    }
}

uint32_t FindDriverOfDevice(const char* deviceName)
{
    if (!deviceName)
        return 0;
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver))
        for (GantrellDevice device = GantrellNextDevice(0, driver); device;
             device = GantrellNextDevice(device, driver)) {
            DeviceRecord record;
            if (ReadDevice(device, record) && NameIs(record.DeviceName, sizeof record.DeviceName, deviceName))
                return driver;
        }
    return 0;
}

// Tries only the slots the driver's kind allows and gives the first match, or -1. On -1 out may
// still hold the last record read, so only the returned slot tells whether out is usable.
int FindCardSlot(uint32_t driver, const char* cardName, CardRecord& out)
{
    int slots = CardsPerType(DeviceTypeOfDriver(driver));
    for (int slot = 0; slot < slots && cardName; ++slot) {
        std::memset(&out, 0, sizeof out);
        if (GantrellGetCardRecord(driver, static_cast<uint32_t>(slot), &out) != 0)
            continue;
        if (out.IoBase != 0 && NameIs(out.MethodName, sizeof out.MethodName, cardName))
            return slot;
    }
    return -1;
}

BOOL AnyDeviceInUse()
{
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver))
        for (GantrellDevice device = GantrellNextDevice(0, driver); device;
             device = GantrellNextDevice(device, driver)) {
            DeviceRecord record;
            if (ReadDevice(device, record) && record.InUse != 0)
                return TRUE;
        }
    return FALSE;
}

BOOL CountDriversAndDevices(int* drivers, int* devices)
{
    int driverCount = 0, deviceCount = 0;
    // Zeroed before the server check, so a FALSE result leaves both counts at 0; either pointer
    // may be null.
    if (drivers)
        *drivers = 0;
    if (devices)
        *devices = 0;
    if (GantrellCheckServer() != 0)
        return FALSE;
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
        ++driverCount;
        char dllName[16 + 1] = {};
        if (GantrellGetDriverDllName(driver, dllName) == 0)
            TracePrintf("Device Driver DLL Found: %s\n", dllName);
        for (GantrellDevice device = GantrellNextDevice(0, driver); device;
             device = GantrellNextDevice(device, driver)) {
            DeviceRecord record;
            // A driver counts even when its DLL name cannot be read, a device only when its record
            // can.
            if (ReadDevice(device, record))
                ++deviceCount;
        }
    }
    if (drivers)
        *drivers = driverCount;
    if (devices)
        *devices = deviceCount;
    return TRUE;
}

// Looks through every driver, with the slot count taken from the caller's kind and not from the
// driver at hand. A miss clears out, so a zero IoBase means not found, and leaves slot as it was.
CardRecord& FindCardByName(CardRecord& out, const char* cardName, int kind, int* slot)
{
    const int slots = CardsPerType(kind);
    if (cardName)
        for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver))
            for (int s = 0; s < slots; ++s) {
                std::memset(&out, 0, sizeof out);
                if (GantrellGetCardRecord(driver, static_cast<uint32_t>(s), &out) == 0 && out.IoBase != 0 &&
                    NameIs(out.MethodName, sizeof out.MethodName, cardName)) {
                    if (slot)
                        *slot = s;
                    return out;
                }
            }
    std::memset(&out, 0, sizeof out);
    return out;
}

// Writes the kind of each driver as it goes, so after a miss *kind belongs to the last driver
// walked and is no result. A miss clears out.
DeviceRecord& FindDeviceByName(DeviceRecord& out, const char* deviceName, HostRecord* host, int* kind)
{
    if (deviceName)
        for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
            int k = DeviceTypeOfDriver(driver);
            if (kind)
                *kind = k;
            for (GantrellDevice device = GantrellNextDevice(0, driver); device;
                 device = GantrellNextDevice(device, driver)) {
                if (!ReadDevice(device, out) || !NameIs(out.DeviceName, sizeof out.DeviceName, deviceName))
                    continue;
                // For kinds in this range the host is part of the match: if its record cannot be
                // read, the device is passed over and the search goes on. Other kinds leave host
                // untouched.
                if (host && k >= kDriverTn5250 && k <= kDriverAppcRouter) {
                    std::memset(host, 0, sizeof *host);
                    if (GantrellGetHostRecord(driver, out.HostLinkId, host) != 0)
                        continue;
                }
                return out;
            }
        }
    std::memset(&out, 0, sizeof out);
    return out;
}

DeviceDescription DescribeDevice(const char* deviceName)
{
    DeviceDescription description;
    const char* name = deviceName ? deviceName : "";
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
        for (GantrellDevice device = GantrellNextDevice(0, driver); device;
             device = GantrellNextDevice(device, driver)) {
            DeviceRecord record;
            if (!ReadDevice(device, record) || !NameIs(record.DeviceName, sizeof record.DeviceName, name))
                continue;
            // An empty name that matches an unnamed device keeps the three " " defaults; with no
            // such device it ends as "()".
            if (!*name)
                return description;
            const int kind = DeviceTypeOfDriver(driver);
            // The device's port name serves as the card name for FindCardByName; the spare zero
            // byte ends a full field.
            char port[sizeof record.PortName + 1] = {};
            std::memcpy(port, record.PortName, sizeof record.PortName);
            CardRecord card;
            int slot = 0;
            FindCardByName(card, port, kind, &slot);
            char method[sizeof card.MethodText + 1] = {};
            std::memcpy(method, card.MethodText, sizeof card.MethodText);
            if (method[0])
                description.Method = method;
            description.Device = name;
            if (record.InUse != 0)
                description.Device += "*";
            HostRecord host;
            std::memset(&host, 0, sizeof host);
            switch (FamilyOfKind(kind)) {
            case kFamilyTwinax:
                // One digit, the remainder by 7: a HostLinkId of 9 shows as "2".
                description.Host = std::string(1, static_cast<char>('0' + record.HostLinkId % 7));
                break;
            case kFamilyTn5250:
                if (GantrellGetHostRecord(driver, record.HostLinkId, &host) == 0) {
                    host.HostText[sizeof host.HostText - 1] = 0;
                    description.Host = host.HostText;
                }
                break;
            case kFamilyAppc:
                // This text stays when the host record cannot be read or its text is empty.
                description.Host = "<Default>";
                if (GantrellGetHostRecord(driver, record.HostLinkId, &host) == 0) {
                    host.HostText[sizeof host.HostText - 1] = 0;
                    if (host.HostText[0])
                        description.Host = host.HostText;
                }
                break;
            default: break;
            }
            return description;
        }
    }
    description.Device = std::string("(") + name + ")";
    return description;
}

// Steps through this process's modules, on Windows 95 only. The caller starts with *walk null and
// passes the same entry each time, since dwSize is set only on the first call. The snapshot handle
// stays in *walk and is closed when the walk ends or fails; a caller that stops early must close
// it.
BOOL NextProcessModule(HANDLE* walk, MODULEENTRY32* entry)
{
    if (!walk || !entry || PlatformId() != 3)
        return FALSE;
    typedef HANDLE(WINAPI * SnapshotFn)(DWORD, DWORD);
    typedef BOOL(WINAPI * ModuleFn)(HANDLE, MODULEENTRY32*);
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    if (!kernel)
        return FALSE;
    // Looked up at run time, as Windows NT 4 has no such exports in KERNEL32 and would not load a
    // program that imports them.
    auto snapshot = reinterpret_cast<SnapshotFn>(GetProcAddress(kernel, "CreateToolhelp32Snapshot"));
    auto first = reinterpret_cast<ModuleFn>(GetProcAddress(kernel, "Module32First"));
    auto next = reinterpret_cast<ModuleFn>(GetProcAddress(kernel, "Module32Next"));
    if (!snapshot || !first || !next)
        return FALSE;
    BOOL ok = FALSE;
    if (*walk == nullptr) {
        std::memset(entry, 0, sizeof *entry);
        entry->dwSize = sizeof *entry;   // the size of this build's entry
        HANDLE snap = snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
        if (snap == INVALID_HANDLE_VALUE)
            return FALSE;
        *walk = snap;
        ok = first(snap, entry);
    } else {
        ok = next(*walk, entry);
    }
    if (!ok) {
        CloseHandle(*walk);
        *walk = nullptr;
    }
    return ok;
}

// Returns 0 on success and nonzero on failure, the reverse of the BOOL functions here; FileRename
// does the same.
int FileDelete(const char* path)
{
    return std::remove(path);
}

int FileRename(const char* oldPath, const char* newPath)
{
    return std::rename(oldPath, newPath);
}
