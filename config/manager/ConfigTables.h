// The value/name tables of the method and device pages. Rows {value, name
// string, description string}; the twinax model tables carry the
// description that the device group caption shows.
#pragma once

#include "common/ValueNameTable.h"

// Twinax displays by ModelId (BaseId 0xC2). Two rows share 0x40: a filled
// list selects the last ("3179-2"), the caption describes the first.
extern const ValueNameRow TwinaxDisplayModelTable[];
// Twinax printers by BaseId (ModelId 0).
extern const ValueNameRow TwinaxPrinterModelTable[];
// TN5250 and APPC displays by ModelId, printers by BaseId.
extern const ValueNameRow DisplayModelTable[];
extern const ValueNameRow PrinterModelTable[];
extern const ValueNameRow KeyboardTypeTable[];
// IBM adapter memory segments.
extern const ValueNameRow AdapterSegmentTable[];
// Host character sets; there is no 131, and 204 stands between 140 and 141.
extern const ValueNameRow HostCharSetTable[];
