// What a driver installation registered, kept in section [Uninstall] of the
// display emulator's settings file under the driver's configuration file
// name: blank-separated entries, each followed by one blank; ":<service>"
// for a Windows NT service, any other entry a virtual device driver's file
// name. A list of virtual device drivers begins with one blank.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class UninstallList
{
public:
    UninstallList() = default;

    // Splits a stored value at white space. Entries that are no plain file
    // or service name (a hand-edited or damaged value) are dropped, so a
    // removal never acts on a path.
    static UninstallList Parse(const std::string& value);

    void AddVxDFile(const std::string& name) { m_vxdFiles.push_back(name); }
    void AddService(const std::string& name) { m_services.push_back(name); }

    const std::vector<std::string>& VxDFiles() const { return m_vxdFiles; }
    const std::vector<std::string>& Services() const { return m_services; }
    bool IsEmpty() const { return m_vxdFiles.empty() && m_services.empty(); }

    // The stored form: " a.386 b.386 " for virtual device drivers, ":svc "
    // for services (each service its own ":" so every reader can tell it).
    std::string Value() const;

    // The value under key (a configuration file's name and extension) in
    // settingsFile, "" when missing.
    static std::string Read(const std::string& settingsFile, const std::string& key);
    // FALSE when the key could not be an ini key (empty, '=', or starting
    // with '[' or ';') or the write failed.
    static BOOL Write(const std::string& settingsFile, const std::string& key, const std::string& value);

private:
    std::vector<std::string> m_vxdFiles;
    std::vector<std::string> m_services;
};
