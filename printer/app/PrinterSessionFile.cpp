#include "printer/app/PrinterSessionFile.h"

#include "common/TraceClient.h"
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

BOOL WriteNumber(const char* section, const char* key, uint32_t value, const char* path) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", value);
    return WriteText(section, key, text, path);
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

std::string DefaultRecordFile(const RecordFileDirs& dirs) {
    std::string dir = dirs.homeDir && *dirs.homeDir ? dirs.homeDir
                      : dirs.startDir             ? dirs.startDir
                                                  : "";
    if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
    std::string path = dir + "dump.qzs";
    CharLowerBuffA(&path[0], static_cast<DWORD>(path.size()));
    return path;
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

BOOL WritePrinterSession(const char* path, const SessionConfig* session,
                         const PrinterSettings* s, DWORD* error, const DevModeWriter& writeDevMode) {
    if (!WriteText(kSession, "HostLinkName", session->HostLinkName, path)) {
        DWORD code = GetLastError();
        if (error) *error = code;
        TracePrintf("ERROR WRITING QZP FILE %s (error=%ld)", path, static_cast<long>(code));
        return FALSE;
    }
    WriteText(kSession, "ServerName", session->ServerName, path);
    WriteNumber(kSession, "Active", static_cast<uint32_t>(session->Active), path);
    WriteNumber(kSession, "Size", static_cast<uint32_t>(session->Size), path);
    WriteNumber(kSession, "Left", static_cast<uint32_t>(session->Left), path);
    WriteNumber(kSession, "Top", static_cast<uint32_t>(session->Top), path);
    WriteNumber(kSession, "Width", static_cast<uint32_t>(session->Width), path);
    WriteNumber(kSession, "Height", static_cast<uint32_t>(session->Height), path);

    WriteText(kPrinter, "Driver", s->Driver, path);
    WriteText(kPrinter, "Device", s->Device, path);
    WriteText(kPrinter, "Output", s->Output, path);
    WriteText(kPrinter, "HostDefault", s->HostDefault, path);
    WriteText(kPrinter, "AutoRotate", s->AutoRotate, path);
    WriteNumber(kPrinter, "Condense", static_cast<uint32_t>(s->Condense), path);
    WriteText(kPrinter, "Orientation", s->Orientation, path);
    WriteText(kPrinter, "CPI", s->CPI, path);
    WriteText(kPrinter, "LPI", s->LPI, path);
    WriteText(kPrinter, "Test", s->Test, path);
    WriteText(kPrinter, "Font", s->Font, path);
    WriteText(kPrinter, "TimeOut", s->TimeOut, path);
    WriteNumber(kPrinter, "Record", static_cast<uint32_t>(s->Record), path);
    WriteText(kPrinter, "RecordFile", s->RecordFile, path);
    char retries[16];
    std::snprintf(retries, sizeof retries, "%ld", static_cast<long>(s->MaxRetries));
    WriteText(kPrinter, "MaxRetries", retries, path);
    RECT margin = s->Margin;
    WritePrivateProfileStructA(kPrinter, "Margin", &margin, sizeof margin, path);

    return writeDevMode ? writeDevMode(path) : TRUE;
}

BOOL SavePrinterSession(const char* path, const SessionConfig* session,
                        const PrinterSettings* settings, const SaveRetryPrompt& askRetry,
                        const DevModeWriter& writeDevMode) {
    DWORD error = 0;
    if (WritePrinterSession(path, session, settings, &error, writeDevMode)) return TRUE;
    for (;;) {
        if (WritePrinterSession(path, session, settings, &error, writeDevMode)) return TRUE;
        if (!askRetry || !askRetry(path, error)) return FALSE;
    }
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
