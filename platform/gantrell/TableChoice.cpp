/*
 * Settles the character set first, because both table names are chosen from it.
 */
#include "platform/gantrell/TableChoice.h"

DeviceTables TablesForDevice(uint8_t emulatorCharSet, uint8_t modelId)
{
    DeviceTables tables;
    // Callers get back the set actually used, which can differ from emulatorCharSet.
    tables.hostCharSet = IsKnownHostCharSet(emulatorCharSet) ? emulatorCharSet : HostCharSetFromCountry();
    TableNames names;
    ChooseTableNames(names, tables.hostCharSet);
    tables.dsxl = names.Dsxl;
    tables.kscn = UsesKscn3(modelId) ? names.Kscn3 : names.Kscn5;
    return tables;
}
