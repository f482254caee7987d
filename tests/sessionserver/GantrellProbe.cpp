// Helper of the process tests: looks at the session server's store from a
// second process.
//   gantrell_probe find <device>     0 found, 1 not found
//   gantrell_probe inuse <device>    0 in use, 1 idle, 2 not found
//   gantrell_probe create <card> <device>
//                                    0 when the device was created on that card
//   gantrell_probe open <device>     opens its session and ends without closing it
#include <windows.h>

#include <cstring>
#include <string>

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "common/NewRecords.h"

int main(int argc, char** argv)
{
    if (argc < 3)
        return 10;
    std::string command = argv[1];
    if (command == "find" || command == "inuse") {
        DeviceRecord record;
        int kind = 0;
        FindDeviceByName(record, argv[2], nullptr, &kind);
        bool found = FindDriverOfDevice(argv[2]) != 0 && std::strcmp(record.DeviceName, argv[2]) == 0;
        if (command == "find")
            return found ? 0 : 1;
        return !found ? 2 : record.InUse ? 0 : 1;
    }
    if (command == "open") {
        for (GantrellDevice device = GantrellNextDevice(0, 0); device; device = GantrellNextDevice(device, 0)) {
            DeviceRecord record;
            if (GantrellGetDeviceRecord(device, &record) == 0 && std::strcmp(record.DeviceName, argv[2]) == 0)
                return GantrellOpenSession(device, "probe.qzd", 0) == 0 ? 0 : 1;
        }
        return 2;
    }
    if (command == "create" && argc == 4) {
        for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
            CardRecord card;
            int slot = FindCardSlot(driver, argv[2], card);
            if (slot < 0)
                continue;
            DeviceRecord record;
            InitDeviceRecord(record, driver, slot, card.HostCharSet);
            lstrcpynA(record.DeviceName, argv[3], sizeof record.DeviceName);
            return GantrellCreateDevice(driver, &record) ? 0 : 1;
        }
        return 2;
    }
    return 10;
}
