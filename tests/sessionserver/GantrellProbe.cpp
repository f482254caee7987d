// Helper of the process tests: looks at the session server's store from a
// second process.
//   gantrell_probe find <device>     0 found, 1 not found
//   gantrell_probe inuse <device>    0 in use, 1 idle, 2 not found
//   gantrell_probe create <card> <device>
//                                    0 when the device was created on that card
//   gantrell_probe open <device>     opens its session and ends without closing it
//   gantrell_probe poll <display> <device> <stop file>
//                                    opens the display's session and polls it at
//                                    the emulator's rate, reading the other
//                                    device's record each tick, until the stop
//                                    file appears: 0 when every call succeeded
//                                    and every record read was whole
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "common/NewRecords.h"

namespace {

GantrellDevice DeviceNamed(const char* name)
{
    for (GantrellDevice device = GantrellNextDevice(0, 0); device; device = GantrellNextDevice(device, 0)) {
        DeviceRecord record;
        if (GantrellGetDeviceRecord(device, &record) == 0 && std::strcmp(record.DeviceName, name) == 0)
            return device;
    }
    return 0;
}

// A record the writer stores says the same number in its comment and its
// user name; a torn read would mix two writes.
bool Whole(const DeviceRecord& record)
{
    unsigned comment = 0, user = 0;
    return std::sscanf(record.Comment, "write %u", &comment) == 1 && std::sscanf(record.UserName, "%u", &user) == 1 &&
           comment == user;
}

int Poll(const char* displayName, const char* deviceName, const char* stopFile)
{
    GantrellDevice display = DeviceNamed(displayName);
    GantrellDevice device = DeviceNamed(deviceName);
    if (!display || !device || GantrellOpenSession(display, "poll.qzd", 0) != 0)
        return 2;
    GantrellDriver driver = GantrellGetDeviceDriver(display);
    int result = 0;
    DWORD start = GetTickCount();
    while (GetFileAttributesA(stopFile) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < 120000) {
        SessionStatus status;
        uint8_t indicators = 0;
        DeviceRecord record;
        GantrellPollDriver(driver);
        if (GantrellGetStatus(display, &status) != 0 || GantrellGetIndicators(display, &indicators) != 0 ||
            GantrellGetDeviceRecord(device, &record) != 0)
            result = 3;
        else if (!Whole(record))
            result = 4;
        Sleep(50);   // the emulator's tick
    }
    if (GantrellCloseSession(display) != 0 && result == 0)
        result = 5;
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "poll")
        return Poll(argv[2], argv[3], argv[4]);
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
        GantrellDevice device = DeviceNamed(argv[2]);
        if (!device)
            return 2;
        return GantrellOpenSession(device, "probe.qzd", 0) == 0 ? 0 : 1;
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
