#pragma once
// Windows NT kernel-driver services of the connection methods: install,
// stop, remove, and who may start them.
#include <windows.h>

// Who may start a driver service.
enum ServiceStartLevel {
    StartByEveryone = 1,
    StartByGroup = 2,   // only the members of the product's local group
    StartByNobody = 3,  // neither (administrators only), or unreadable
};

// Creates a demand-start kernel-driver service (an existing one is fine) and
// its event-log source. The service name must be a plain name.
BOOL InstallDriverService(const char* displayName, const char* service, const char* imagePath);
// Stops and deletes the service with its event-log source and parameters;
// a service shared through link services is kept (TRUE).
BOOL RemoveDriverService(const char* service);
// A service that is not running counts as stopped.
BOOL StopDriverService(const char* service);
// TRUE when the service's parameters name a link service, so it is shared.
BOOL HasLinkServices(const char* service);

int ServiceStartRight(const char* service);
BOOL SetServiceStartRight(const char* service, int level);

// The service's DACL as an absolute descriptor (FreeAbsoluteSD, then
// LocalFree), or NULL; failures are shown in a box when asked.
PSECURITY_DESCRIPTOR GetServiceSD(const char* service, BOOL messageBox);
BOOL SetServiceSD(const char* service, PSECURITY_DESCRIPTOR absolute, BOOL messageBox);

// The level a descriptor gives: the world and group SIDs (either may be NULL)
// tested for SERVICE_START, generic rights counted as the service manager
// maps them.
int StartRightOf(PSECURITY_DESCRIPTOR descriptor, PSID world, PSID group);
// Sets the rights of a level into an absolute descriptor; a missing SID
// fails only where the level would let it start the service.
BOOL ApplyStartRight(PSECURITY_DESCRIPTOR absolute, int level, PSID world, PSID group);
