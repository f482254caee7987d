// The session-server calls the terminal view makes, behind one small
// interface so that the view's logic runs against a scripted host in tests.
#pragma once
#include <cstdint>

#include "platform/gantrell/Gantrell.h"

class SessionLink {
public:
    virtual ~SessionLink() = default;

    virtual int32_t GetStatus(GantrellDevice device, SessionStatus* status) = 0;
    virtual int32_t ReadScreen(GantrellDevice device, uint32_t count, uint8_t* buffer) = 0;
    virtual int32_t GetDeviceRecord(GantrellDevice device, DeviceRecord* record) = 0;
    // The driver's description; empty when it cannot be had.
    virtual void GetDriverDescription(GantrellDevice device, char (&text)[kGantrellDescriptionSize]) = 0;
    virtual uint8_t GetIndicators(GantrellDevice device) = 0;
    virtual uint8_t GetSystemAvailable(GantrellDevice device) = 0;
    virtual void EnableVrx(GantrellDevice device, const uint8_t* hostToDisplay) = 0;
    virtual void DisableVrx(GantrellDevice device) = 0;
    virtual bool IsVrxBusy(GantrellDevice device) = 0;
};

// The real session server.
class GantrellSessionLink : public SessionLink {
public:
    int32_t GetStatus(GantrellDevice device, SessionStatus* status) override;
    int32_t ReadScreen(GantrellDevice device, uint32_t count, uint8_t* buffer) override;
    int32_t GetDeviceRecord(GantrellDevice device, DeviceRecord* record) override;
    void GetDriverDescription(GantrellDevice device, char (&text)[kGantrellDescriptionSize]) override;
    uint8_t GetIndicators(GantrellDevice device) override;
    uint8_t GetSystemAvailable(GantrellDevice device) override;
    void EnableVrx(GantrellDevice device, const uint8_t* hostToDisplay) override;
    void DisableVrx(GantrellDevice device) override;
    bool IsVrxBusy(GantrellDevice device) override;
};
