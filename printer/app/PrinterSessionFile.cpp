#include "printer/app/PrinterSessionFile.h"

#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "common/TraceClient.h"
#include "display/document/ProfileCopy.h"
#include "display/document/ProfileValues.h"
#include "display/document/SessionFile.h"
#include "printer/app/ProfileStruct.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kSession[] = "Session";
const char kPrinter[] = "Printer";

// The text of a key, or false when the key is missing or empty.
bool ReadText(const char* section, const char* key, const char* path, char* buf, DWORD size) {
    buf[0] = '\0';
    GetPrivateProfileStringA(section, key, "", buf, size, path);
    return buf[0] != '\0';
}

void ReadTextOr(const char* section, const char* key, const char* def, const char* path,
                char* buf, DWORD size) {
    GetPrivateProfileStringA(section, key, def, buf, size, path);
}

// Numbers are written "%u" and read back modulo 2^32.
bool ReadNumber(const char* section, const char* key, const char* path, uint32_t* value) {
    char text[32];
    if (!ReadText(section, key, path, text, sizeof text)) return false;
    const char* s = text;
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    uint32_t v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) v = v * 10u + static_cast<uint32_t>(*s - '0');
    *value = negative ? 0u - v : v;
    return true;
}

uint32_t ReadNumberOr(const char* section, const char* key, const char* path, uint32_t def) {
    uint32_t v;
    return ReadNumber(section, key, path, &v) ? v : def;
}

BOOL WriteText(const char* section, const char* key, const char* value, const char* path) {
    return WritePrivateProfileStringA(section, key, value, path);
}

void CopyText(char* dst, size_t size, const std::string& src) {
    size_t n = src.size() < size - 1 ? src.size() : size - 1;
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}

// A font name without a kind prefix gets three blanks in front.
void NormaliseFontName(char* font, size_t size) {
    if (font[0] == 'T' || (font[0] != '\0' && font[1] == 'T')) return;
    CopyText(font, size, std::string("   ") + font);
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
    ReadTextOr(kPrinter, "Driver", "", path, s->Driver, sizeof s->Driver);
    ReadTextOr(kPrinter, "Device", "", path, s->Device, sizeof s->Device);
    ReadTextOr(kPrinter, "Output", "", path, s->Output, sizeof s->Output);
    ReadTextOr(kPrinter, "HostDefault", "1", path, s->HostDefault, sizeof s->HostDefault);
    ReadTextOr(kPrinter, "AutoRotate", "1", path, s->AutoRotate, sizeof s->AutoRotate);
    s->Condense = static_cast<int32_t>(ReadNumberOr(kPrinter, "Condense", path, 0));
    ReadTextOr(kPrinter, "CPI", "6", path, s->CPI, sizeof s->CPI);
    ReadTextOr(kPrinter, "LPI", "6", path, s->LPI, sizeof s->LPI);
    ReadTextOr(kPrinter, "Test", "0", path, s->Test, sizeof s->Test);

    NormaliseFontName(s->Font, sizeof s->Font);

    ReadTextOr(kPrinter, "TimeOut", "10", path, s->TimeOut, sizeof s->TimeOut);
    s->Record = static_cast<int32_t>(ReadNumberOr(kPrinter, "Record", path, 0));
    ReadTextOr(kPrinter, "RecordFile", "", path, s->RecordFile, sizeof s->RecordFile);
    if (s->RecordFile[0] == '\0') CopyText(s->RecordFile, sizeof s->RecordFile, DefaultRecordFile(dirs));

    // Only a playback run comes here with a retry limit; the file's value
    // replaces it, and a file without one keeps what the dialog chose.
    if (s->MaxRetries != 0) {
        uint32_t retries;
        if (ReadNumber(kPrinter, "MaxRetries", path, &retries)) s->MaxRetries = static_cast<int32_t>(retries);
    }

    RECT margin;
    if (ReadProfileStruct(kPrinter, "Margin", &margin, sizeof margin, path))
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
    WriteText(kPrinter, "DevModeSize", text, path);
    return WritePrivateProfileStructA(kPrinter, "DevMode", const_cast<void*>(devMode), size, path);
}

int32_t ReadSessionDevModeSize(const char* path) {
    return static_cast<int32_t>(ReadNumberOr(kPrinter, "DevModeSize", path, 0));
}

BOOL ReadSessionDevModeData(const char* path, void* out, uint32_t size) {
    return ReadProfileStruct(kPrinter, "DevMode", out, size, path);
}
