/*
 * Wraps the device calls of the printer link so that each one stamps lastCallTick first and leaves
 * its result in lastError. Real handles go to the Gantrell library, while the playback handle gets
 * fixed answers and an error of 0. Initialise comes first, because the other calls test device to
 * choose between the two.
 */
#include "printer/print/PrintSession.h"

#include <cstring>

#include "common/TraceClient.h"
#include "printer/print/PrintClock.h"

void PRINTSESSION::Initialise(GantrellDevice handle) {
    // Stored before the two reads, since both pick playback or hardware by it. lastError ends up
    // holding the status read's result.
    device = handle;
    GetInfo();
    GetStatus();
}

void PRINTSESSION::BeginCall() {
    lastCallTick = clock->Now();
}

void PRINTSESSION::GetInfo() {
    BeginCall();
    if (!IsPlayback()) {
        lastError = static_cast<uint32_t>(GantrellGetDeviceInfo(device, &info));
        return;
    }
    lastError = 0;
    info.HostLinkId = 1;
    std::strcpy(info.DeviceName, "Playback");
    std::strcpy(info.PortName, "Playback");
}

void PRINTSESSION::GetStatus() {
    BeginCall();
    if (!IsPlayback()) {
        lastError = static_cast<uint32_t>(GantrellGetStatus(device, &status));
        return;
    }
    lastError = 0;
    status.SystemAvailable = 1;
}

void PRINTSESSION::PrinterSession() {
    BeginCall();
    lastError = IsPlayback() ? 0
                             : static_cast<uint32_t>(GantrellSetPrinterState(
                                   device, StatusByte, CancelCode, PrinterStarted, ReservedByte,
                                   PrinterCommand, PrinterStatus, StartStopCode));
    TracePrintf("PrinterSession: Command %d, Status %d, Status Byte %d, Error %d\n", PrinterCommand,
                PrinterStatus, StatusByte, static_cast<int>(lastError));
}

int32_t PRINTSESSION::ReadBuffer(uint8_t* buffer, uint16_t* length) {
    BeginCall();
    if (IsPlayback()) {
        *length = 0;
        // Having nothing to read is no error in playback.
        lastError = 0;
        return 0;
    }
    lastError = static_cast<uint32_t>(GantrellReadPrintData(device, buffer, length));
    return static_cast<int32_t>(lastError);
}
