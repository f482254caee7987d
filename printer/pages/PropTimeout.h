// The Timeout page: the seconds without host data after which a print job
// counts as ended.
#pragma once

#include "common/TKXPropertyPage.h"

class CPropTimeout : public CTKXPropertyPage {
public:
    CPropTimeout();

    BOOL OnInitDialog() override;

    int seconds = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
