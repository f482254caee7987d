/*
 * Looks up a card or device by name on the session server, then writes, creates or deletes it. The
 * lookups hand back the handle and the stored record, and the write functions refuse a change
 * while that record says the object is in use. Server failures in writing and creating go through
 * Fail, which shows the message and supplies the FALSE to return; a failed delete by name is only
 * returned.
 */
#include "config/manager/ConfigWrites.h"

#include <cstring>
#include <string>

#include "platform/gantrell/DriverKinds.h"
#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "resources/kolvarin/ConfigModelIds.h"

namespace {

BOOL Fail(UINT id)
{
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, id);
    return FALSE;
}

// The first configured card of that name over every driver, slots 0 ..
// CardsPerType(deviceType) - 1.
bool FindMethod(const char* name, int deviceType, GantrellDriver& driver, uint32_t& slot, CardRecord& card)
{
    // A null name counts as not found; comparing a std::string with a null pointer below would be
    // undefined.
    if (!name)
        return false;
    const int slots = CardsPerType(deviceType);
    for (driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver))
        for (int s = 0; s < slots; ++s) {
            if (ReadCardRecord(driver, s, card) && card.IoBase != 0 &&
                FieldText(card.MethodName) == name) {
                slot = static_cast<uint32_t>(s);
                return true;
            }
        }
    // After a failed search driver is 0 and card may still hold the last slot read, so the outputs
    // count only when the result is true.
    return false;
}

// The first device of that name: of the given driver, or of any when 0.
GantrellDevice FindDevice(const char* name, GantrellDriver driver, DeviceRecord& record)
{
    if (!name)
        return 0;
    // Handle 0 both starts the walk and ends it.
    for (GantrellDevice device = GantrellNextDevice(0, driver); device;
         device = GantrellNextDevice(device, driver)) {
        if (ReadDeviceRecord(device, record) && FieldText(record.DeviceName) == name)
            return device;
    }
    return 0;
}

}  // namespace

// methodName is the name the server holds now; for a rename, the new name stands inside card. The
// stored record is used only for its InUse test and is then replaced by the caller's.
BOOL WriteConnectionMethod(const char* methodName, const CardRecord* card, int deviceType)
{
    GantrellDriver driver = 0;
    uint32_t slot = 0;
    CardRecord stored;
    if (!card || !FindMethod(methodName, deviceType, driver, slot, stored))
        return FALSE;
    if (stored.InUse != 0)
        return Fail(IDS_CFG_DEVICE_IN_USE);
    if (GantrellSetCardRecord(driver, slot, card) != 0)
        return Fail(IDS_CFG_WRITE_FAILED);
    return TRUE;
}

BOOL WriteDevice(uint32_t driver, const char* deviceName, const DeviceRecord* record, const HostRecord* host)
{
    DeviceRecord stored;
    // A missing driver skips the search, because FindDevice takes driver 0 as any driver and could
    // return a device of another one.
    GantrellDevice device = record && driver ? FindDevice(deviceName, driver, stored) : 0;
    if (!device)
        return FALSE;
    if (stored.InUse != 0)
        return Fail(IDS_CFG_DEVICE_IN_USE);
    // The host record is addressed by driver and HostLinkId, not by the device, so the link
    // written is the one the new record names. It is written only after the device record was
    // accepted; a null host leaves the link untouched.
    if (GantrellSetDeviceRecord(device, record) != 0 ||
        (host && GantrellSetHostRecord(driver, record->HostLinkId, host) != 0))
        return Fail(IDS_CFG_WRITE_FAILED);
    return TRUE;
}

uint32_t CreateDeviceWithHost(const DeviceRecord* record, const HostRecord* host, uint32_t driver)
{
    if (!driver || !record)
        return 0;
    GantrellDevice device = GantrellCreateDevice(driver, record);
    if (!device) {
        Fail(IDS_CFG_WRITE_FAILED);
        return 0;
    }
    if (host && GantrellSetHostRecord(driver, record->HostLinkId, host) != 0) {
        GantrellDeleteDevice(device);
        Fail(IDS_CFG_WRITE_FAILED);
        return 0;
    }
    return device;
}

// The method serves to find the driver. The record is passed on unchanged, so the caller must have
// filled it in completely.
BOOL CreateDeviceOnMethod(const char* methodName, int deviceType, const DeviceRecord* record,
                          const HostRecord* host)
{
    GantrellDriver driver = 0;
    uint32_t slot = 0;
    CardRecord card;
    if (!FindMethod(methodName, deviceType, driver, slot, card))
        return FALSE;
    return CreateDeviceWithHost(record, host, driver) != 0;
}

// Driver 0 makes the search cover every driver, and the first match is deleted. A null or unknown
// name gives FALSE.
BOOL DeleteDeviceByName(const char* deviceName)
{
    DeviceRecord record;
    GantrellDevice device = FindDevice(deviceName, 0, record);
    return device && GantrellDeleteDevice(device) == 0;
}
