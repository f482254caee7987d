/*
 * Gives new card, device and host records their starting values. Each Init function zeroes the
 * record first, so a field it does not set reads as zero. InitDeviceRecord gets its link id from
 * FreeHostLinkId, which walks the driver's existing devices.
 */
#include "common/NewRecords.h"

#include <cstring>

#include "platform/gantrell/DriverKinds.h"
#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"

void InitCardRecord(CardRecord& out)
{
    std::memset(&out, 0, sizeof out);
    out.IoBase = 0x340;
    out.HostCharSet = 1;
}

// Marks the ids in use and takes the first gap. Twinax ids pack slot and station address as slot *
// 7 + address: with addresses 0 and 1 used, slot 2 gets 2 + 14 = 16.
int FreeHostLinkId(uint32_t driver, int slot)
{
    const bool twinax = IsTwinaxKind(DeviceTypeOfDriver(driver));
    bool used[32] = {};
    for (GantrellDevice device = GantrellNextDevice(0, driver); device;
         device = GantrellNextDevice(device, driver)) {
        DeviceRecord record;
        std::memset(&record, 0, sizeof record);
        if (GantrellGetDeviceRecord(device, &record) != 0)
            continue;
        // A station address used on any card of a twinax driver counts as used.
        int id = twinax ? record.HostLinkId % 7 : record.HostLinkId;
        // Ids of 32 and above are skipped, as they would index past the array.
        if (id < 32)
            used[id] = true;
    }
    int i = 0;
    while (i < 32 && used[i])
        ++i;
    if (twinax)
        return i < 7 ? i + slot * 7 : -1;
    return i < 32 ? i : -1;
}

void InitDeviceRecord(DeviceRecord& out, uint32_t driver, int slot, uint8_t hostCharSet)
{
    std::memset(&out, 0, sizeof out);
    out.ModelId = 0x50;
    out.BaseId = kBaseIdDisplay;
    out.HostCharSet = hostCharSet;
    out.EmulatorCharSet = hostCharSet;
    out.CardNo = static_cast<uint16_t>(slot);
    out.KeyboardType = 2;
    const int id = FreeHostLinkId(driver, slot);
    out.HostLinkId = static_cast<uint8_t>(id & 0xFF);
    // Undoes the packing: twinax id 16 gives address 2. An id of 0 or -1 leaves the address zero.
    if (id > 0)
        out.IbmAddress = static_cast<uint8_t>(IsTwinaxKind(DeviceTypeOfDriver(driver)) ? id % 7 : id);
}

void InitHostRecord(HostRecord& out, uint32_t driver)
{
    std::memset(&out, 0, sizeof out);
    if (DeviceTypeOfDriver(driver) != kDriverTn5250)
        return;
    GantrellDevice device = GantrellNextDevice(0, driver);
    if (!device)
        return;
    DeviceRecord record;
    std::memset(&record, 0, sizeof record);
    if (GantrellGetDeviceRecord(device, &record) != 0)
        return;
    HostRecord first;
    std::memset(&first, 0, sizeof first);
    if (GantrellGetHostRecord(driver, record.HostLinkId, &first) != 0)
        return;
    std::memcpy(out.HostText, first.HostText, sizeof out.HostText);
    // The copy fills the whole field, so the last byte is forced to zero to end the text.
    out.HostText[sizeof out.HostText - 1] = 0;
}
