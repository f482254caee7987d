// The resources of the two twinax adapters (IRQ, I/O address, memory
// segment) per card slot: keys of section [386Enh] in system.ini on
// Windows 95, DWORD parameters of the adapter's kernel service on Windows NT
// (UsesRegistryConfig). Slot n is adapter number n + 1 in every name.
#pragma once

#include <windows.h>

// The kernel services that read the registry values.
extern const char IbmAdapterService[];     // "ibmtdlc"
extern const char VondraAdapterService[];  // "qorbtdlc"

// 0 when nothing is stored.
int GetIbmAdapterIrq(int slot);
int GetIbmAdapterIoBase(int slot);
int GetIbmAdapterSegment(int slot);
int GetVondraAdapterIrq(int slot);
int GetVondraAdapterPort(int slot);

// Written in the order IRQ, I/O, segment; the first failure stops and shows
// 6124 (system.ini) or 6249 (registry). What follows a change (the service
// stopped, or Windows restarted) is the caller's next step.
BOOL SetIbmAdapterResources(int slot, int irq, int ioBase, int segment);
BOOL SetVondraAdapterResources(int slot, int irq, int port);

int IniGetIbmIrq(int slot);
int IniGetIbmIoBase(int slot);
int IniGetIbmSegment(int slot);
int IniGetVondraIrq(int slot);
int IniGetVondraPort(int slot);
int RegGetIbmIrq(int slot);
int RegGetIbmIoBase(int slot);
int RegGetIbmSegment(int slot);
int RegGetVondraIrq(int slot);
int RegGetVondraPort(int slot);
BOOL IniSetIbmResources(int slot, int irq, int ioBase, int segment);
BOOL IniSetVondraResources(int slot, int irq, int port);
BOOL RegSetIbmResources(int slot, int irq, int ioBase, int segment);
BOOL RegSetVondraResources(int slot, int irq, int port);

// Windows NT: stops the adapter's service (device type 1 or 2) so that it
// takes the new values at its next start; a failure shows 6250.
BOOL StopAdapterService(int deviceType);

// Clears what the method pages stored for card slot `slot` of the driver
// when the card goes: the registry values of the adapter's service (6249
// when one cannot be deleted, else the service is stopped) or the system.ini
// keys. *error tells of a failed deletion, *inRegistry where the settings
// live. Drivers of other kinds keep nothing, and nothing changes.
void ReleaseAdapterResources(unsigned int driver, int slot, BOOL* error, BOOL* inRegistry);
