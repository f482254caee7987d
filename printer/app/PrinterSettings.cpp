/*
 * Zeroes the whole record, then sets the fields whose start value is not empty or zero.
 */
#include "printer/app/PrinterSettings.h"

#include <cstring>

void InitPrinterSettings(PrinterSettings* s) {
    std::memset(s, 0, sizeof *s);
    std::strcpy(s->HostDefault, "1");
    std::strcpy(s->AutoRotate, "0");
    std::strcpy(s->CPI, "10");
    std::strcpy(s->LPI, "6");
    std::strcpy(s->Test, "0");
    std::strcpy(s->Font, "TT Courier New");
    std::strcpy(s->TimeOut, "10");
    // 1.25 inches left and right, 1 inch top and bottom.
    s->Margin = RECT{1800, 1440, 1800, 1440};
}
