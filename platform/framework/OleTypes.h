#pragma once
// The OLE headers, and the name the framework gives a drag's effect (one or
// more DROPEFFECT_ bits).
#include <ole2.h>

using DROPEFFECT = DWORD;
