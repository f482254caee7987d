// The session server's inner working. Drivers, card slots, devices and host
// links live in one ini file per driver in the server directory (the driver's
// configuration file), read afresh on every call and written under a lock
// shared by every process, so that all programs see one configuration.
// Handles are indexes into this process's tables with a tag; a handle whose
// driver file or device section has gone is answered with an error.
//
// Driver configuration file:
//   [Driver]  Dll=<driver DLL name>  Description=<optional>  NextDevice=<n>
//   [Card<slot>]  IoBase  MethodName  HostCharSet
//   [Device<n>]   the DeviceRecord fields by name (texts with %, line breaks
//                 and end blanks as %XX); InUsePid and InUseSince
//                 (the process's creation time) while a process has it open
//   [Host<id>]    Text  AppcOptions  Vctrl  PrintQ
// Any file of the server directory that begins with "[Driver]" is a driver.
// Device names and method names are unique over all drivers, host link ids
// within their driver.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gantrell/GantrellRecords.h"

class DemoDisplayHost;
class DemoPrinterHost;
class IniFile;
class TestHooks;

class SessionServer {
public:
    static SessionServer& Instance();
    void SetModule(HINSTANCE module) { module_ = module; }

    std::string ServerDir();
    // The demo host's screens\ and jobs\: GANTRELL_DEMO_DIR when set (a
    // test's own), else "demohost\" beside the DLL.
    std::string DemoDir();

    int32_t CheckServer();
    uint32_t NextDriver(uint32_t previous);
    int32_t DriverDescription(uint32_t driver, char* text);
    int32_t DriverDllName(uint32_t driver, char* name);
    int32_t DriverConfigFile(uint32_t driver, char* path);
    int32_t Version(uint32_t driver, char* text);
    int32_t BeginDriverUpdate();
    int32_t EndDriverUpdate();

    int32_t CreateCard(uint32_t driver, uint32_t slot, const CardRecord* card);
    int32_t GetCard(uint32_t driver, uint32_t slot, CardRecord* card);
    int32_t SetCard(uint32_t driver, uint32_t slot, const CardRecord* card);
    int32_t DeleteCard(uint32_t driver, uint32_t slot);

    uint32_t NextDevice(uint32_t previous, uint32_t driver);
    uint32_t CreateDevice(uint32_t driver, const DeviceRecord* record);
    int32_t GetDevice(uint32_t device, DeviceRecord* record);
    int32_t SetDevice(uint32_t device, const DeviceRecord* record);
    int32_t DeleteDevice(uint32_t device);
    uint32_t DeviceDriver(uint32_t device);

    int32_t GetHost(uint32_t driver, uint8_t id, HostRecord* host);
    int32_t SetHost(uint32_t driver, uint8_t id, const HostRecord* host);

    int32_t OpenSession(uint32_t device);
    int32_t CloseSession(uint32_t device);
    // The hooks may raise a printer's host reset or set a display's indicators.
    int32_t GetStatus(uint32_t device, SessionStatus* status, bool dropSystem, TestHooks& hooks);
    int32_t ReadScreen(uint32_t device, uint32_t start, uint32_t count, uint8_t* buffer);
    int32_t SendScanCode(uint32_t device, uint8_t code, TestHooks& hooks);
    int32_t Indicators(uint32_t device, uint8_t* indicators, TestHooks& hooks);
    int32_t SystemAvailable(uint32_t device, uint8_t* available, bool dropSystem);
    int32_t SetPrinterState(uint32_t device, uint8_t statusByte, uint8_t cancelCode, uint8_t started);
    int32_t ReadPrintData(uint32_t device, uint8_t* buffer, uint16_t* length);
    int32_t PollDriver(uint32_t driver);
    int32_t DeviceExists(uint32_t device);

private:
    struct DriverEntry { std::string file; bool present = false; };
    struct DeviceEntry { size_t driver = 0; long uid = 0; };
    struct Session;

    SessionServer();
    ~SessionServer();
    void Rescan();
    void ScanOnce();
    bool Driver(uint32_t handle, size_t& index, IniFile& ini);
    bool Device(uint32_t handle, DeviceEntry& entry, IniFile& ini);
    uint32_t DeviceHandle(size_t driver, long uid);
    int Kind(const IniFile& ini) const;
    bool ReadDevice(size_t driver, const IniFile& ini, long uid, DeviceRecord& out);
    bool DeviceInUse(size_t driver, const IniFile& ini, long uid);
    bool CardInUse(size_t driver, const IniFile& ini, int slot);
    bool NameTaken(bool card, const std::string& name, size_t driver, long self);
    bool ValidCardFor(const IniFile& ini, int slot) const;
    bool LinkTaken(const IniFile& ini, int hostLinkId, long self) const;
    bool HasHostLinks(const IniFile& ini) const;
    int32_t WriteCard(IniFile& ini, size_t driver, const std::string& section, const std::string& name,
                      const CardRecord& card);
    void WriteDevice(IniFile& ini, long uid, const DeviceRecord& record);
    Session* Find(uint32_t device);
    // The open display's host indicators as the hooks set them.
    static void ApplyHooks(Session& session, TestHooks& hooks);
    template <typename Pick>
    int32_t DriverText(uint32_t driver, char* out, size_t width, Pick pick);
    // The KSCN resource of that name; empty when the DLL has none.
    std::vector<uint8_t> ScanCodeTable(const char* name);

    std::recursive_mutex mutex_;
    HINSTANCE module_ = nullptr;
    std::vector<DriverEntry> drivers_;
    std::vector<DeviceEntry> devices_;
    std::map<uint32_t, std::unique_ptr<Session>> sessions_;
    bool scanned_ = false;
    int updating_ = 0;
};
