#pragma once
// The texts of the configuration report's numbers, accounts and service
// access entries.
#include "platform/framework/CString.h"

#include <windows.h>

#include <cstdint>

// Decimal digits grouped by commas: 1234567 gives "1,234,567". Unsigned and
// 64 bits wide, so memory sizes and addresses print whole.
CString NumberText(std::uint64_t n);
// "SID Name: <name>, Domain: <domain> Type: <account type>", or "Cannot find
// account for SID" when the local computer does not know the SID.
CString SidText(PSID sid);
// "Type: <kind> Flags: <inheritance and audit flags>".
CString AceTypeText(const ACE_HEADER* ace);
// "Mask: (<hex>) " followed by the name of each service right set.
CString AccessMaskText(const ACE_HEADER* ace);
// The SID an allow, deny or audit entry names.
PSID AceSid(const ACE_HEADER* ace);
