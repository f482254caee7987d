// One line of system.ini, as the device editor reads it.
#pragma once

#include "common/PathName.h"
#include "common/TokenString.h"

class CIniLine : public CTokenString
{
public:
    CIniLine(const char* text) : CTokenString(text) {}
    CIniLine(const std::string& text) : CTokenString(text) {}

    // The line opens the [386Enh] section (section names ignore case).
    BOOL IsEnhSection() const;
    // The line is a "device=" line whose file is the driver's file.
    BOOL IsDeviceLineFor(const CPathName& driver) const;
};
