// The driver list file of a driver disk (.QZI, ini format): the drivers on
// the disk and, for each, the files to copy and what to register.
//
// The disk is outside input. Every file it names is used as a plain name
// (directory dropped, no device name, nothing that could leave the folder
// it is joined to), so no entry can make the installation write outside the
// session server's directory.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/DriverService.h"

// Bits of a driver's Options value.
enum DriverOptions : int {
    kDriverRestartWindows = 1,
    kDriverSetUpFirstDevice = 2,
    kDriverWindows95Only = 4,
    kDriverWindowsNtOnly = 8,
};

// A Service entry's level outside StartByEveryone .. StartByNobody: the
// user chooses in the service security dialog.
constexpr int kServiceLevelChoose = 0;

struct DriverServiceEntry {
    std::string file;         // as the disk gives it, directory and all
    std::string displayName;  // the file entry when the disk gives none
    int level = kServiceLevelChoose;
    // The entry's number as the disk writes it (0 without one), for the
    // trace: an unusual level such as 7 shows as itself.
    int written = 0;
};

class DriverListFile
{
public:
    static constexpr int kMaxNames = 20;    // Name0 .. Name19
    static constexpr int kMaxEntries = 20;  // <prefix>1 .. <prefix>20

    explicit DriverListFile(const std::string& path);

    const std::string& Path() const { return m_strPath; }

    // The non-empty Name<n> values in key order; gaps are skipped.
    std::vector<std::string> DriverNames() const;

    std::string Requires(const std::string& driver) const;
    int Options(const std::string& driver) const;
    std::string ConfigFile(const std::string& driver) const;

    // The value of <prefix><n>, "" when missing or out of range.
    std::string Entry(const std::string& driver, const char* prefix, int n) const;

    // The .QZI's drive and directory with Root appended, as a path whose
    // file part the entries replace: a Root without a closing backslash
    // loses its last component.
    std::string SourceDirectory() const;
    // The source of a file entry; "" when the entry is no plain file name.
    std::string SourcePath(const std::string& entry) const;

private:
    std::string Value(const std::string& section, const std::string& key) const;

    std::string m_strPath;
};

// Whether a driver may be installed on the platform (PlatformId: 3 Windows
// 95, 4 Windows NT). Both system bits together fit no platform.
BOOL DriverFitsPlatform(int options, int platformId);

// The entry's file name and extension once any directory (or drive) is
// dropped. FALSE, name untouched, when what is left is empty, "." or "..",
// a device name (CON, NUL, COM1, LPT1 ..., with or without extension), ends
// with a point or blank, or holds a character no file name may hold.
BOOL PlainDriverFileName(const std::string& entry, std::string* name);

// A Service entry split at its first two commas: file, display name, level.
DriverServiceEntry ParseServiceEntry(const std::string& value);

// The session server's path (which ends with a backslash before its file
// part) with the file part replaced by a plain name; "" when name is not
// one.
std::string ServerDirectoryFile(const std::string& serverPath, const std::string& name);
