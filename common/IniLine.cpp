#include "common/IniLine.h"

#include <cctype>
#include <cstring>

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = std::strlen(prefix);
    return text.size() >= n && _strnicmp(text.c_str(), prefix, n) == 0;
}

} // namespace

BOOL CIniLine::IsEnhSection() const
{
    return StartsWithNoCase(*this, "[386Enh]") ? TRUE : FALSE;
}

BOOL CIniLine::IsDeviceLineFor(const CPathName& driver) const
{
    std::string name = driver.GetNameExt(TRUE);
    if (name.empty())
        return FALSE;
    // Keys and file names both ignore case in Windows.
    if (!StartsWithNoCase(*this, "device="))
        return FALSE;
    std::string value = substr(std::strlen("device="));
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    // The file is the last component: "vbtd.vxd" is not the device
    // "c:\drv\myvbtd.vxd", nor one in a folder called "vbtd.vxd".
    size_t last = value.find_last_of("\\/:");
    std::string file = last == std::string::npos ? value : value.substr(last + 1);
    size_t first = 0;
    while (first < file.size() && std::isspace(static_cast<unsigned char>(file[first])))
        ++first;
    file.erase(0, first);
    return _stricmp(file.c_str(), name.c_str()) == 0 ? TRUE : FALSE;
}
