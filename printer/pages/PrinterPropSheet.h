// The printer emulator's property sheet: Options, Font, Timeout and
// Testing, filled from the session's printer settings and taken back on OK.
#pragma once

#include "common/SessionConfig.h"
#include "common/TKXPropertySheet.h"
#include "printer/app/PrinterSettings.h"
#include "printer/pages/PropFont.h"
#include "printer/pages/PropOptions.h"
#include "printer/pages/PropTesting.h"
#include "printer/pages/PropTimeout.h"

class CPrinterPropSheet : public CTKXPropertySheet {
public:
    CPrinterPropSheet();

    // The session record is not used for filling, nor changed by taking back.
    void SetSettings(const SessionConfig* session, const PrinterSettings* settings);
    void GetSettings(SessionConfig* session, PrinterSettings* settings);

    // As filled, for the main window's restart question.
    int record = 0;
    CString recordFile;

    CPropFont fontPage;
    CPropOptions optionsPage;
    CPropTesting testingPage;
    CPropTimeout timeoutPage;
};
