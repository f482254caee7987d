/*
 * Finds the lowest free card slot of a driver and creates a card in it, searching again on each
 * create rather than relying on a slot number found earlier.
 */
#include "config/sheet/ConnectionMethodSlots.h"

#include "common/DriverLookups.h"
#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "config/manager/ServerReads.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/ConfigPagesIds.h"

int FirstFreeCardSlot(uint32_t driver)
{
    if (!driver)
        return -1;
    const int slots = CardsPerType(DeviceTypeOfDriver(driver));
    for (int slot = 0; slot < slots; ++slot) {
        CardRecord card;
        // IoBase 0 marks an empty slot; a slot whose read fails is passed over, not taken as free.
        if (ReadCardRecord(driver, slot, card) && card.IoBase == 0)
            return slot;
    }
    return -1;
}

BOOL CreateConnectionMethod(const CardRecord* card, uint32_t driver, int* slot)
{
    if (!driver || !card)
        return FALSE;
    const int free = FirstFreeCardSlot(driver);
    if (free < 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_NO_FREE_SLOT);
        return FALSE;
    }
    if (GantrellCreateCard(driver, static_cast<uint32_t>(free), card) != 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_WRITE_FAILED);
        return FALSE;
    }
    // The caller may pass null, and on failure its number stays untouched.
    if (slot)
        *slot = free;
    return TRUE;
}
