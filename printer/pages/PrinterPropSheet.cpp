/*
 * Carries the printer settings into a four-page property sheet and back. SetSettings turns the
 * text fields into flags and numbers for the pages, and GetSettings turns the pages' values into
 * text again, so an encoding changed in one must change in the other. The settings stay untouched
 * until GetSettings runs.
 */
#include "printer/pages/PrinterPropSheet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "resources/brimoran/BrimoranIds.h"

namespace {

int NumberIn(const char* text)
{
    return static_cast<int>(std::strtoul(text, nullptr, 10));
}

bool IsOne(const char* text)
{
    return std::strcmp(text, "1") == 0;
}

// N comes from the array itself, so a number too long for the field is cut and still terminated.
template <size_t N>
void WriteNumber(char (&field)[N], int value)
{
    std::snprintf(field, N, "%d", value);
}

// A custom value is kept as 100 more than the value itself.
void SplitCustom(const char* text, int& custom, int& value)
{
    // 116 gives custom with value 16, while 100 stays a plain 100; GetSettings adds the 100 back.
    const int n = NumberIn(text);
    custom = n > 100;
    value = n > 100 ? n - 100 : n;
}

}  // namespace

CPrinterPropSheet::CPrinterPropSheet() : CTKXPropertySheet(IDS_APP_TITLE, nullptr, 0)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    AddPage(&optionsPage);
    AddPage(&fontPage);
    AddPage(&timeoutPage);
    AddPage(&testingPage);
}

void CPrinterPropSheet::SetSettings(const SessionConfig* session, const PrinterSettings* s)
{
    // Only the host device's name, for the Options page's printer model.
    optionsPage.hostLinkName = session->HostLinkName;
    optionsPage.useHostDefaults = IsOne(s->HostDefault);
    optionsPage.autoFit = IsOne(s->AutoRotate);
    optionsPage.scaleToPage = s->Condense;
    SplitCustom(s->CPI, optionsPage.customCpi, optionsPage.cpiValue);
    SplitCustom(s->LPI, optionsPage.customLpi, optionsPage.lpiValue);
    fontPage.fontName = s->Font;
    const int test = NumberIn(s->Test);
    // 3 selects format 0 and 5 selects format 1. Any other number leaves test mode off, and unless
    // the user turns it on, GetSettings writes 0.
    testingPage.testMode = test == 3 || test == 5;
    if (testingPage.testMode)
        testingPage.testFormat = test == 3 ? 0 : 1;
    testingPage.record = record = s->Record;
    testingPage.recordFile = recordFile = s->RecordFile;
    timeoutPage.seconds = NumberIn(s->TimeOut);
}

void CPrinterPropSheet::GetSettings(SessionConfig*, PrinterSettings* s)
{
    lstrcpynA(s->HostDefault, optionsPage.useHostDefaults ? "1" : "0", sizeof s->HostDefault);
    lstrcpynA(s->AutoRotate, optionsPage.autoFit ? "1" : "0", sizeof s->AutoRotate);
    s->Condense = optionsPage.scaleToPage;
    WriteNumber(s->CPI, optionsPage.customCpi ? optionsPage.cpiValue + 100 : optionsPage.cpiValue);
    WriteNumber(s->LPI, optionsPage.customLpi ? optionsPage.lpiValue + 100 : optionsPage.lpiValue);
    lstrcpynA(s->Font, fontPage.fontName, sizeof s->Font);
    const int test = !testingPage.testMode ? 0 : testingPage.testFormat == 1 ? 5 : 3;
    WriteNumber(s->Test, test);
    s->Record = testingPage.record;
    lstrcpynA(s->RecordFile, testingPage.recordFile, sizeof s->RecordFile);
    WriteNumber(s->TimeOut, timeoutPage.seconds);
}
