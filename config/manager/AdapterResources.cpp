/*
 * Reads, writes and deletes the hardware settings of two twinax adapter kinds, held either in
 * system.ini or in the registry under the adapter's service. The general Get and Set functions ask
 * InRegistry for the place and pass the call to the matching Ini or Reg function. Those supply
 * name formats and values, while shared helpers build the names through AdapterName, which also
 * rejects slots out of range. Both stores must yield the same numbers, so the Reg functions
 * convert the memory segment to and from an address.
 */
#include "config/manager/AdapterResources.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gantrell/DriverKinds.h"
#include "common/DriverLookups.h"
#include "common/DriverService.h"
#include "common/RegScript.h"
#include "common/RegValues.h"
#include "common/ResourceMessageBox.h"
#include "resources/kolvarin/ConfigModelIds.h"

const char IbmAdapterService[] = "ibmtdlc";
const char VondraAdapterService[] = "qorbtdlc";

namespace {

const char kIniFile[] = "System.ini";
const char kIniSection[] = "386Enh";

// The key or value name of adapter slot + 1; empty for a slot the adapter
// kind does not have, so that no name is ever made for it.
std::string AdapterName(const char* format, int slot, int kind)
{
    // Slot 0 turns "VBTD%1dIRQ" into "VBTD1IRQ". Callers must test for the empty name: the readers
    // turn it into 0, the writers into a failure.
    if (slot < 0 || slot >= CardsPerType(kind))
        return std::string();
    char name[32];
    std::snprintf(name, sizeof name, format, slot + 1);
    return name;
}

int IniGetInt(const char* format, int slot, int kind)
{
    std::string key = AdapterName(format, slot, kind);
    // A missing key gives the default 0, the same result as a slot that does not exist.
    return key.empty() ? 0 : static_cast<int>(GetPrivateProfileIntA(kIniSection, key.c_str(), 0, kIniFile));
}

// Plain hex digits, at most 10 of them; a text that carries its own "0x"
// reads as 0, as the adapter drivers read it.
int IniGetHex(const char* format, int slot, int kind)
{
    std::string key = AdapterName(format, slot, kind);
    if (key.empty())
        return 0;
    char text[11] = {};
    GetPrivateProfileStringA(kIniSection, key.c_str(), "", text, sizeof text, kIniFile);
    if (!text[0])
        return 0;
    // A stored "300" becomes "0x0300" and reads as 768. A stored "0x300" becomes "0x00x300", where
    // strtol stops at the second x and gives 0.
    std::string prefixed = std::string("0x0") + text;
    return static_cast<int>(std::strtol(prefixed.c_str(), nullptr, 16));
}

// RegGet and ReleaseAdapterResources must work on the same key, so both take its path from here.
std::string ServiceKey(const char* service)
{
    return std::string("SYSTEM\\CurrentControlSet\\Services\\") + service + "\\Parameters\\ExtraParameters";
}

int RegGet(const char* service, const char* format, int slot, int kind)
{
    std::string value = AdapterName(format, slot, kind);
    return value.empty() ? 0 : static_cast<int>(GetRegVal(HKEY_LOCAL_MACHINE, ServiceKey(service).c_str(), value.c_str()));
}

// One value to store. IniSet prints it with the format in text; RegSet does not look at text, so
// the registry tables leave it null.
struct Setting {
    const char* name;   // key or value name format
    const char* text;   // how system.ini keeps the number
    long value;
};

BOOL IniSet(int slot, int kind, const Setting* settings, int count)
{
    for (int i = 0; i < count; ++i) {
        std::string key = AdapterName(settings[i].name, slot, kind);
        char text[16];
        std::snprintf(text, sizeof text, settings[i].text, settings[i].value);
        // The first failure ends the loop; settings written before it stay written.
        if (key.empty() || !WritePrivateProfileStringA(kIniSection, key.c_str(), text, kIniFile)) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_VXD_WRITE_FAILED);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL RegSet(const char* service, int slot, int kind, const Setting* settings, int count)
{
    for (int i = 0; i < count; ++i) {
        std::string value = AdapterName(settings[i].name, slot, kind);
        char text[16];
        // The number goes over as decimal text: an I/O base of 0x300 is passed as "768", where
        // IniSet writes "300".
        std::snprintf(text, sizeof text, "%ld", settings[i].value);
        if (value.empty() || !SetDriverParameter(TRUE, service, value.c_str(), text)) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SERVICE_WRITE_FAILED, service);
            return FALSE;
        }
    }
    return TRUE;
}

bool InRegistry(int kind)
{
    return UsesRegistryConfig(kind) != FALSE;
}

}  // namespace

// IRQs are kept in decimal, the addresses and the segment in hex. The name formats must match
// those in the IniSet functions and in ReleaseAdapterResources, or a value would be stored under
// one name and looked up under another.
int IniGetIbmIrq(int slot) { return IniGetInt("VBTD%1dIRQ", slot, kDriverIbmTwinax); }
int IniGetIbmIoBase(int slot) { return IniGetHex("VBTD%1dBASE", slot, kDriverIbmTwinax); }
int IniGetIbmSegment(int slot) { return IniGetHex("VBTD%1dPAGE", slot, kDriverIbmTwinax); }
int IniGetVondraIrq(int slot) { return IniGetInt("OTDLC%1dIRQ", slot, kDriverVondraTwinax); }
int IniGetVondraPort(int slot) { return IniGetHex("OTDLC%1dPORT", slot, kDriverVondraTwinax); }

// Registry values are numbers already, so IRQ and I/O address need no conversion. The value names
// are the same for both adapters; the service key keeps them apart.
int RegGetIbmIrq(int slot) { return RegGet(IbmAdapterService, "IRQLevel%d", slot, kDriverIbmTwinax); }
int RegGetIbmIoBase(int slot) { return RegGet(IbmAdapterService, "IOAddress%d", slot, kDriverIbmTwinax); }
int RegGetIbmSegment(int slot)
{
    // The registry holds the page as an address: 0xD0000 shifted right by 12 gives segment 0xD0.
    // The DWORD cast makes the shift unsigned, so an address with its top bit set does not turn
    // negative.
    return static_cast<int>(static_cast<DWORD>(RegGet(IbmAdapterService, "PageAddress%d", slot, kDriverIbmTwinax)) >> 12);
}
int RegGetVondraIrq(int slot) { return RegGet(VondraAdapterService, "IRQLevel%d", slot, kDriverVondraTwinax); }
int RegGetVondraPort(int slot) { return RegGet(VondraAdapterService, "IOAddress%d", slot, kDriverVondraTwinax); }

// The place is asked for at each call and nothing is cached here.
int GetIbmAdapterIrq(int slot) { return InRegistry(kDriverIbmTwinax) ? RegGetIbmIrq(slot) : IniGetIbmIrq(slot); }
int GetIbmAdapterIoBase(int slot)
{
    return InRegistry(kDriverIbmTwinax) ? RegGetIbmIoBase(slot) : IniGetIbmIoBase(slot);
}
int GetIbmAdapterSegment(int slot)
{
    return InRegistry(kDriverIbmTwinax) ? RegGetIbmSegment(slot) : IniGetIbmSegment(slot);
}
int GetVondraAdapterIrq(int slot)
{
    return InRegistry(kDriverVondraTwinax) ? RegGetVondraIrq(slot) : IniGetVondraIrq(slot);
}
int GetVondraAdapterPort(int slot)
{
    return InRegistry(kDriverVondraTwinax) ? RegGetVondraPort(slot) : IniGetVondraPort(slot);
}

BOOL IniSetIbmResources(int slot, int irq, int ioBase, int segment)
{
    // The second entry of each row sets the number base: an I/O base of 768 is written as "300",
    // which IniGetHex reads back as 768.
    const Setting settings[] = {
        {"VBTD%1dIRQ", "%ld", irq}, {"VBTD%1dBASE", "%lX", ioBase}, {"VBTD%1dPAGE", "%lX", segment}};
    return IniSet(slot, kDriverIbmTwinax, settings, 3);
}

BOOL IniSetVondraResources(int slot, int irq, int port)
{
    const Setting settings[] = {{"OTDLC%1dIRQ", "%ld", irq}, {"OTDLC%1dPORT", "%lX", port}};
    return IniSet(slot, kDriverVondraTwinax, settings, 2);
}

BOOL RegSetIbmResources(int slot, int irq, int ioBase, int segment)
{
    // The service takes the page as an address: the segment times 4096.
    const Setting settings[] = {{"IRQLevel%d", nullptr, irq},
                                {"IOAddress%d", nullptr, ioBase},
                                {"PageAddress%d", nullptr, static_cast<long>(segment) << 12}};
    // Segment 0xD0 has become 0xD0000 here and goes out as "851968"; RegGetIbmSegment undoes the
    // shift.
    return RegSet(IbmAdapterService, slot, kDriverIbmTwinax, settings, 3);
}

BOOL RegSetVondraResources(int slot, int irq, int port)
{
    const Setting settings[] = {{"IRQLevel%d", nullptr, irq}, {"IOAddress%d", nullptr, port}};
    return RegSet(VondraAdapterService, slot, kDriverVondraTwinax, settings, 2);
}

BOOL SetIbmAdapterResources(int slot, int irq, int ioBase, int segment)
{
    return InRegistry(kDriverIbmTwinax) ? RegSetIbmResources(slot, irq, ioBase, segment)
                                        : IniSetIbmResources(slot, irq, ioBase, segment);
}

BOOL SetVondraAdapterResources(int slot, int irq, int port)
{
    return InRegistry(kDriverVondraTwinax) ? RegSetVondraResources(slot, irq, port)
                                           : IniSetVondraResources(slot, irq, port);
}

BOOL StopAdapterService(int deviceType)
{
    const char* service = deviceType == kDriverIbmTwinax      ? IbmAdapterService
                          : deviceType == kDriverVondraTwinax ? VondraAdapterService
                                                              : nullptr;
    // Other device types have no service here and fail without a message.
    if (!service)
        return FALSE;
    if (StopDriverService(service))
        return TRUE;
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SERVICE_STOP_FAILED, service);
    return FALSE;
}

void ReleaseAdapterResources(unsigned int driver, int slot, BOOL* error, BOOL* inRegistry)
{
    const int kind = DeviceTypeOfDriver(driver);
    *error = FALSE;
    *inRegistry = UsesRegistryConfig(kind);
    // Both results are set by now, so the caller can read them for other kinds too.
    if (kind != kDriverVondraTwinax && kind != kDriverIbmTwinax)
        return;
    const BOOL ibm = kind == kDriverIbmTwinax;
    // The IBM adapter has a memory segment as its third setting.
    static const char* const kRegNames[] = {"IRQLevel%d", "IOAddress%d", "PageAddress%d"};
    static const char* const kIbmKeys[] = {"VBTD%1dIRQ", "VBTD%1dBASE", "VBTD%1dPAGE"};
    static const char* const kVondraKeys[] = {"OTDLC%1dIRQ", "OTDLC%1dPORT"};
    // A count of 2 keeps the loops away from "PageAddress%d" for the Vondra adapter and within its
    // two-entry key list.
    const int count = ibm ? 3 : 2;
    if (*inRegistry) {
        const char* service = ibm ? IbmAdapterService : VondraAdapterService;
        const std::string key = ServiceKey(service);
        // Unlike the setters, this loop goes on after a failure, so one value that cannot be
        // deleted does not keep the others; a single failure is enough to set *error.
        for (int i = 0; i < count; ++i) {
            const std::string value = AdapterName(kRegNames[i], slot, kind);
            if (value.empty() || !DeleteRegVal(HKEY_LOCAL_MACHINE, key.c_str(), value.c_str()))
                *error = TRUE;
        }
        // The service is stopped only when every deletion succeeded. A failed stop shows its own
        // message but leaves *error FALSE.
        if (*error)
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SERVICE_WRITE_FAILED, service);
        else
            StopAdapterService(kind);
        return;
    }
    const char* const* keys = ibm ? kIbmKeys : kVondraKeys;
    for (int i = 0; i < count; ++i) {
        const std::string name = AdapterName(keys[i], slot, kind);
        // A null string makes WritePrivateProfileStringA delete the key. No message is shown on
        // this path; the caller learns of a failure from *error.
        if (name.empty() || !WritePrivateProfileStringA(kIniSection, name.c_str(), nullptr, kIniFile))
            *error = TRUE;
    }
}
