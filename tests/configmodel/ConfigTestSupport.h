// What the configuration model's tests share: a session-server store seeded
// with one driver of each kind, files put back as they were, the message
// box captions the box watcher needs, and the texts the system shows.
#pragma once

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/gantrell/Gantrell.h"
#include "common/ResourceMessageBox.h"
#include "tests/commonui/BoxWatcher.h"
#include "tests/sessionserver/GantrellTestStore.h"

// A file of the Windows directory, put back (or removed) when the test ends.
class SavedFile {
public:
    explicit SavedFile(const std::string& name) : m_path(WindowsDir() + name)
    {
        std::ifstream in(m_path, std::ios::binary);
        m_existed = static_cast<bool>(in);
        if (m_existed) {
            std::ostringstream text;
            text << in.rdbuf();
            m_text = text.str();
        }
    }
    ~SavedFile()
    {
        SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (m_existed) {
            std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
            out << m_text;
        } else {
            DeleteFileA(m_path.c_str());
        }
    }
    SavedFile(const SavedFile&) = delete;
    SavedFile& operator=(const SavedFile&) = delete;

    const std::string& Path() const { return m_path; }

    static std::string WindowsDir()
    {
        char dir[MAX_PATH] = {};
        GetWindowsDirectoryA(dir, MAX_PATH);
        std::string path = dir;
        if (path.empty() || path.back() != '\\')
            path += '\\';
        return path;
    }

private:
    std::string m_path;
    std::string m_text;
    bool m_existed = false;
};

inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string ProfileText(const std::string& file, const char* section, const char* key)
{
    char text[300] = {};
    GetPrivateProfileStringA(section, key, "\x01", text, sizeof text, file.c_str());
    return text;
}

// Boxes carry the product name as caption, by which the watcher finds them.
inline void UseProductCaption()
{
    MessageBoxSettings settings;
    settings.productName = "Quorvin Client";
    SetMessageBoxSettings(settings);
}

// The texts of the boxes, as the system shows them.
namespace texts {
constexpr const char* WriteFailed = "Unable to write this configuration, please reconfigure this device.";
constexpr const char* InUse =
    "Unable to write this device configuration as the device is in use. Please close any sessions using this "
    "device and try again.";
constexpr const char* RestartCancelled = "Windows restart cancelled.";
}  // namespace texts

// A store with one driver of each kind, each with one connection method in
// slot 0: "Vondra0", "IBM Twinax0", "TCP/IP", "SNA Server", "PC Router".
class SeededStore {
public:
    SeededStore()
    {
        UseProductCaption();
        vondra = store.AddDriverWithCard("vondra.cfg", "VONDRA.DLL", 0, "Vondra0");
        ibm = store.AddDriverWithCard("ibm.cfg", "IBMORVEL.DLL", 0, "IBM Twinax0");
        tn5250 = store.AddDriverWithCard("tn5250.cfg", "KRN5250T.DLL", 0, "TCP/IP");
        sna = store.AddDriverWithCard("sna.cfg", "KRN5250.DLL", 0, "SNA Server");
        router = store.AddDriverWithCard("router.cfg", "KRN5250L.DLL", 0, "PC Router");
    }

    // Makes the named session-server call fail from now on.
    void FailCall(const char* function) const
    {
        store.WriteFile("testhooks.ini", std::string("[Hooks]\r\nFailCall=") + function + "\r\n");
    }
    void FailNothing() const { DeleteFileA((store.Dir() + "testhooks.ini").c_str()); }

    GantrellTestStore store;
    GantrellDriver vondra = 0, ibm = 0, tn5250 = 0, sna = 0, router = 0;
};
