/*
 * Installs, stops and removes kernel driver services, and reads or sets who may start one. Service
 * handles sit in ServiceHandle objects, often paired in OpenedService, whose destructors close
 * them on every return. The start right lives in the service's access list: GetServiceSD fetches
 * the descriptor, StartRightOf reads a level from it, and ApplyStartRight changes it in memory
 * before SetServiceSD writes it back. Removal also clears the event log source and the driver
 * parameters, but only once stop and delete have both succeeded.
 */
#include "common/DriverService.h"

#include <cstdio>
#include <string>

#include "common/LocalGroup.h"
#include "common/NtSecurity.h"
#include "common/RegScript.h"
#include "common/RegValues.h"
#include "common/TraceClient.h"

namespace {

// Owns one handle and closes it once; copying is barred because two owners would close the same
// handle. Reset closes the old handle before it takes the new one.
class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE handle = nullptr) : m_handle(handle) {}
    ~ServiceHandle()
    {
        if (m_handle)
            CloseServiceHandle(m_handle);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE Get() const { return m_handle; }
    void Reset(SC_HANDLE handle)
    {
        if (m_handle)
            CloseServiceHandle(m_handle);
        m_handle = handle;
    }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    SC_HANDLE m_handle;
};

// A service's descriptor with the two SIDs its start right names, freed
// together; no SIDs are looked up when the descriptor cannot be read.
struct StartRightParts {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PSID world = nullptr;
    PSID group = nullptr;
    StartRightParts(const char* service, BOOL messageBox) : descriptor(GetServiceSD(service, messageBox))
    {
        if (descriptor) {
            world = GetWorldSID();
            group = GetSID(QV_LOCAL_GROUP_NAME);
        }
    }
    StartRightParts(const StartRightParts&) = delete;
    StartRightParts& operator=(const StartRightParts&) = delete;
    ~StartRightParts()
    {
        // Each part has its own way back: FreeAbsoluteSD and then LocalFree for the descriptor,
        // FreeSid for the world SID, LocalFree for the group SID.
        if (descriptor) {
            FreeAbsoluteSD(descriptor);
            LocalFree(descriptor);
        }
        if (world)
            FreeSid(world);
        if (group)
            LocalFree(group);
    }
};

// Call it directly after the failing call, since another API call in between can replace the last
// error.
void Report(const char* context, BOOL box = FALSE)
{
    DWORD error = GetLastError();
    ReportSystemError(context, error, box, TRUE);
}

// A service that was never started answers a stop with one of these.
bool IsNotStarted(DWORD error)
{
    return error == ERROR_INVALID_SERVICE_CONTROL || error == ERROR_SERVICE_NOT_ACTIVE;
}

// Opens the manager and then the service, reporting the step that fails;
// the service handle is null then.
struct OpenedService {
    // Declared before service, so it is destroyed last and the service handle closes first.
    ServiceHandle manager;
    ServiceHandle service;
    OpenedService(const char* name, DWORD managerAccess, DWORD serviceAccess, const char* managerContext,
                  const char* serviceContext, BOOL box)
        : manager(OpenSCManagerA(nullptr, nullptr, managerAccess))
    {
        if (!manager) {
            Report(managerContext, box);
            return;
        }
        service.Reset(OpenServiceA(manager.Get(), name, serviceAccess));
        if (!service)
            Report(serviceContext, box);
    }
};

// A stop that finds the service not running counts as done.
bool SendStop(SC_HANDLE service)
{
    SERVICE_STATUS status;
    // True means the stop was accepted, not that the driver has finished stopping. On failure the
    // error is saved before tracing, which could change it.
    if (ControlService(service, SERVICE_CONTROL_STOP, &status))
        return true;
    DWORD error = GetLastError();
    if (IsNotStarted(error)) {
        TracePrintf("Service not started\n");
        return true;
    }
    ReportSystemError("Stop Service", error, FALSE, TRUE);
    return false;
}

// Passed to GetAccessRights to relate generic rights to service rights. SERVICE_START sits under
// execute and all, which ties the GENERIC_EXECUTE granted by ApplyStartRight to the SERVICE_START
// that StartRightOf tests.
GENERIC_MAPPING g_serviceMapping = {
    STANDARD_RIGHTS_READ | SERVICE_QUERY_CONFIG | SERVICE_QUERY_STATUS | SERVICE_INTERROGATE |
        SERVICE_ENUMERATE_DEPENDENTS,
    STANDARD_RIGHTS_WRITE | SERVICE_CHANGE_CONFIG,
    STANDARD_RIGHTS_EXECUTE | SERVICE_START | SERVICE_STOP | SERVICE_PAUSE_CONTINUE | SERVICE_USER_DEFINED_CONTROL,
    SERVICE_ALL_ACCESS,
};

}  // namespace

// Creates a demand-start kernel driver and registers its event log source. A service that already
// exists keeps its own image path and settings, yet the event log source is still written from
// imagePath. If that last step fails, the result is FALSE though the service stays.
BOOL InstallDriverService(const char* displayName, const char* service, const char* imagePath)
{
    if (!displayName || !service || !imagePath)
        return FALSE;
    TracePrintf("Install Service: %s, Name: %s, Exe: %s\n", displayName, service, imagePath);
    // The name comes from a driver disk and becomes a registry key name.
    if (!IsPlainName(service)) {
        TracePrintf("Install Service: service name \"%s\" refused\n", service);
        return FALSE;
    }
    {
        ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
        if (!manager) {
            Report("Open SCManager");
            return FALSE;
        }
        ServiceHandle created(CreateServiceA(manager.Get(), service, displayName, SERVICE_ALL_ACCESS,
                                             SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                             imagePath, nullptr, nullptr, nullptr, nullptr, nullptr));
        if (!created) {
            DWORD error = GetLastError();
            if (error != ERROR_SERVICE_EXISTS) {
                ReportSystemError("Create Service", error, FALSE, TRUE);
                return FALSE;
            }
            TracePrintf("Service already created\n");
        }
    }
    std::string messageFile = std::string(imagePath) + ";%SystemRoot%\\System32\\IoLogMsg.dll";
    return SetEventLogSource(TRUE, service, messageFile.c_str());
}

// Returns TRUE without touching a service that has link services. A missing service gives FALSE at
// the open, before any registry clean-up.
BOOL RemoveDriverService(const char* service)
{
    if (!service)
        return FALSE;
    TracePrintf("Remove Service: %s\n", service);
    if (!IsPlainName(service))
        return FALSE;
    if (HasLinkServices(service))
        return TRUE;
    // DeleteService only marks the service; it goes once it has stopped and all handles to it are
    // closed, so the block below closes these before the registry work.
    bool failed = false;
    {
        OpenedService opened(service, SC_MANAGER_ALL_ACCESS, SERVICE_ALL_ACCESS, "Open SCManager", "Open Service",
                             FALSE);
        if (!opened.service)
            return FALSE;
        // Deletion is tried even when the stop failed.
        failed = !SendStop(opened.service.Get());
        if (!DeleteService(opened.service.Get())) {
            Report("Delete Service");
            failed = true;
        }
    }
    // A failed stop gives FALSE and keeps the registry entries even if DeleteService succeeded.
    if (failed)
        return FALSE;
    if (!SetEventLogSource(FALSE, service, nullptr))
        return FALSE;
    return SetDriverParameter(FALSE, service, nullptr, nullptr);
}

BOOL StopDriverService(const char* service)
{
    if (!service)
        return FALSE;
    TracePrintf("Stop Service: %s\n", service);
    // GENERIC_EXECUTE is enough here, as for a service it includes SERVICE_STOP.
    OpenedService opened(service, GENERIC_READ, GENERIC_EXECUTE, "Open SCManager", "Open Service", FALSE);
    return opened.service && SendStop(opened.service.Get());
}

// Either of the two values is enough. A name that is not plain, or a key path too long for
// MAX_PATH, counts as having none.
BOOL HasLinkServices(const char* service)
{
    if (!IsPlainName(service))
        return FALSE;
    char subKey[MAX_PATH];
    int n = snprintf(subKey, sizeof subKey, "System\\CurrentControlSet\\Services\\%s\\Parameters\\ExtraParameters",
                     service);
    if (n < 0 || n >= static_cast<int>(sizeof subKey))
        return FALSE;
    char value[100];
    return GetRegString(HKEY_LOCAL_MACHINE, subKey, "LinkService1", value, sizeof value) ||
           GetRegString(HKEY_LOCAL_MACHINE, subKey, "LinkService2", value, sizeof value);
}

int StartRightOf(PSECURITY_DESCRIPTOR descriptor, PSID world, PSID group)
{
    if (!descriptor)
        return StartByNobody;
    // The wider right is tested first: when both world and group may start the service, the answer
    // is StartByEveryone.
    if (world && (GetAccessRights(descriptor, world, &g_serviceMapping) & SERVICE_START))
        return StartByEveryone;
    if (group && (GetAccessRights(descriptor, group, &g_serviceMapping) & SERVICE_START))
        return StartByGroup;
    return StartByNobody;
}

// Sets the read-only entry first, then the one that may start. With StartByGroup and a null group,
// world becomes read-only and the second grant returns false, so a FALSE result can leave the
// descriptor half changed; it must not be written to the service then.
BOOL ApplyStartRight(PSECURITY_DESCRIPTOR absolute, int level, PSID world, PSID group)
{
    const DWORD readOnly = GENERIC_READ;
    const DWORD mayStart = GENERIC_READ | GENERIC_EXECUTE;
    // A missing SID needs no read-only entry, but cannot be let start.
    auto grant = [absolute](PSID sid, DWORD mask) {
        if (!sid)
            return mask == GENERIC_READ;
        return SetAccessRights(absolute, sid, mask) != FALSE;
    };
    switch (level) {
    case StartByEveryone: return grant(group, readOnly) && grant(world, mayStart);
    case StartByGroup: return grant(world, readOnly) && grant(group, mayStart);
    case StartByNobody: return grant(world, readOnly) && grant(group, readOnly);
    default: return FALSE;
    }
}

// A descriptor that cannot be read gives StartByNobody, the same answer as one that lets neither
// SID start the service.
int ServiceStartRight(const char* service)
{
    StartRightParts parts(service, FALSE);
    return StartRightOf(parts.descriptor, parts.world, parts.group);
}

// The descriptor is edited in memory and written only when every grant worked, so a failure before
// SetServiceSD leaves the service as it was.
BOOL SetServiceStartRight(const char* service, int level)
{
    StartRightParts parts(service, TRUE);
    if (!parts.descriptor || !ApplyStartRight(parts.descriptor, level, parts.world, parts.group))
        return FALSE;
    return SetServiceSD(service, parts.descriptor, TRUE);
}

// Returns a descriptor with the service's access list, which the caller owns and frees as
// StartRightParts does, or null after a failure.
PSECURITY_DESCRIPTOR GetServiceSD(const char* service, BOOL messageBox)
{
    if (!service)
        return nullptr;
    OpenedService opened(service, GENERIC_READ, GENERIC_READ, "GetServiceSD: Open SCManager",
                         "GetServiceSD: Open Service", messageBox);
    if (!opened.service)
        return nullptr;
    SC_HANDLE handle = opened.service.Get();
    // A first guess that often spares a second query. When it is too small, the call puts the full
    // size in needed and one retry uses that: with 6000 bytes needed, the 4096-byte block is freed
    // and one of 6000 is filled.
    DWORD size = 4096;
    PSECURITY_DESCRIPTOR relative = LocalAlloc(LPTR, size);
    if (!relative) {
        TracePrintf("GetServiceSD: Out of memory");
        return nullptr;
    }
    DWORD needed = 0;
    if (!QueryServiceObjectSecurity(handle, DACL_SECURITY_INFORMATION, relative, size, &needed)) {
        DWORD error = GetLastError();
        if (error != ERROR_INSUFFICIENT_BUFFER) {
            LocalFree(relative);
            ReportSystemError("GetServiceSD: Get SD1", error, messageBox, TRUE);
            return nullptr;
        }
        TracePrintf("DispServInfo: Memory Needed for SD: %d", static_cast<int>(needed));
        LocalFree(relative);
        size = needed;
        relative = LocalAlloc(LPTR, size);
        if (!relative) {
            TracePrintf("GetServiceSD: Out of memory2");
            return nullptr;
        }
        if (!QueryServiceObjectSecurity(handle, DACL_SECURITY_INFORMATION, relative, size, &needed)) {
            error = GetLastError();
            LocalFree(relative);
            ReportSystemError("GetServiceSD: Get SD2", error, messageBox, TRUE);
            return nullptr;
        }
    }
    TracePrintf("GetServiceSD: Allocated SD Size: %d", static_cast<int>(size));
    if (!IsValidSecurityDescriptor(relative)) {
        DWORD error = GetLastError();
        LocalFree(relative);
        ReportSystemError("GetServiceSD: Invalid SD", error, messageBox, TRUE);
        return nullptr;
    }
    SECURITY_DESCRIPTOR_CONTROL control;
    DWORD revision;
    if (!GetSecurityDescriptorControl(relative, &control, &revision)) {
        DWORD error = GetLastError();
        LocalFree(relative);
        ReportSystemError("GetServiceSD: Get SDCtrl", error, messageBox, TRUE);
        return nullptr;
    }
    if (!(control & SE_SELF_RELATIVE)) {
        TracePrintf("GetServiceSD: Absolute SD returned ??");
        return relative;
    }
    // The relative block is freed right after, so the absolute form must not point into it. A null
    // result is passed on to the caller.
    PSECURITY_DESCRIPTOR absolute = RelativeSD2Absolute(relative);
    LocalFree(relative);
    return absolute;
}

// Writes only the DACL, so the service's owner and group stay. The descriptor remains the caller's
// to free, and a self-relative one is refused without a report.
BOOL SetServiceSD(const char* service, PSECURITY_DESCRIPTOR absolute, BOOL messageBox)
{
    if (!service || !absolute)
        return FALSE;
    if (!IsValidSecurityDescriptor(absolute)) {
        Report("SetServiceSD: Invalid SD", messageBox);
        return FALSE;
    }
    SECURITY_DESCRIPTOR_CONTROL control;
    DWORD revision;
    if (!GetSecurityDescriptorControl(absolute, &control, &revision)) {
        Report("SetServiceSD: Get SDCtrl", messageBox);
        return FALSE;
    }
    if (control & SE_SELF_RELATIVE)
        return FALSE;
    // SERVICE_ALL_ACCESS includes WRITE_DAC, which changing the DACL requires.
    OpenedService opened(service, GENERIC_READ, SERVICE_ALL_ACCESS, "SetServiceSD: Open SCManager",
                         "SetServiceSD: Open Service", messageBox);
    if (!opened.service)
        return FALSE;
    if (!SetServiceObjectSecurity(opened.service.Get(), DACL_SECURITY_INFORMATION, absolute)) {
        Report("SetServiceSD: SetServiceSD", messageBox);
        return FALSE;
    }
    TracePrintf("Security object updated OK");
    return TRUE;
}
