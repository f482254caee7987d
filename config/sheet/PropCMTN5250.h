// "TN5250": the TCP/IP connection method and its host character set.
#pragma once

#include "config/sheet/MethodPage.h"

class CPropCMTN5250 : public CMethodPage {
public:
    CPropCMTN5250();
    ~CPropCMTN5250() override;
};
