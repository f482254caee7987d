// The card slot a new connection method goes into.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"

// The first free slot of the driver receives the card (6125 when the server
// refuses it, 6136 when no slot is free); its number goes to *slot.
BOOL CreateConnectionMethod(const CardRecord* card, uint32_t driver, int* slot);
// The same search without creating; -1 when no slot is free.
int FirstFreeCardSlot(uint32_t driver);
