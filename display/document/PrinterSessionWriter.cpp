// Writing new printer session files.
#include "display/document/PrinterSessionWriter.h"
#include "display/document/ProfileCopy.h"

// Collects the keys in a ProfileCopy and puts them in place with one Commit. The printer texts
// come as plain strings, so this function needs no knowledge of the printer record's type; the
// template overload converts the record first.
BOOL WritePrinterSessionConfig(const char* path, const SessionConfig* session, const NewPrinterKeys& printer,
                               DWORD* error)
{
    const char Session[] = "Session";
    const char Printer[] = "Printer";
    ProfileCopy file(path);
    // Names are taken through FieldText and numbers through UnsignedText, so each key is written
    // as text.
    file.Write(Session, "HostLinkName", FieldText(session->HostLinkName));
    file.Write(Session, "ServerName", FieldText(session->ServerName));
    file.Write(Session, "Active", UnsignedText(session->Active));
    file.Write(Session, "Size", UnsignedText(session->Size));
    file.Write(Session, "Left", UnsignedText(session->Left));
    file.Write(Session, "Top", UnsignedText(session->Top));
    file.Write(Session, "Width", UnsignedText(session->Width));
    file.Write(Session, "Height", UnsignedText(session->Height));
    file.Write(Printer, "Driver", printer.Driver);
    file.Write(Printer, "Device", printer.Device);
    file.Write(Printer, "Output", printer.Output);
    file.Write(Printer, "HostDefault", printer.HostDefault);
    file.Write(Printer, "AutoRotate", printer.AutoRotate);
    file.Write(Printer, "Orientation", printer.Orientation);
    file.Write(Printer, "CPI", printer.CPI);
    file.Write(Printer, "LPI", printer.LPI);
    file.Write(Printer, "Test", printer.Test);
    file.Write(Printer, "Font", printer.Font);
    file.Write(Printer, "TimeOut", printer.TimeOut);
    // The single writes are not checked; a failure shows up here. The error is fetched only for a
    // caller that passed a place for it, so null is allowed.
    if (!file.Commit()) {
        if (error)
            *error = file.Error();
        return FALSE;
    }
    return TRUE;
}
