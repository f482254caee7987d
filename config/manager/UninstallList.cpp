/*
 * Converts between the stored text of an installation's registrations and two lists, one of
 * services and one of virtual device drivers, and reads and writes that text as an ini value.
 * Parse and Value are counterparts: " a.386 :svc " gives one entry in each list and comes back
 * unchanged.
 */
#include "config/manager/UninstallList.h"

#include "common/TokenString.h"
#include "config/manager/DriverListFile.h"

namespace {
const char kSection[] = "Uninstall";
}

UninstallList UninstallList::Parse(const std::string& value)
{
    UninstallList list;
    CTokenString tokens(value);
    int position = 0;
    for (std::string token = tokens.NextToken(&position, FALSE); !token.empty();
         token = tokens.NextToken(&position, FALSE)) {
        bool service = token[0] == ':';
        std::string name = service ? token.substr(1) : token;
        std::string plain;
        // A name must pass the check and also come out of it unaltered; otherwise the entry is
        // dropped and the next one is tried.
        if (!PlainDriverFileName(name, &plain) || plain != name)
            continue;
        if (service)
            list.m_services.push_back(name);
        else
            list.m_vxdFiles.push_back(name);
    }
    return list;
}

std::string UninstallList::Value() const
{
    // The leading blank depends on the drivers alone: services by themselves give ":svc ", and two
    // empty lists give "".
    std::string value = m_vxdFiles.empty() ? "" : " ";
    for (const std::string& file : m_vxdFiles)
        value += file + " ";
    for (const std::string& service : m_services)
        value += ":" + service + " ";
    return value;
}

std::string UninstallList::Read(const std::string& settingsFile, const std::string& key)
{
    char value[260] = {};
    if (key.empty())
        return std::string();
    GetPrivateProfileStringA(kSection, key.c_str(), "", value, sizeof value, settingsFile.c_str());
    return value;
}

BOOL UninstallList::Write(const std::string& settingsFile, const std::string& key, const std::string& value)
{
    // An equals sign would end the key early, and a leading bracket or semicolon would make the
    // line a section header or a comment.
    if (key.empty() || key.find('=') != std::string::npos || key[0] == '[' || key[0] == ';')
        return FALSE;
    return WritePrivateProfileStringA(kSection, key.c_str(), value.c_str(), settingsFile.c_str());
}
