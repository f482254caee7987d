#pragma once
// The OLE class of the display emulator's session document, by which
// containers make an embedded session and find the program that serves it.
#include <objbase.h>

// {9F615DF0-18FB-45D5-BE9C-0A7549955AC0}
inline const CLSID CLSID_KolvarinDoc = {0x9f615df0, 0x18fb, 0x45d5, {0xbe, 0x9c, 0x0a, 0x75, 0x49, 0x95, 0x5a, 0xc0}};
