// "APPC - Local PC Router": APPC through a router on this PC, and its host
// character set.
#pragma once

#include "config/sheet/MethodPage.h"

class CPropCMPCRouter : public CMethodPage {
public:
    CPropCMPCRouter();
    ~CPropCMPCRouter() override;
};
