/*
 * Keeps an ini file as an ordered list of sections with their entries and moves it between memory
 * and disk. Load fills the list through ReadSharedFile, lookups and changes go through Find and
 * SameText, so names match without regard to case, and Save writes the whole list back. A change
 * to a shared file has to run as StoreLock, Load, Set or RemoveSection, Save, because Save
 * replaces everything other processes wrote since the Load.
 */
#include "platform/gantrell/IniFile.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// How long a read or a store write waits for a file another process holds.
constexpr DWORD kReplaceWaitMs = 2000;

// Cuts blanks and line ends from both ends only: for " a b \r" the first kept index is 1 and the
// last 3, which gives "a b".
std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

// The sizes are compared first because lstrcmpiA stops at a null byte and compares by the user's
// locale.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

bool ReadSharedFile(const std::string& path, std::string& text, bool* missing)
{
    text.clear();
    if (missing)
        *missing = false;
    // Readers share delete access, so that a store write can replace the file
    // while they hold it open; they see the old file or the new, never half.
    FileHandle file;
    // The unsigned difference from start stays right when the tick count wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    for (DWORD start = GetTickCount();;) {
        HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Taken at once, since any later system call may overwrite the thread's last error.
        DWORD error = GetLastError();
        file.Reset(opened);
        if (file)
            break;
        // A directory that does not exist counts as a missing file too.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            if (missing)
                *missing = true;
            return false;
        }
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || GetTickCount() - start > kReplaceWaitMs)
            return false;
        Sleep(1);
    }
    char chunk[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr))
            return false;
        // A successful read of no bytes is the end of the file.
        if (got == 0)
            return true;
        text.append(chunk, got);
    }
}

// Repeated sections are merged and the last value of a repeated key wins. Entries before the first
// section header are dropped. After a failed read the object is empty, not left with its former
// contents.
bool IniFile::Load(const std::string& path)
{
    sections_.clear();
    std::string text;
    bool missing = false;
    if (!ReadSharedFile(path, text, &missing))
        return missing;
    std::istringstream in(text);
    std::string line;
    Section* current = nullptr;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        if (t[0] == '[') {
            size_t close = t.find(']');
            if (close == std::string::npos)
                continue;
            std::string name = Trim(t.substr(1, close - 1));
            current = Find(name);
            if (!current) {
                sections_.push_back({name, {}});
                // The pointer is taken after push_back, which may move every section in memory.
                current = &sections_.back();
            }
            continue;
        }
        // Only the first '=' divides the line, so "A=b=c" gives key "A" and value "b=c".
        size_t eq = t.find('=');
        if (!current || eq == std::string::npos)
            continue;
        std::string key = Trim(t.substr(0, eq));
        std::string value = Trim(t.substr(eq + 1));
        bool replaced = false;
        for (Entry& e : current->entries)
            if (SameText(e.key, key)) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.push_back({key, value});
    }
    return true;
}

// Comment lines are not written back, because Load does not keep them.
bool IniFile::Save(const std::string& path) const
{
    std::string text;
    for (const Section& s : sections_) {
        text += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            text += e.key + "=" + e.value + "\r\n";
        text += "\r\n";
    }
    // Written beside and moved into place, so a reader never sees half a file.
    std::string temp = path + ".new";
    {
        // Binary mode keeps "\r\n" as written. The inner block closes the file before the move,
        // which Windows refuses while a handle without delete sharing is open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << text;
        // Flushing brings a full disk to light here, while the old file is still in place.
        if (!out.flush())
            return false;
    }
    // A reader of another program that opened the file without sharing delete
    // access (or the system, for a moment) can refuse the replace: try again
    // briefly rather than lose the write.
    for (DWORD start = GetTickCount();;) {
        if (MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        DWORD error = GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || GetTickCount() - start > kReplaceWaitMs)
            break;
        Sleep(1);
    }
    // The old file is still whole at this point; only the copy beside it goes.
    DeleteFileA(temp.c_str());
    return false;
}

// The pointer holds only until a section is added or removed.
IniFile::Section* IniFile::Find(const std::string& section)
{
    for (Section& s : sections_)
        if (SameText(s.name, section))
            return &s;
    return nullptr;
}

const IniFile::Section* IniFile::Find(const std::string& section) const
{
    for (const Section& s : sections_)
        if (SameText(s.name, section))
            return &s;
    return nullptr;
}

bool IniFile::HasSection(const std::string& section) const
{
    return Find(section) != nullptr;
}

// A key that is present but empty gives the empty string, not the fallback.
std::string IniFile::Get(const std::string& section, const std::string& key, const std::string& fallback) const
{
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameText(e.key, key))
                return e.value;
    return fallback;
}

// Base 0 reads "0x1F" as 31 and "010" as 8. An empty value or one with trailing text, such as
// "12a", gives the fallback.
long IniFile::GetNumber(const std::string& section, const std::string& key, long fallback) const
{
    std::string v = Get(section, key);
    if (v.empty())
        return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 0);
    return (end && *end == 0) ? n : fallback;
}

// Changes memory only, and keeps the place and spelling of an existing key.
void IniFile::Set(const std::string& section, const std::string& key, const std::string& value)
{
    Section* s = Find(section);
    if (!s) {
        sections_.push_back({section, {}});
        s = &sections_.back();
    }
    for (Entry& e : s->entries)
        if (SameText(e.key, key)) {
            e.value = value;
            return;
        }
    s->entries.push_back({key, value});
}

void IniFile::SetNumber(const std::string& section, const std::string& key, long value)
{
    Set(section, key, std::to_string(value));
}

// Stopping at the first match is enough, since Load and Set never store a section name twice.
void IniFile::RemoveSection(const std::string& section)
{
    for (size_t i = 0; i < sections_.size(); ++i)
        if (SameText(sections_[i].name, section)) {
            sections_.erase(sections_.begin() + static_cast<long>(i));
            return;
        }
}

std::vector<std::string> IniFile::SectionNames() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

// An abandoned mutex counts as owned: its holder ended without releasing it, and Save swaps whole
// files, so the store is still readable. The "Local\\" prefix limits sharing to one logon session.
StoreLock::StoreLock() : mutex_(CreateMutexA(nullptr, FALSE, "Local\\GantrellStoreLock")), owned_(false)
{
    if (mutex_) {
        DWORD r = WaitForSingleObject(mutex_.Get(), 10000);
        owned_ = (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED);
    }
}

// Windows lets only the owning thread release a mutex, so the lock must be destroyed on the thread
// that made it.
StoreLock::~StoreLock()
{
    if (owned_)
        ReleaseMutex(mutex_.Get());
}
