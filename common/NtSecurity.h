#pragma once
// Windows NT security descriptors, SIDs and DACL access masks.
//
// Absolute descriptors made here (RelativeSD2Absolute) are one LocalAlloc
// block for the descriptor and one for each of owner, group, SACL and DACL:
// FreeAbsoluteSD frees the parts, the caller LocalFrees the descriptor.
#include <windows.h>

// TRUE when the Everyone SID can be built, that is the NT security calls work.
BOOL SecurityAvailable();

// The SID of a local account in LocalAlloc memory (LocalFree it), or NULL.
PSID GetSID(const char* accountName);
// The Everyone SID (FreeSid it), or NULL.
PSID GetWorldSID();

PSECURITY_DESCRIPTOR RelativeSD2Absolute(PSECURITY_DESCRIPTOR relative);
void FreeAbsoluteSD(PSECURITY_DESCRIPTOR absolute);

// The descriptor's validated DACL; NULL when it has none or a NULL one.
PACL GetDACL(PSECURITY_DESCRIPTOR descriptor);

// The rights the DACL grants the SID by the entries that name it, taken in
// order: a right denied before it is granted stays denied. With a mapping,
// generic rights in the entries count as the specific rights they stand for.
// 0 when nothing is granted, an argument is NULL or there is no DACL.
DWORD GetAccessRights(PSECURITY_DESCRIPTOR descriptor, PSID sid, const GENERIC_MAPPING* mapping = nullptr);

// Lets the SID have the mask: its access-allowed entry changes in place, or
// the DACL is rebuilt with every entry as it was and one allowed entry added.
// Deny entries are kept as they are.
BOOL SetAccessRights(PSECURITY_DESCRIPTOR absolute, PSID sid, DWORD mask);
