// New printer session files (.QZP) written by the display emulator's
// configuration manager: the [Session] part of the record and the [Printer]
// texts a new session needs. The printer emulator reads the keys this leaves
// out with its own defaults.
#pragma once
#include <windows.h>
#include <string>
#include "display/document/ProfileValues.h"
#include "display/document/SessionConfig.h"

// The [Printer] texts in the order they are written.
struct NewPrinterKeys {
    std::string Driver;
    std::string Device;
    std::string Output;
    std::string HostDefault;
    std::string AutoRotate;
    std::string Orientation;
    std::string CPI;
    std::string LPI;
    std::string Test;
    std::string Font;
    std::string TimeOut;
};

// The texts of a printer record with the fields of that name (the printer
// emulator's PrinterSettings), each read no further than its field.
template <class PrinterRecord>
NewPrinterKeys PrinterKeysOf(const PrinterRecord& p)
{
    return {FieldText(p.Driver), FieldText(p.Device),      FieldText(p.Output), FieldText(p.HostDefault),
            FieldText(p.AutoRotate), FieldText(p.Orientation), FieldText(p.CPI), FieldText(p.LPI),
            FieldText(p.Test),   FieldText(p.Font),        FieldText(p.TimeOut)};
}

// Writes into a copy of the file that replaces it only when every key was
// written; FALSE with the system error in *error otherwise. No [LastWrite]
// stamp.
BOOL WritePrinterSessionConfig(const char* path, const SessionConfig* session, const NewPrinterKeys& printer,
                               DWORD* error);

template <class PrinterRecord>
BOOL WritePrinterSessionConfig(const char* path, const SessionConfig* session, const PrinterRecord* printer,
                               DWORD* error)
{
    return WritePrinterSessionConfig(path, session, PrinterKeysOf(*printer), error);
}
