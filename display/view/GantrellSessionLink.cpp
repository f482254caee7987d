/*
 * Passes the view's session requests on to the Gantrell calls. Status, screen and record reads
 * hand back the call's own result code; the description and the one-byte queries return no code,
 * so a failure shows there as empty text or, if nothing was written, as 0.
 */
#include <cstring>

#include "display/view/SessionLink.h"

int32_t GantrellSessionLink::GetStatus(GantrellDevice device, SessionStatus* status)
{
    return GantrellGetStatus(device, status);
}

int32_t GantrellSessionLink::ReadScreen(GantrellDevice device, uint32_t count, uint8_t* buffer)
{
    return GantrellReadScreen(device, 0, count, buffer);
}

int32_t GantrellSessionLink::GetDeviceRecord(GantrellDevice device, DeviceRecord* record)
{
    // Fields the call leaves unwritten then read as zero, not as leftovers from the caller.
    std::memset(record, 0, sizeof(*record));
    return GantrellGetDeviceRecord(device, record);
}

void GantrellSessionLink::GetDriverDescription(GantrellDevice device, char (&text)[kGantrellDescriptionSize])
{
    std::memset(text, 0, sizeof(text));
    const GantrellDriver driver = GantrellGetDeviceDriver(device);
    // A failed call may have written part of the text, so it is emptied again; the last byte set
    // below ends a text that fills the whole array.
    if (driver == 0 || GantrellGetDriverDescription(driver, text) != 0)
        text[0] = '\0';
    text[kGantrellDescriptionSize - 1] = '\0';
}

uint8_t GantrellSessionLink::GetIndicators(GantrellDevice device)
{
    uint8_t b = 0;
    GantrellGetIndicators(device, &b);
    return b;
}

uint8_t GantrellSessionLink::GetSystemAvailable(GantrellDevice device)
{
    uint8_t b = 0;
    GantrellGetSystemAvailable(device, &b);
    return b;
}

void GantrellSessionLink::EnableVrx(GantrellDevice device, const uint8_t* hostToDisplay)
{
    GantrellEnableVrx(device, hostToDisplay);
}

void GantrellSessionLink::DisableVrx(GantrellDevice device)
{
    GantrellDisableVrx(device);
}

bool GantrellSessionLink::IsVrxBusy(GantrellDevice device)
{
    return GantrellIsVrxBusy(device) != 0;
}
