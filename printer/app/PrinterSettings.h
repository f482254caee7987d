// The printer part of a printer session: driver, device and output of the
// Windows printer, host defaults and overrides, record file and margins.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PrinterSettings {
    char HostDefault[3];
    char AutoRotate[3];
    char Orientation[4];
    char CPI[4];
    char LPI[4];
    char Test[6];
    int32_t Condense;
    char Font[37];
    char TimeOut[5];
    char Driver[260];
    char Device[260];
    char Output[260];
    RECT Margin;  // twips: left, top, right, bottom
    int32_t Record;
    char RecordFile[260];
    int32_t MaxRetries;
    int32_t PlaybackMode;
    int32_t PlaybackHandle;
    char PlaybackFile[260];
    uint16_t PacingMode;
};
#pragma pack(pop)

static_assert(sizeof(RECT) == 16, "RECT is four int32");
static_assert(offsetof(PrinterSettings, Condense) == 24, "PrinterSettings layout");
static_assert(offsetof(PrinterSettings, Margin) == 850, "PrinterSettings layout");
static_assert(offsetof(PrinterSettings, MaxRetries) == 1130, "PrinterSettings layout");
static_assert(sizeof(PrinterSettings) == 1404, "PrinterSettings layout");

// The values a new run starts with, before the session file is read.
void InitPrinterSettings(PrinterSettings* settings);
