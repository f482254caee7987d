#include "printer/app/PrinterSessionFile.h"

#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "common/ProfileCopy.h"
#include "common/ProfileValues.h"
#include "common/SessionLinkKeys.h"
#include "printer/app/ProfileStruct.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kSession[] = "Session";
const char kPrinter[] = "Printer";

// A buffer of N bytes takes at most N - 1 characters of the value.
template <std::size_t N>
void ReadField(const char* file, const char* key, const char* def, char (&field)[N]) {
    CopyToField(field, ReadProfileText(file, kPrinter, key, def, N - 1));
}

// A font name without a kind prefix gets three blanks in front.
template <std::size_t N>
void NormaliseFontName(char (&font)[N]) {
    if (font[0] == 'T' || (font[0] != '\0' && font[1] == 'T')) return;
    CopyToField(font, "   " + FieldText(font));
}

// dump.qzs in the home directory, or in the start-up directory without one;
// lower case, like every path the path object builds.
std::string DefaultRecordFile(const RecordFileDirs& dirs) {
    std::string dir = dirs.homeDir && *dirs.homeDir ? dirs.homeDir
                      : dirs.startDir             ? dirs.startDir
                                                  : "";
    // The setting names a directory, not a file in its parent.
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    CPathName file(dir);
    file.m_strName = "dump";
    file.m_strExt = "qzs";
    file.MakePath();
    return file.GetPath();
}

}  // namespace

BOOL ReadSessionSection(const char* path, SessionConfig* out) {
    ReadSessionLinkAndWindow(FullProfilePath(path).c_str(), out);
    return TRUE;
}

BOOL ReadPrinterSection(const char* path, PrinterSettings* s, const RecordFileDirs& dirs) {
    const std::string fullPath = FullProfilePath(path);
    const char* file = fullPath.c_str();
    ReadField(file, "Driver", "", s->Driver);
    ReadField(file, "Device", "", s->Device);
    ReadField(file, "Output", "", s->Output);
    ReadField(file, "HostDefault", "1", s->HostDefault);
    ReadField(file, "AutoRotate", "1", s->AutoRotate);
    s->Condense = ReadProfileNumber(file, kPrinter, "Condense", 0);
    ReadField(file, "CPI", "6", s->CPI);
    ReadField(file, "LPI", "6", s->LPI);
    ReadField(file, "Test", "0", s->Test);

    NormaliseFontName(s->Font);

    ReadField(file, "TimeOut", "10", s->TimeOut);
    s->Record = ReadProfileNumber(file, kPrinter, "Record", 0);
    ReadField(file, "RecordFile", "", s->RecordFile);
    if (s->RecordFile[0] == '\0') CopyToField(s->RecordFile, DefaultRecordFile(dirs));

    // Only a playback run comes here with a retry limit; the file's value
    // replaces it, and a file without one keeps what the dialog chose.
    if (s->MaxRetries != 0) s->MaxRetries = ReadProfileNumber(file, kPrinter, "MaxRetries", s->MaxRetries);

    RECT margin;
    if (ReadProfileStruct(kPrinter, "Margin", &margin, sizeof margin, file))
        s->Margin = margin;
    else
        s->Margin = RECT{360, 360, 360, 360};
    return TRUE;
}

BOOL ReadPrinterSession(const char* path, SessionConfig* session, PrinterSettings* settings,
                        const RecordFileDirs& dirs) {
    BOOL sessionRead = ReadSessionSection(path, session);
    BOOL printerRead = ReadPrinterSection(path, settings, dirs);
    return sessionRead && printerRead;
}

namespace {

// Which [Printer] keys a write carries: all of them, or the texts a new
// session file starts with (the printer emulator reads the others with its
// own defaults).
enum class PrinterKeys { All, NewSession };

// Writes into a copy of the file that replaces it only when every key was
// written, so a failed save never leaves a half-written session behind.
BOOL WriteSessionFile(const char* path, const SessionConfig* session, const PrinterSettings* s,
                      DWORD* error, PrinterKeys keys, const DevModeWriter& writeDevMode) {
    const bool all = keys == PrinterKeys::All;
    ProfileCopy file(path);
    file.Write(kSession, "HostLinkName", FieldText(session->HostLinkName));
    WriteSessionServerAndWindow(file, *session);

    file.Write(kPrinter, "Driver", FieldText(s->Driver));
    file.Write(kPrinter, "Device", FieldText(s->Device));
    file.Write(kPrinter, "Output", FieldText(s->Output));
    file.Write(kPrinter, "HostDefault", FieldText(s->HostDefault));
    file.Write(kPrinter, "AutoRotate", FieldText(s->AutoRotate));
    if (all) file.Write(kPrinter, "Condense", UnsignedText(s->Condense));
    file.Write(kPrinter, "Orientation", FieldText(s->Orientation));
    file.Write(kPrinter, "CPI", FieldText(s->CPI));
    file.Write(kPrinter, "LPI", FieldText(s->LPI));
    file.Write(kPrinter, "Test", FieldText(s->Test));
    file.Write(kPrinter, "Font", FieldText(s->Font));
    file.Write(kPrinter, "TimeOut", FieldText(s->TimeOut));
    if (all) {
        file.Write(kPrinter, "Record", UnsignedText(s->Record));
        file.Write(kPrinter, "RecordFile", FieldText(s->RecordFile));
        file.Write(kPrinter, "MaxRetries", std::to_string(static_cast<long>(s->MaxRetries)));
        RECT margin = s->Margin;
        file.WriteStruct(kPrinter, "Margin", &margin, sizeof margin);
        if (writeDevMode && file.Ok() && !writeDevMode(file.Path())) file.Fail(GetLastError());
    }
    if (!file.Commit()) {
        if (error) *error = file.Error();
        TracePrintf("ERROR WRITING QZP FILE %s (error=%ld)", path, static_cast<long>(file.Error()));
        return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL WritePrinterSession(const char* path, const SessionConfig* session,
                         const PrinterSettings* settings, DWORD* error, const DevModeWriter& writeDevMode) {
    return WriteSessionFile(path, session, settings, error, PrinterKeys::All, writeDevMode);
}

BOOL WritePrinterSessionConfig(const char* path, const SessionConfig* session,
                               const PrinterSettings* printer, DWORD* error) {
    return WriteSessionFile(path, session, printer, error, PrinterKeys::NewSession, {});
}

int ReportPrinterSaveError(const char* path, DWORD error) {
    return ResourceMessageBox(MB_RETRYCANCEL, PrinterSaveFailedMessage, path, static_cast<long>(error));
}

BOOL SavePrinterSession(const char* path, const SessionConfig* session,
                        const PrinterSettings* settings, const DevModeWriter& writeDevMode,
                        SaveErrorPrompt prompt) {
    return SaveWithRetry(
        [&](DWORD* code) { return WritePrinterSession(path, session, settings, code, writeDevMode); },
        path, prompt, nullptr);
}

BOOL SavePrinterSessionConfig(const char* path, const SessionConfig* session,
                              const PrinterSettings* printer, SaveErrorPrompt prompt, DWORD* error) {
    return SaveWithRetry(
        [&](DWORD* code) { return WritePrinterSessionConfig(path, session, printer, code); }, path,
        prompt, error);
}

BOOL WriteSessionDevModeKeys(const char* path, const void* devMode, uint32_t size) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(size));
    WritePrivateProfileStringA(kPrinter, "DevModeSize", text, path);
    return WritePrivateProfileStructA(kPrinter, "DevMode", const_cast<void*>(devMode), size, path);
}

int32_t ReadSessionDevModeSize(const char* path) {
    return ReadProfileNumber(FullProfilePath(path).c_str(), kPrinter, "DevModeSize", 0);
}

BOOL ReadSessionDevModeData(const char* path, void* out, uint32_t size) {
    return ReadProfileStruct(kPrinter, "DevMode", out, size, FullProfilePath(path).c_str());
}
