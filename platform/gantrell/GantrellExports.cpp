// The exported functions: each checks the test hooks, hands the call to the
// server and logs it when the call log is on.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gantrell/Gantrell.h"
#include "platform/gantrell/SessionServer.h"
#include "platform/gantrell/TestHooks.h"

namespace {

// Every export reaches the one shared server through here, so all callers in the process work on
// the same state.
SessionServer& Server()
{
    return SessionServer::Instance();
}

// Writes upper-case digits without leading zeros, so 10 becomes 0xA. The longest result, 0x with
// 16 digits and the NUL, takes 19 of the 24 bytes.
std::string Hex(uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// A null pointer is logged as null without quotes, which keeps it apart from a string that reads
// "null". Other text is read up to its NUL.
std::string Text(const char* text)
{
    return text ? "\"" + std::string(text) + "\"" : "null";
}

// One call: the hooks, then the log line with the result.
class Call {
public:
    // Only the pointer to name is kept, so pass a string literal. The hooks are built anew for
    // each exported call, from the server's directory.
    Call(const char* name, std::vector<std::string> args)
        : name_(name), args_(std::move(args)), hooks_(Server().ServerDir())
    {
    }

    // Looks the failure up by the export's name, so the literal given to the constructor must
    // match the name a test uses.
    bool Failed() { return hooks_.ShouldFail(name_); }
    TestHooks& Hooks() { return hooks_; }

    // Each export returns through this method exactly once, on early exits too; a plain return
    // would leave the call out of the log. The value passes through unchanged, and T keeps handles
    // unsigned and result codes signed.
    template <typename T>
    T Result(T value, const std::string& out = "")
    {
        if (hooks_.Enabled()) {
            std::string line = name_;
            line += "(";
            for (size_t i = 0; i < args_.size(); ++i)
                line += (i ? ", " : "") + args_[i];
            // The step through uint32_t stops sign extension: a result of -1 is logged as
            // 0xFFFFFFFF, not with 16 digits. A whole line reads like GantrellCloseSession(0x10)
            // -> 0x0.
            line += ") -> " + Hex(static_cast<uint64_t>(static_cast<uint32_t>(value)));
            if (!out.empty())
                line += " " + out;
            hooks_.Log(line);
        }
        return value;
    }

private:
    const char* name_;
    std::vector<std::string> args_;
    TestHooks hooks_;
};

}  // namespace

// Windows holds the loader lock during this call, so whatever Instance and SetModule do here must
// not load libraries or wait for other threads.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // No code here handles thread attach or detach, so those notifications are switched off.
        DisableThreadLibraryCalls(instance);
        Server().SetModule(instance);
    }
    return TRUE;
}

extern "C" {

int32_t WINAPI GantrellSendScanCode(GantrellDevice device, uint8_t scanCode)
{
    Call call("GantrellSendScanCode", {Hex(device), Hex(scanCode)});
    // Either hook ends the call with 1 before the server sees the scan code: the general failure
    // by name, or the refusal meant for this export alone.
    if (call.Failed() || call.Hooks().RefuseScanCode())
        return call.Result(1);
    return call.Result(Server().SendScanCode(device, scanCode, call.Hooks()));
}

int32_t WINAPI GantrellReadScreen(GantrellDevice device, uint32_t start, uint32_t count, uint8_t* buffer)
{
    // The buffer is not among the logged arguments, and a forced failure leaves its contents as
    // they were.
    Call call("GantrellReadScreen", {Hex(device), Hex(start), Hex(count)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().ReadScreen(device, start, count, buffer));
}

int32_t WINAPI GantrellGetStatus(GantrellDevice device, SessionStatus* status)
{
    Call call("GantrellGetStatus", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    TestHooks& hooks = call.Hooks();
    // The server gets the system-available flag as a separate argument besides the hooks, since
    // GantrellGetSystemAvailable passes that same flag without them.
    return call.Result(Server().GetStatus(device, status, hooks.DropSystemAvailable(), hooks));
}

int32_t WINAPI GantrellGetDeviceInfo(GantrellDevice device, DeviceInfo* info)
{
    Call call("GantrellGetDeviceInfo", {Hex(device)});
    // This exit comes before the memset, so a forced failure leaves *info untouched, while a
    // failure reported by the server leaves it all zero.
    if (call.Failed() || !info)
        return call.Result(1);
    // The record starts uninitialized, which is why it is copied only after GetDevice has returned
    // 0.
    DeviceRecord record;
    int32_t result = Server().GetDevice(device, &record);
    std::memset(info, 0, sizeof *info);
    if (result == 0)
        std::memcpy(info, &record, sizeof *info);
    return call.Result(result);
}

GantrellDevice WINAPI GantrellNextDevice(GantrellDevice previous, GantrellDriver driver)
{
    Call call("GantrellNextDevice", {Hex(previous), Hex(driver)});
    if (call.Failed())
        return call.Result(0u);
    return call.Result(Server().NextDevice(previous, driver));
}

int32_t WINAPI GantrellOpenSession(GantrellDevice device, const char* sessionFile, uint32_t reserved)
{
    Call call("GantrellOpenSession", {Hex(device), Text(sessionFile), Hex(reserved)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().OpenSession(device));
}

int32_t WINAPI GantrellCloseSession(GantrellDevice device)
{
    Call call("GantrellCloseSession", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().CloseSession(device));
}

int32_t WINAPI GantrellSetDeviceRecord(GantrellDevice device, const DeviceRecord* record)
{
    // The arguments are formatted even when the log is off, so DeviceName must hold a NUL whenever
    // a record is passed. The null test serves this text only; the pointer goes on to SetDevice as
    // it is.
    Call call("GantrellSetDeviceRecord", {Hex(device), record ? Text(record->DeviceName) : "null"});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().SetDevice(device, record));
}

int32_t WINAPI GantrellGetDeviceRecord(GantrellDevice device, DeviceRecord* record)
{
    Call call("GantrellGetDeviceRecord", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().GetDevice(device, record));
}

int32_t WINAPI GantrellSetPrinterState(GantrellDevice device, uint8_t statusByte, uint8_t cancelCode,
                                       uint8_t printerStarted, uint8_t reserved, uint8_t printerCommand,
                                       uint8_t printerStatus, uint8_t startStopCode)
{
    Call call("GantrellSetPrinterState", {Hex(device), Hex(statusByte), Hex(cancelCode), Hex(printerStarted),
                                          Hex(reserved), Hex(printerCommand), Hex(printerStatus),
                                          Hex(startStopCode)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().SetPrinterState(device, statusByte, cancelCode, printerStarted));
}

int32_t WINAPI GantrellReadPrintData(GantrellDevice device, uint8_t* buffer, uint16_t* length)
{
    Call call("GantrellReadPrintData", {Hex(device)});
    if (call.Failed()) {
        // With the length set to 0, a caller that looks only at *length sees nothing waiting after
        // a forced failure.
        if (length)
            *length = 0;
        return call.Result(1);
    }
    // The server call needs its own statement: *length is read for the log, and within one
    // argument list it could be read before the server has set it.
    int32_t result = Server().ReadPrintData(device, buffer, length);
    // The length is logged whatever the result is; a full block gives a line that ends in -> 0x0
    // length 272.
    return call.Result(result, length ? "length " + std::to_string(*length) : "");
}

int32_t WINAPI GantrellCheckServer(void)
{
    Call call("GantrellCheckServer", {});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().CheckServer());
}

int32_t WINAPI GantrellCreateCard(GantrellDriver driver, uint32_t slot, const CardRecord* card)
{
    // Only driver and slot are logged; the contents of the card record never appear in the log,
    // here or in the get and set calls.
    Call call("GantrellCreateCard", {Hex(driver), Hex(slot)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().CreateCard(driver, slot, card));
}

int32_t WINAPI GantrellGetCardRecord(GantrellDriver driver, uint32_t slot, CardRecord* card)
{
    Call call("GantrellGetCardRecord", {Hex(driver), Hex(slot)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().GetCard(driver, slot, card));
}

int32_t WINAPI GantrellSetCardRecord(GantrellDriver driver, uint32_t slot, const CardRecord* card)
{
    Call call("GantrellSetCardRecord", {Hex(driver), Hex(slot)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().SetCard(driver, slot, card));
}

int32_t WINAPI GantrellDeleteCard(GantrellDriver driver, uint32_t slot)
{
    Call call("GantrellDeleteCard", {Hex(driver), Hex(slot)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().DeleteCard(driver, slot));
}

GantrellDevice WINAPI GantrellCreateDevice(GantrellDriver driver, const DeviceRecord* record)
{
    // As in GantrellSetDeviceRecord, the name is read before any hook is checked. A forced failure
    // returns the handle 0.
    Call call("GantrellCreateDevice", {Hex(driver), record ? Text(record->DeviceName) : "null"});
    if (call.Failed())
        return call.Result(0u);
    return call.Result(Server().CreateDevice(driver, record));
}

int32_t WINAPI GantrellGetIndicators(GantrellDevice device, uint8_t* indicators)
{
    Call call("GantrellGetIndicators", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    // Fetched before the Result call for the same reason as in GantrellReadPrintData: the log text
    // reads *indicators afterwards.
    int32_t result = Server().Indicators(device, indicators, call.Hooks());
    return call.Result(result, indicators ? Hex(*indicators) : "");
}

int32_t WINAPI GantrellGetSystemAvailable(GantrellDevice device, uint8_t* available)
{
    Call call("GantrellGetSystemAvailable", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    // Reads the same hook flag as GantrellGetStatus, so a test that drops system available affects
    // both queries.
    return call.Result(Server().SystemAvailable(device, available, call.Hooks().DropSystemAvailable()));
}

int32_t WINAPI GantrellDeleteDevice(GantrellDevice device)
{
    Call call("GantrellDeleteDevice", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().DeleteDevice(device));
}

// The file-transfer hook needs a host that transfers files; the demo host
// has none, so it only tells whether the device exists.
int32_t WINAPI GantrellDisableVrx(GantrellDevice device)
{
    Call call("GantrellDisableVrx", {Hex(device)});
    if (call.Failed())
        return call.Result(1);
    // The value of DeviceExists goes out unchanged as the result code, so changing what it returns
    // changes this export and GantrellEnableVrx.
    return call.Result(Server().DeviceExists(device));
}

int32_t WINAPI GantrellPollDriver(GantrellDriver driver)
{
    Call call("GantrellPollDriver", {Hex(driver)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().PollDriver(driver));
}

int32_t WINAPI GantrellIsVrxBusy(GantrellDevice device)
{
    Call call("GantrellIsVrxBusy", {Hex(device)});
    // The failure hook is not asked, so a test cannot force another answer than 0.
    return call.Result(0);
}

int32_t WINAPI GantrellEnableVrx(GantrellDevice device, const uint8_t* hostToDisplay)
{
    Call call("GantrellEnableVrx", {Hex(device)});
    // The table is only tested for null; its bytes are neither read, logged nor passed on.
    if (call.Failed() || !hostToDisplay)
        return call.Result(1);
    return call.Result(Server().DeviceExists(device));
}

int32_t WINAPI GantrellGetHostRecord(GantrellDriver driver, uint8_t hostLinkId, HostRecord* host)
{
    // Driver and link id together select the host record; the record's contents stay out of the
    // log.
    Call call("GantrellGetHostRecord", {Hex(driver), Hex(hostLinkId)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().GetHost(driver, hostLinkId, host));
}

int32_t WINAPI GantrellSetHostRecord(GantrellDriver driver, uint8_t hostLinkId, const HostRecord* host)
{
    Call call("GantrellSetHostRecord", {Hex(driver), Hex(hostLinkId)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().SetHost(driver, hostLinkId, host));
}

int32_t WINAPI GantrellGetDriverDescription(GantrellDriver driver, char* text)
{
    Call call("GantrellGetDriverDescription", {Hex(driver)});
    if (call.Failed())
        return call.Result(1);
    // No size goes along with the buffer, here or in the other text calls that the server fills,
    // so the server relies on the sizes declared in Gantrell.h.
    return call.Result(Server().DriverDescription(driver, text));
}

int32_t WINAPI GantrellGetDriverDllName(GantrellDriver driver, char* name)
{
    Call call("GantrellGetDriverDllName", {Hex(driver)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().DriverDllName(driver, name));
}

int32_t WINAPI GantrellGetVersion(GantrellDriver driver, char* text)
{
    Call call("GantrellGetVersion", {Hex(driver)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().Version(driver, text));
}

GantrellDriver WINAPI GantrellNextDriver(GantrellDriver previous)
{
    Call call("GantrellNextDriver", {Hex(previous)});
    if (call.Failed())
        return call.Result(0u);
    return call.Result(Server().NextDriver(previous));
}

int32_t WINAPI GantrellNotifyClose(void)
{
    Call call("GantrellNotifyClose", {});
    // The call exists for its log line; like GantrellIsVrxBusy it cannot be made to fail.
    return call.Result(0);
}

GantrellDriver WINAPI GantrellGetDeviceDriver(GantrellDevice device)
{
    Call call("GantrellGetDeviceDriver", {Hex(device)});
    if (call.Failed())
        return call.Result(0u);
    return call.Result(Server().DeviceDriver(device));
}

int32_t WINAPI GantrellGetServerPath(char* path)
{
    Call call("GantrellGetServerPath", {});
    if (call.Failed() || !path)
        return call.Result(1);
    std::string dir = Server().ServerDir();
    // Uses >= to leave room for the NUL: 259 characters pass and 260 are refused. The copy below
    // therefore never cuts the path short, and a refusal leaves the caller's buffer unchanged.
    if (dir.size() >= static_cast<size_t>(kGantrellPathSize))
        return call.Result(1);
    lstrcpynA(path, dir.c_str(), kGantrellPathSize);
    return call.Result(0);
}

int32_t WINAPI GantrellBeginDriverUpdate(void)
{
    Call call("GantrellBeginDriverUpdate", {});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().BeginDriverUpdate());
}

int32_t WINAPI GantrellEndDriverUpdate(void)
{
    Call call("GantrellEndDriverUpdate", {});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().EndDriverUpdate());
}

int32_t WINAPI GantrellGetDriverConfigFile(GantrellDriver driver, char* path)
{
    Call call("GantrellGetDriverConfigFile", {Hex(driver)});
    if (call.Failed())
        return call.Result(1);
    return call.Result(Server().DriverConfigFile(driver, path));
}

int32_t WINAPI GantrellOnCopyData(HWND sender, const COPYDATASTRUCT* data)
{
    // The window handle goes through uintptr_t so that it keeps its full width in a 64-bit build.
    // Of the message only dwData is logged, not its length or contents.
    Call call("GantrellOnCopyData", {Hex(reinterpret_cast<uintptr_t>(sender)),
                                     data ? Hex(static_cast<uint64_t>(data->dwData)) : "null"});
    return call.Result(0);
}

}  // extern "C"
