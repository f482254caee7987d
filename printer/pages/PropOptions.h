// The Options page: the host's defaults, fit to page, scale to page and
// the custom characters and lines per inch.
#pragma once

#include "common/TKXPropertyPage.h"

class CPropOptions : public CTKXPropertyPage {
public:
    CPropOptions();

    BOOL OnInitDialog() override;
    void UpdateOptionControls();

    int useHostDefaults = 0;
    int autoFit = 0;
    int scaleToPage = 0;
    int customCpi = 0;
    int cpiValue = 0;
    int customLpi = 0;
    int lpiValue = 0;
    int laserPrinter = 0;
    int initialised = 0;
    // The session's host device, whose model decides laserPrinter.
    CString hostLinkName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUseHostDefaults();
    afx_msg void OnAutoFit();
    DECLARE_MESSAGE_MAP()

private:
    // A number the user can change is range-checked; one a disabled edit
    // holds goes back as it came, so the page can always be left.
    void ExchangeNumber(CDataExchange* pDX, int id, int& value);
};
