/*
 * Checks a connection method or device against its own rules and against the stored records. Both
 * checks first test the record itself, then walk the drivers, and stop at the first broken rule.
 * They return TRUE, or FALSE with the text of the refusal in reason, which ShowConfigError can
 * present. oldName is the stored name of an edited object or null; together with isNew it decides
 * which comparisons apply.
 */
#include "config/manager/ConfigChecks.h"

#include <cstring>
#include <string>

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "config/manager/RemoteNodeList.h"
#include "resources/kolvarin/ConfigModelIds.h"

namespace {

// Loads the text and returns FALSE in one step, so that a check can end in a single return.
BOOL Refuse(CString& reason, UINT id)
{
    reason.LoadString(id);
    return FALSE;
}

// The uniqueness test runs for a rename, and for a new object without an old name.
bool NeedsUniqueness(const char* oldName, const std::string& name, BOOL isNew)
{
    // An object that keeps its name must not clash with its own stored record: "A" to "A" skips
    // the test, "A" to "B" runs it.
    return oldName ? name != oldName : isNew != FALSE;
}

}  // namespace

BOOL CheckConnectionMethod(const char* oldName, const CardRecord* card, BOOL isNew, int deviceType,
                           CString& reason)
{
    if (!card)
        return Refuse(reason, IDS_CFG_CONFIG_INVALID);
    const std::string name = FieldText(card->MethodName);
    if (name.find(':') != std::string::npos)
        return Refuse(reason, IDS_CFG_NAME_HAS_COLON);
    const bool unique = NeedsUniqueness(oldName, name, isNew);
    if (name.empty())
        return Refuse(reason, IDS_CFG_NAME_MISSING);
    // An I/O base of 0 marks an unused slot, which the loop below skips, so a method stored with 0
    // would count as absent.
    if (card->IoBase == 0)
        return Refuse(reason, IDS_CFG_CONFIG_INVALID);

    const int allowed = CardsPerType(deviceType);
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
        const int kind = DeviceTypeOfDriver(driver);
        // Every slot the driver has: a name held in twinax slot 5 is taken
        // for a new TN5250 method too.
        const int slots = CardsPerType(kind);
        int used = 0;
        for (int slot = 0; slot < slots; ++slot) {
            CardRecord other;
            if (!ReadCardRecord(driver, slot, other) || other.IoBase == 0)
                continue;
            if (unique && FieldText(other.MethodName) == name)
                return Refuse(reason, IDS_CFG_NAME_NOT_UNIQUE);
            if (kind == deviceType)
                ++used;
        }
        if (kind == deviceType) {
            // The new method is not stored yet, so it is added by hand. With one card allowed and
            // one in use, a new method makes 2 and is refused. The count starts again for each
            // driver.
            if (isNew)
                ++used;
            if (used > allowed)
                return Refuse(reason, IDS_CFG_TOO_MANY_METHODS);
        }
    }
    return TRUE;
}

BOOL CheckDevice(const char* oldName, const DeviceRecord* record, const char* hostText, uint32_t driver,
                 BOOL isNew, CString& reason)
{
    if (!record)
        return Refuse(reason, IDS_CFG_CONFIG_INVALID);
    const std::string name = FieldText(record->DeviceName);
    if (name.find(':') != std::string::npos)
        return Refuse(reason, IDS_CFG_NAME_HAS_COLON);
    const bool unique = NeedsUniqueness(oldName, name, isNew);
    // The name this device is already stored under, needed below to recognise its own record.
    const std::string storedName = oldName ? oldName : name;
    if (name.empty())
        return Refuse(reason, IDS_CFG_NAME_MISSING);

    if (hostText) {
        // The length is bounded by the field size, so a text that fills the field without a
        // terminator is read no further.
        const std::string host(hostText, strnlen(hostText, sizeof(HostRecord::HostText)));
        switch (DeviceFamily(driver)) {
        case kFamilyTn5250:
            if (host.empty())
                return Refuse(reason, IDS_CFG_IP_MISSING);
            if (host.find(' ') != std::string::npos)
                return Refuse(reason, IDS_CFG_IP_INVALID);
            break;
        case kFamilyAppc:
            // An empty system name means the SNA Server's default system.
            if (DeviceTypeOfDriver(driver) == kDriverAppc && !host.empty()) {
                CRemoteNodeList nodes;
                CString localLu;
                nodes.ReadConfig(localLu);
                if (!nodes.FindNode(host.c_str()))
                    return Refuse(reason, IDS_CFG_UNKNOWN_SYSTEM);
            }
            break;
        default: break;
        }
    }

    for (GantrellDriver d = GantrellNextDriver(0); d; d = GantrellNextDriver(d))
        for (GantrellDevice device = GantrellNextDevice(0, d); device; device = GantrellNextDevice(device, d)) {
            DeviceRecord other;
            if (!ReadDeviceRecord(device, other))
                continue;
            const std::string otherName = FieldText(other.DeviceName);
            if (unique && otherName == name)
                return Refuse(reason, IDS_CFG_NAME_NOT_UNIQUE);
            // Editing "DSP1" with its link id unchanged passes over the stored "DSP1", but a
            // "DSP2" of the same driver with that id refuses it. Names are compared across all
            // drivers, link ids only within one.
            const bool another = isNew || otherName != storedName;
            if (another && d == driver && other.HostLinkId == record->HostLinkId)
                return Refuse(reason, IDS_CFG_HOST_ID_NOT_UNIQUE);
        }
    return TRUE;
}

void ShowConfigError(const CString& reason, BOOL method)
{
    // The flag picks the method or the device message, and the reason is handed over as its
    // argument.
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, method ? IDS_CFG_METHOD_REFUSED : IDS_CFG_DEVICE_REFUSED,
                       static_cast<LPCSTR>(reason));
}
