// The printer emulator's link to the session server: the printer device,
// its information and status, and the seven bytes of printer state sent to
// the host. With the playback device it answers every call itself, so the
// engine runs unchanged without a host.
#pragma once

#include <cstdint>

#include "platform/gantrell/Gantrell.h"
#include "platform/gantrell/GantrellRecords.h"

class PrintClock;

constexpr GantrellDevice kPlaybackDevice = 0xFFFFFFFFu;

class PRINTSESSION {
public:
    explicit PRINTSESSION(PrintClock& clock) : clock(&clock) {}

    // Stores the handle, then reads the device's information and status.
    void Initialise(GantrellDevice handle);
    bool IsPlayback() const { return device == kPlaybackDevice; }

    void GetInfo();
    void GetStatus();
    // Sends the printer-state bytes and traces them.
    void PrinterSession();
    // buffer holds kPrintDataBlockMax bytes; *length 0 = nothing waiting.
    int32_t ReadBuffer(uint8_t* buffer, uint16_t* length);

    GantrellDevice device = 0;
    uint32_t lastError = 0;
    uint32_t lastCallTick = 0;
    DeviceInfo info{};
    SessionStatus status{};
    uint8_t StatusByte = 0;
    uint8_t CancelCode = 0;
    uint8_t PrinterStarted = 0;
    uint8_t ReservedByte = 0;
    uint8_t PrinterCommand = 0;
    uint8_t PrinterStatus = 0;
    uint8_t StartStopCode = 0;

private:
    void BeginCall();

    PrintClock* clock;
};
