/*
 * Reads a driver list, a profile file with a Drivers section and one section per driver, and
 * checks the file names it contains. Nothing but the path is kept, so each query reads the file
 * again. SourcePath and ServerDirectoryFile both pass names through PlainDriverFileName and answer
 * an unusable one with an empty string, which callers must test. DriverFitsPlatform and
 * ParseServiceEntry work on values already read.
 */
#include "config/manager/DriverListFile.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/PathName.h"

namespace {

// Profile values of a driver list are at most 259 characters.
constexpr DWORD kValueSize = 260;

std::string Upper(std::string text)
{
    // toupper is defined only for unsigned char values and EOF, so a character above 0x7F must be
    // cast first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsDeviceName(const std::string& name)
{
    // Windows takes a device name before any extension and trailing blanks.
    std::string base = Upper(name.substr(0, name.find('.')));
    // For "nul .txt" the cut at the point leaves "NUL ", which matches the table only once the
    // blank is gone.
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"};
    for (const char* device : kDevices)
        if (base == device)
            return true;
    // Ports count with a single digit from 1 to 9: com1.txt is cut to COM1 and matches, COM10 is
    // too long and COM0 fails the digit test.
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone must leave here, because substr throws when it starts at npos.
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

DriverListFile::DriverListFile(const std::string& path) : m_strPath(path) {}

std::string DriverListFile::Value(const std::string& section, const std::string& key) const
{
    char value[kValueSize] = {};
    // A missing file, section or key gives the empty default, so callers cannot tell a missing
    // value from an empty one. A longer value is cut but still terminated.
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, kValueSize, m_strPath.c_str());
    return value;
}

std::vector<std::string> DriverListFile::DriverNames() const
{
    std::vector<std::string> names;
    // Gaps in the numbering are skipped: Name0 and Name2 without Name1 give two names, so a
    // position in the result is not the number in the key.
    for (int n = 0; n < kMaxNames; ++n) {
        std::string name = Value("Drivers", "Name" + std::to_string(n));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string DriverListFile::Requires(const std::string& driver) const
{
    return Value(driver, "Requires");
}

int DriverListFile::Options(const std::string& driver) const
{
    return static_cast<int>(GetPrivateProfileIntA(driver.c_str(), "Options", 0, m_strPath.c_str()));
}

std::string DriverListFile::ConfigFile(const std::string& driver) const
{
    return Value(driver, "ConfigFile");
}

// Entries count from 1, while the driver names count from 0: prefix File with n = 3 reads the key
// File3. A number out of range looks like a missing entry.
std::string DriverListFile::Entry(const std::string& driver, const char* prefix, int n) const
{
    if (n < 1 || n > kMaxEntries || !prefix)
        return std::string();
    return Value(driver, prefix + std::to_string(n));
}

// Root is appended to the folder of the list itself; without that value the folder alone is the
// result.
std::string DriverListFile::SourceDirectory() const
{
    CPathName list(m_strPath);
    return list.GetDriveDir(TRUE, TRUE) + Value("Drivers", "Root");
}

std::string DriverListFile::SourcePath(const std::string& entry) const
{
    std::string name;
    if (!PlainDriverFileName(entry, &name))
        return std::string();
    CPathName source(SourceDirectory());
    return source.GetDriveDir(TRUE, TRUE) + name;
}

// The flags are tested one by one: with neither set every platform fits, with both set none does,
// since platformId cannot be 3 and 4 at once.
BOOL DriverFitsPlatform(int options, int platformId)
{
    if ((options & kDriverWindows95Only) && platformId != 3)
        return FALSE;
    if ((options & kDriverWindowsNtOnly) && platformId != 4)
        return FALSE;
    return TRUE;
}

// Cuts the entry down to its file part and accepts it only if that can name an ordinary file.
// sub\abc.sys gives abc.sys, while an entry ending in a backslash leaves nothing and is refused.
// name may be null for a mere check and is written only on success.
BOOL PlainDriverFileName(const std::string& entry, std::string* name)
{
    size_t cut = entry.find_last_of("\\/:");
    std::string plain = cut == std::string::npos ? entry : entry.substr(cut + 1);
    if (plain.empty() || plain == "." || plain == ".." || IsDeviceName(plain))
        return FALSE;
    // Windows drops a trailing point or blank, so such a name is another file.
    if (plain.back() == '.' || plain.back() == ' ')
        return FALSE;
    for (char c : plain) {
        // Without the cast, a character above 0x7F could be negative and would be refused as a
        // control character.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::strchr("<>\"|?*", c))
            return FALSE;
    }
    if (name)
        *name = plain;
    return TRUE;
}

// Takes a file, a display name and a start level, parted by commas: "abc.sys, My Driver, 2" gives
// three trimmed parts. Without a comma the whole value is the file, which then also serves as the
// display name, and the level keeps its default.
DriverServiceEntry ParseServiceEntry(const std::string& value)
{
    DriverServiceEntry entry;
    size_t first = value.find(',');
    entry.file = Trim(value.substr(0, first));
    if (first != std::string::npos) {
        size_t second = value.find(',', first + 1);
        entry.displayName = Trim(value.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                      : second - first - 1));
        if (second != std::string::npos) {
            std::string level = Trim(value.substr(second + 1));
            char* end = nullptr;
            long number = std::strtol(level.c_str(), &end, 10);
            // written takes the number as it was read, even outside the range of levels. level
            // changes only if the whole text is a number from StartByEveryone to StartByNobody, so
            // "2x" sets written to 2 and leaves level alone.
            if (number >= INT_MIN && number <= INT_MAX)
                entry.written = static_cast<int>(number);
            if (!level.empty() && end && *end == '\0' && number >= StartByEveryone &&
                number <= StartByNobody)
                entry.level = static_cast<int>(number);
        }
    }
    if (entry.displayName.empty())
        entry.displayName = entry.file;
    return entry;
}

// A name with a path is refused, not shortened: for sub\abc.dll the plain form differs from the
// name. With the server path C:\Srv\server.exe, abc.dll gives C:\Srv\abc.dll; a server path
// without a backslash names no directory and gives an empty string.
std::string ServerDirectoryFile(const std::string& serverPath, const std::string& name)
{
    std::string plain;
    if (!PlainDriverFileName(name, &plain) || plain != name)
        return std::string();
    size_t cut = serverPath.find_last_of('\\');
    if (cut == std::string::npos)
        return std::string();
    return serverPath.substr(0, cut + 1) + plain;
}
