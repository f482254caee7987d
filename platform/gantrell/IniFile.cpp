#include "platform/gantrell/IniFile.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

bool IniFile::Load(const std::string& path)
{
    sections_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes == INVALID_FILE_ATTRIBUTES;
    }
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
                current = &sections_.back();
            }
            continue;
        }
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
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out << text;
        if (!out.flush())
            return false;
    }
    return MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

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

std::string IniFile::Get(const std::string& section, const std::string& key, const std::string& fallback) const
{
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameText(e.key, key))
                return e.value;
    return fallback;
}

long IniFile::GetNumber(const std::string& section, const std::string& key, long fallback) const
{
    std::string v = Get(section, key);
    if (v.empty())
        return fallback;
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 0);
    return (end && *end == 0) ? n : fallback;
}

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

StoreLock::StoreLock() : mutex_(CreateMutexA(nullptr, FALSE, "Local\\GantrellStoreLock")), owned_(false)
{
    if (mutex_) {
        DWORD r = WaitForSingleObject(mutex_.Get(), 10000);
        owned_ = (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED);
    }
}

StoreLock::~StoreLock()
{
    if (owned_)
        ReleaseMutex(mutex_.Get());
}
