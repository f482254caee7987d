/*
 * Keeps drivers, cards, devices and host links as sections of one ini file per driver, and runs
 * the demo display and printer sessions opened on the devices. Callers walk the drivers and
 * devices to get handles; Driver and Device turn a handle back into an entry and read the driver's
 * file afresh. Calls that change a file hold mutex_ and then a StoreLock from the load to the
 * save, so no other process's change is overwritten. Screen, key and print calls work only between
 * OpenSession and CloseSession. Refusals are reported as 1, or as 0 where a handle is returned.
 */
#include "platform/gantrell/SessionServer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/gantrell/DriverKinds.h"
#include "platform/gantrell/Gantrell.h"
#include "platform/gantrell/DemoDisplayHost.h"
#include "platform/gantrell/DemoPrinterHost.h"
#include "platform/gantrell/DirectoryFiles.h"
#include "platform/gantrell/HostCodePage.h"
#include "platform/gantrell/IniFile.h"
#include "platform/gantrell/TableChoice.h"
#include "platform/gantrell/TestHooks.h"

namespace {

// A handle is a tag in the top byte and a list index plus one in the other 24 bits: the third
// driver is 0x4A000003. The tag keeps driver and device handles apart, and the added one keeps 0
// free to mean "none".
constexpr uint32_t kDriverTag = 0x4A000000;
constexpr uint32_t kDeviceTag = 0x5D000000;
constexpr uint32_t kTagMask = 0xFF000000;
// Host link ids run from 0 to 31.
constexpr int kHostLinks = 32;

const char kDriverSection[] = "Driver";

// The number is read back with atol after the 4 letters of "Card" or the 6 of "Device", so these
// prefixes and the offsets in the loops below must change together.
std::string CardSection(int slot) { return "Card" + std::to_string(slot); }
std::string DeviceSection(long uid) { return "Device" + std::to_string(uid); }
std::string HostSection(int id) { return "Host" + std::to_string(id); }

// Copies text into a fixed field, always terminated inside it.
void CopyText(char* field, size_t width, const std::string& text)
{
    // Clearing the whole field first supplies the terminator and leaves no old bytes behind the
    // text. A field of 8 takes at most 7 characters; the width must not be 0.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

// The text of a fixed field, never reading past it.
std::string FieldText(const char* field, size_t width)
{
    size_t n = 0;
    while (n < width && field[n])
        ++n;
    return std::string(field, n);
}

// The DLL name is tested before the kind, so the null device gets its own text whatever kind its
// name maps to.
std::string DefaultDescription(const std::string& dll, int kind)
{
    if (dll == "NULLDEV.DLL")
        return "Null Twinax Device Driver";
    switch (kind) {
    case kDriverVondraTwinax: return "Vondra Twinax Adapter Driver";
    case kDriverIbmTwinax: return "IBM Twinax Adapter Driver";
    case kDriverTn5250: return "TN5250 (TCP/IP) Driver";
    case kDriverAppc: return "SNA Server (APPC) Driver";
    case kDriverAppcRouter: return "APPC (PC Router) Driver";
    default: return "Unknown Connection Method Driver";
    }
}

// Goes into card records as MethodText; a kind not listed gives an empty text.
std::string MethodText(int kind)
{
    switch (kind) {
    case kDriverVondraTwinax: return "Vondra Adapter";
    case kDriverIbmTwinax: return "IBM Twinax Adapter";
    case kDriverTn5250: return "TN5250 over TCP/IP";
    case kDriverAppc: return "APPC through SNA Server";
    case kDriverAppcRouter: return "APPC through a PC router";
    default: return "";
    }
}

// The creation time of a running process as text, empty when it is gone.
// Process ids are soon used again, so an open device names its process by
// id and creation time.
std::string ProcessStart(DWORD pid)
{
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (!process)
        return "";
    FILETIME created, exited, kernel, user;
    std::string start;
    // An ended process can still be opened while someone holds a handle to it. Its handle is then
    // signalled, so only a wait that times out shows that it is running.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && GetProcessTimes(process, &created, &exited, &kernel, &user))
        start = std::to_string((static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime);
    CloseHandle(process);
    return start;
}

// Texts that programs store go on one line: '%', line breaks and blanks at
// either end are written as %XX, so no text can add lines to a driver's file.
std::string EncodeText(const std::string& v)
{
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(v[i]);
        // Only blanks at the ends need a code, because IniFile::Load trims values: " a%b" is
        // stored as "%20a%25b", while blanks inside a text stay readable.
        bool edge = i == 0 || i + 1 == v.size();
        if (c == '%' || c == '\r' || c == '\n' || ((c == ' ' || c == '\t') && edge)) {
            // Room for '%', two digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A '%' without two hexadecimal digits after it is kept as it stands, so "50%" written by hand
// reads as "50%". Decoded characters are not looked at again: "%2541" gives "%41", not "A".
std::string DecodeText(const std::string& v)
{
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '%' && i + 2 < v.size() && std::isxdigit(static_cast<unsigned char>(v[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(v[i + 2]))) {
            out += static_cast<char>(std::stoi(v.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += v[i];
        }
    }
    return out;
}

// Texts written with SetText have to be read with this, or their %XX codes would show.
std::string GetText(const IniFile& ini, const std::string& section, const char* key)
{
    return DecodeText(ini.Get(section, key));
}

void SetText(IniFile& ini, const std::string& section, const char* key, const std::string& value)
{
    ini.Set(section, key, EncodeText(value));
}

// The header must be the very first thing in the file; a blank or comment line before it means
// that the file is not taken as a driver's.
bool StartsWithDriverSection(const std::string& path)
{
    std::string text;
    return ReadSharedFile(path, text) && text.size() >= 8 && SameText(text.substr(0, 8), "[Driver]");
}

}  // namespace

// OpenSession fills either display or printer, and the other stays null; the calls below test the
// pointer to see which kind they have. The driver is an index into drivers_, which PollDriver
// compares.
struct SessionServer::Session {
    std::unique_ptr<DemoDisplayHost> display;
    std::unique_ptr<DemoPrinterHost> printer;
    size_t driver = 0;
};

// Defined here because destroying the session map needs the complete Session type.
SessionServer::SessionServer() = default;
SessionServer::~SessionServer() = default;

// One server per process, made on the first call. Handles index its lists, so they mean nothing in
// another process.
SessionServer& SessionServer::Instance()
{
    static SessionServer server;
    return server;
}

// The result ends with its separator, so that names can be appended directly. Without any
// separator in the path, or when the call fails, the current directory is used.
static std::string ModuleDir(HINSTANCE module)
{
    char path[MAX_PATH] = {};
    DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    std::string dir(path, n);
    size_t slash = dir.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : dir.substr(0, slash + 1);
}

// A directory named by an environment variable, with its closing backslash;
// empty when the variable is not set (or too long to be a path).
static std::string DirectoryFromEnvironment(const char* name)
{
    char value[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    // For a value that does not fit, Windows returns the size needed, which is caught here as
    // well. The longest value accepted has 258 characters, which leaves room for a closing
    // backslash and the terminator within MAX_PATH.
    if (n == 0 || n >= sizeof value - 1)
        return "";
    std::string dir = value;
    if (dir.back() != '\\' && dir.back() != '/')
        dir += '\\';
    return dir;
}

// Tries to create the directory on each call; that it usually exists already is no error, so the
// result is not looked at. CheckServer is the call that tells whether the directory is there.
std::string SessionServer::ServerDir()
{
    std::string dir = DirectoryFromEnvironment("GANTRELL_SERVER_DIR");
    if (dir.empty())
        dir = ModuleDir(module_) + "Gantrell\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

std::string SessionServer::DemoDir()
{
    std::string dir = DirectoryFromEnvironment("GANTRELL_DEMO_DIR");
    return dir.empty() ? ModuleDir(module_) + "demohost\\" : dir;
}

// ServerDir has just tried to create the directory, so 1 means that it does not exist and could
// not be made, or that the name belongs to a file.
int32_t SessionServer::CheckServer()
{
    std::string dir = ServerDir();
    DWORD attributes = GetFileAttributesA(dir.c_str());
    return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ? 0 : 1;
}

// Entries are marked absent, never removed or reordered, because driver handles are positions in
// this list. A driver whose file comes back gets its old handle again.
void SessionServer::Rescan()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    scanned_ = true;
    std::string dir = ServerDir();
    for (DriverEntry& d : drivers_)
        d.present = false;
    for (const std::string& name : DirectoryFiles(dir, "*")) {
        std::string path = dir + name;
        // A ".new" file is a store write that never finished.
        bool unfinished = name.size() > 4 && SameText(name.substr(name.size() - 4), ".new");
        if (unfinished || !StartsWithDriverSection(path))
            continue;
        auto known = std::find_if(drivers_.begin(), drivers_.end(),
                                  [&](const DriverEntry& d) { return SameText(d.file, path); });
        if (known != drivers_.end()) {
            known->present = true;
        } else {
            DriverEntry entry;
            entry.file = path;
            entry.present = true;
            drivers_.push_back(entry);
        }
    }
}

void SessionServer::ScanOnce()
{
    if (!scanned_)
        Rescan();
}

// Turns a driver handle into its list index and loads its file, so that each call works on current
// data. A driver whose file has gone, cannot be read or names no DLL is refused. The caller holds
// mutex_.
bool SessionServer::Driver(uint32_t handle, size_t& index, IniFile& ini)
{
    ScanOnce();
    if ((handle & kTagMask) != kDriverTag)
        return false;
    // For a handle without a number the subtraction wraps to a huge index, which the range check
    // refuses.
    index = (handle & ~kTagMask) - 1;
    if (index >= drivers_.size() || !drivers_[index].present)
        return false;
    if (!ini.Load(drivers_[index].file) || ini.Get(kDriverSection, "Dll").empty())
        return false;
    return true;
}

// The section is looked up in the fresh file, so a device that another process deleted is refused
// even though its handle is still in devices_.
bool SessionServer::Device(uint32_t handle, DeviceEntry& entry, IniFile& ini)
{
    if ((handle & kTagMask) != kDeviceTag)
        return false;
    size_t index = (handle & ~kTagMask) - 1;
    if (index >= devices_.size())
        return false;
    entry = devices_[index];
    size_t driver = 0;
    return Driver(kDriverTag | static_cast<uint32_t>(entry.driver + 1), driver, ini) &&
           ini.HasSection(DeviceSection(entry.uid));
}

// The list only grows, and the same driver and uid get the same handle each time. NextDevice
// relies on this to recognise the previous device.
uint32_t SessionServer::DeviceHandle(size_t driver, long uid)
{
    for (size_t i = 0; i < devices_.size(); ++i)
        if (devices_[i].driver == driver && devices_[i].uid == uid)
            return kDeviceTag | static_cast<uint32_t>(i + 1);
    devices_.push_back({driver, uid});
    return kDeviceTag | static_cast<uint32_t>(devices_.size());
}

int SessionServer::Kind(const IniFile& ini) const
{
    return DriverKindOfDllName(ini.Get(kDriverSection, "Dll").c_str());
}

// Starts over at 0 and returns 0 at the end. A fresh start looks at the directory again, except
// during a driver update.
uint32_t SessionServer::NextDriver(uint32_t previous)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (previous == 0 && updating_ == 0)
        Rescan();
    ScanOnce();
    size_t start = 0;
    if (previous != 0) {
        if ((previous & kTagMask) != kDriverTag)
            return 0;
        // The handle holds the index plus one, which is already the next index: 0x4A000002 is
        // entry 1, and the search goes on at entry 2.
        start = previous & ~kTagMask;   // index after the previous one
        if (start == 0 || start > drivers_.size())
            return 0;
    }
    for (size_t i = start; i < drivers_.size(); ++i)
        if (drivers_[i].present)
            return kDriverTag | static_cast<uint32_t>(i + 1);
    return 0;
}

// Shared body of the calls that return one text of a driver: pick chooses the text from the loaded
// file and CopyText cuts it to the field. The caller's buffer must really have width bytes.
template <typename Pick>
int32_t SessionServer::DriverText(uint32_t driver, char* out, size_t width, Pick pick)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    size_t index = 0;
    IniFile ini;
    if (!out || !Driver(driver, index, ini))
        return 1;
    CopyText(out, width, pick(index, ini));
    return 0;
}

int32_t SessionServer::DriverDescription(uint32_t driver, char* text)
{
    // A description stored in the file goes before the one derived from the DLL name.
    return DriverText(driver, text, kGantrellDescriptionSize, [this](size_t, const IniFile& ini) {
        return ini.Get(kDriverSection, "Description", DefaultDescription(ini.Get(kDriverSection, "Dll"), Kind(ini)));
    });
}

int32_t SessionServer::DriverDllName(uint32_t driver, char* name)
{
    return DriverText(driver, name, kGantrellDllNameSize,
                      [](size_t, const IniFile& ini) { return ini.Get(kDriverSection, "Dll"); });
}

int32_t SessionServer::DriverConfigFile(uint32_t driver, char* path)
{
    return DriverText(driver, path, kGantrellPathSize, [this](size_t index, const IniFile&) { return drivers_[index].file; });
}

int32_t SessionServer::Version(uint32_t driver, char* text)
{
    // Driver 0 asks for the version of the server itself. A null text goes on to DriverText, which
    // refuses it.
    if (driver == 0 && text) {
        CopyText(text, kGantrellVersionSize, "Gantrell 1.0 demo host");
        return 0;
    }
    return DriverText(driver, text, kGantrellVersionSize,
                      [](size_t, const IniFile& ini) { return ini.Get(kDriverSection, "Version", "1.0"); });
}

// Updates are counted, so they may nest. While the count is above 0, NextDriver and NameTaken
// leave the driver list as it is.
int32_t SessionServer::BeginDriverUpdate()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    ++updating_;
    return 0;
}

// An end without a begin does not push the count below 0. The list is read again here even when an
// outer update is still open.
int32_t SessionServer::EndDriverUpdate()
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (updating_ > 0)
        --updating_;
    Rescan();
    return 0;
}

// Names must be unique over all drivers, not just the one being changed. The entry under change is
// left out by driver and number; -1 stands for a device that has no uid yet. Callers hold the
// StoreLock, so no other user of the lock can take the name between this check and the save.
bool SessionServer::NameTaken(bool card, const std::string& name, size_t driver, long self)
{
    if (updating_ == 0)
        Rescan();   // another program may have installed a driver since
    for (size_t d = 0; d < drivers_.size(); ++d) {
        IniFile ini;
        size_t index = 0;
        if (!Driver(kDriverTag | static_cast<uint32_t>(d + 1), index, ini))
            continue;
        for (const std::string& section : ini.SectionNames()) {
            bool isCard = section.compare(0, 4, "Card") == 0;
            bool isDevice = section.compare(0, 6, "Device") == 0;
            if (card ? !isCard : !isDevice)
                continue;
            long id = std::atol(section.c_str() + (card ? 4 : 6));
            if (d == driver && id == self)
                continue;
            std::string other = GetText(ini, section, card ? "MethodName" : "DeviceName");
            if (other == name)
                return true;
        }
    }
    return false;
}

// A link may serve one device per driver file. A device without the key reads as -1 and so matches
// no id from 0 up.
bool SessionServer::LinkTaken(const IniFile& ini, int hostLinkId, long self) const
{
    for (const std::string& section : ini.SectionNames())
        if (section.compare(0, 6, "Device") == 0 && std::atol(section.c_str() + 6) != self &&
            ini.GetNumber(section, "HostLinkId", -1) == hostLinkId)
            return true;
    return false;
}

// Only the TN5250 and APPC families have host sections; GetHost and SetHost refuse the others.
bool SessionServer::HasHostLinks(const IniFile& ini) const
{
    int family = FamilyOfKind(Kind(ini));
    return family == kFamilyTn5250 || family == kFamilyAppc;
}

// Stores only what the caller may choose. InUse, MethodType and MethodText are worked out again by
// GetCard. The checks on name and IoBase are the callers' task.
int32_t SessionServer::WriteCard(IniFile& ini, size_t driver, const std::string& section, const std::string& name,
                                 const CardRecord& card)
{
    ini.SetNumber(section, "IoBase", card.IoBase);
    SetText(ini, section, "MethodName", name);
    ini.SetNumber(section, "HostCharSet", card.HostCharSet);
    return ini.Save(drivers_[driver].file) ? 0 : 1;
}

// An IoBase other than 0 is what marks a slot as holding a card; a section without one counts as
// empty.
bool SessionServer::ValidCardFor(const IniFile& ini, int slot) const
{
    return slot >= 0 && slot < CardsPerType(Kind(ini)) && ini.GetNumber(CardSection(slot), "IoBase", 0) != 0;
}

// A device is marked by the process id and start time of its user. For this process the session
// map decides, so a mark left by an earlier process with the same id does not count.
bool SessionServer::DeviceInUse(size_t driver, const IniFile& ini, long uid)
{
    long pid = ini.GetNumber(DeviceSection(uid), "InUsePid", 0);
    if (pid == 0)
        return false;
    if (static_cast<DWORD>(pid) == GetCurrentProcessId())
        return sessions_.count(DeviceHandle(driver, uid)) != 0;
    std::string start = ProcessStart(static_cast<DWORD>(pid));
    // If the id now belongs to another process, the creation times differ and the device is free
    // again, without anyone clearing the mark after a crash.
    return !start.empty() && start == ini.Get(DeviceSection(uid), "InUseSince");
}

// A card has no mark of its own: it is in use while a device on it is.
bool SessionServer::CardInUse(size_t driver, const IniFile& ini, int slot)
{
    for (const std::string& section : ini.SectionNames())
        if (section.compare(0, 6, "Device") == 0) {
            long uid = std::atol(section.c_str() + 6);
            if (ini.GetNumber(section, "CardNo", 0) == slot && DeviceInUse(driver, ini, uid))
                return true;
        }
    return false;
}

int32_t SessionServer::GetCard(uint32_t driver, uint32_t slot, CardRecord* card)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    size_t index = 0;
    IniFile ini;
    // The order of the tests matters: Kind reads the file that Driver has just loaded.
    if (!card || !Driver(driver, index, ini) || slot >= static_cast<uint32_t>(CardsPerType(Kind(ini))))
        return 1;
    std::memset(card, 0, sizeof *card);
    std::string section = CardSection(static_cast<int>(slot));
    // An empty slot within range is a success with a record of zeros, so callers can walk the
    // slots and look at IoBase.
    if (!ini.HasSection(section))
        return 0;
    card->IoBase = static_cast<uint16_t>(ini.GetNumber(section, "IoBase", 0));
    card->InUse = CardInUse(index, ini, static_cast<int>(slot)) ? 1 : 0;
    card->MethodType = static_cast<uint16_t>(Kind(ini));
    CopyText(card->MethodName, sizeof card->MethodName, GetText(ini, section, "MethodName"));
    CopyText(card->MethodText, sizeof card->MethodText, MethodText(Kind(ini)));
    card->HostCharSet = static_cast<uint8_t>(ini.GetNumber(section, "HostCharSet", 1));
    return 0;
}

// Refuses a slot that already holds a card, a record without IoBase or name, and a name already in
// use.
int32_t SessionServer::CreateCard(uint32_t driver, uint32_t slot, const CardRecord* card)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    // The methods that need both locks take mutex_ first and this one second; keep that order. The
    // file has to be loaded after the lock is held, or a change saved in between would be
    // overwritten.
    StoreLock lock;
    if (!lock.Held())
        return 1;
    size_t index = 0;
    IniFile ini;
    if (!card || !Driver(driver, index, ini) || slot >= static_cast<uint32_t>(CardsPerType(Kind(ini))))
        return 1;
    std::string section = CardSection(static_cast<int>(slot));
    std::string name = FieldText(card->MethodName, sizeof card->MethodName);
    if (ini.GetNumber(section, "IoBase", 0) != 0 || card->IoBase == 0 || name.empty() ||
        NameTaken(true, name, index, static_cast<long>(slot)))
        return 1;
    // Clears what a section without an IoBase may still hold, so that the new card starts from its
    // record alone.
    ini.RemoveSection(section);
    return WriteCard(ini, index, section, name, *card);
}

// Changes a card that exists; an empty slot needs CreateCard. The section is not removed first, so
// keys that WriteCard does not know survive.
int32_t SessionServer::SetCard(uint32_t driver, uint32_t slot, const CardRecord* card)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    size_t index = 0;
    IniFile ini;
    if (!card || !Driver(driver, index, ini) || !ValidCardFor(ini, static_cast<int>(slot)))
        return 1;
    std::string section = CardSection(static_cast<int>(slot));
    std::string name = FieldText(card->MethodName, sizeof card->MethodName);
    if (card->IoBase == 0 || name.empty() || NameTaken(true, name, index, static_cast<long>(slot)))
        return 1;
    return WriteCard(ini, index, section, name, *card);
}

// Needs only the section, not a valid IoBase, so an incomplete card can be deleted as well.
int32_t SessionServer::DeleteCard(uint32_t driver, uint32_t slot)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    size_t index = 0;
    IniFile ini;
    if (!Driver(driver, index, ini) || !ini.HasSection(CardSection(static_cast<int>(slot))))
        return 1;
    // A card keeps its devices' port: it goes only once they have gone.
    for (const std::string& section : ini.SectionNames())
        if (section.compare(0, 6, "Device") == 0 && ini.GetNumber(section, "CardNo", 0) == static_cast<long>(slot))
            return 1;
    ini.RemoveSection(CardSection(static_cast<int>(slot)));
    return ini.Save(drivers_[index].file) ? 0 : 1;
}

bool SessionServer::ReadDevice(size_t driver, const IniFile& ini, long uid, DeviceRecord& out)
{
    std::string s = DeviceSection(uid);
    if (!ini.HasSection(s))
        return false;
    // Zeroes padding too, so no stray memory reaches the caller.
    std::memset(&out, 0, sizeof out);
    out.InUse = DeviceInUse(driver, ini, uid) ? 1 : 0;
    out.ModelId = static_cast<uint8_t>(ini.GetNumber(s, "ModelId", 0));
    out.BaseId = static_cast<uint8_t>(ini.GetNumber(s, "BaseId", 0));
    out.HostCharSet = static_cast<uint8_t>(ini.GetNumber(s, "HostCharSet", 0));
    out.HostLinkId = static_cast<uint8_t>(ini.GetNumber(s, "HostLinkId", 0));
    CopyText(out.DeviceName, sizeof out.DeviceName, GetText(ini, s, "DeviceName"));
    out.CardNo = static_cast<uint16_t>(ini.GetNumber(s, "CardNo", 0));
    // The port name is not stored with the device but looked up from its card, so renaming the
    // card shows at once in all its devices.
    CopyText(out.PortName, sizeof out.PortName, GetText(ini, CardSection(out.CardNo), "MethodName"));
    CopyText(out.Comment, sizeof out.Comment, GetText(ini, s, "Comment"));
    CopyText(out.UserName, sizeof out.UserName, GetText(ini, s, "UserName"));
    out.IbmAddress = static_cast<uint8_t>(ini.GetNumber(s, "IbmAddress", 0));
    out.KeyboardId = static_cast<uint8_t>(ini.GetNumber(s, "KeyboardId", 0));
    out.LanguageId = static_cast<uint16_t>(ini.GetNumber(s, "LanguageId", 0));
    out.KeyboardType = static_cast<uint8_t>(ini.GetNumber(s, "KeyboardType", 0));
    out.KeyboardLanguageType = static_cast<uint8_t>(ini.GetNumber(s, "KeyboardLanguageType", 0));
    out.EmulatorCharSet = static_cast<uint8_t>(ini.GetNumber(s, "EmulatorCharSet", 0));
    return true;
}

// Changes the ini in memory only; the caller saves it. InUse and PortName are left out because
// ReadDevice derives them, and the InUsePid mark is not touched, so an open device stays marked
// while its record is changed.
void SessionServer::WriteDevice(IniFile& ini, long uid, const DeviceRecord& r)
{
    std::string s = DeviceSection(uid);
    ini.SetNumber(s, "ModelId", r.ModelId);
    ini.SetNumber(s, "BaseId", r.BaseId);
    ini.SetNumber(s, "HostCharSet", r.HostCharSet);
    ini.SetNumber(s, "HostLinkId", r.HostLinkId);
    SetText(ini, s, "DeviceName", FieldText(r.DeviceName, sizeof r.DeviceName));
    SetText(ini, s, "Comment", FieldText(r.Comment, sizeof r.Comment));
    SetText(ini, s, "UserName", FieldText(r.UserName, sizeof r.UserName));
    ini.SetNumber(s, "CardNo", r.CardNo);
    ini.SetNumber(s, "IbmAddress", r.IbmAddress);
    ini.SetNumber(s, "KeyboardId", r.KeyboardId);
    ini.SetNumber(s, "LanguageId", r.LanguageId);
    ini.SetNumber(s, "KeyboardType", r.KeyboardType);
    ini.SetNumber(s, "KeyboardLanguageType", r.KeyboardLanguageType);
    ini.SetNumber(s, "EmulatorCharSet", r.EmulatorCharSet);
}

// Walks the drivers in list order, or just the one given, and returns the device after previous. A
// previous handle that is not met on the way gives 0, like the end of the list.
uint32_t SessionServer::NextDevice(uint32_t previous, uint32_t driver)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    ScanOnce();
    std::vector<size_t> order;
    if (driver == 0) {
        for (size_t i = 0; i < drivers_.size(); ++i)
            order.push_back(i);
    } else {
        size_t index = 0;
        IniFile probe;
        if (!Driver(driver, index, probe))
            return 0;
        order.push_back(index);
    }
    // With no previous device the first one found is returned; otherwise this turns true once the
    // previous one has been passed.
    bool passed = previous == 0;
    for (size_t d : order) {
        IniFile ini;
        size_t index = 0;
        if (!Driver(kDriverTag | static_cast<uint32_t>(d + 1), index, ini))
            continue;
        std::vector<long> uids;
        for (const std::string& section : ini.SectionNames())
            if (section.compare(0, 6, "Device") == 0)
                uids.push_back(std::atol(section.c_str() + 6));
        // Sections stand in file order; sorting makes the walk steady, so uids 10, 2 and 7 come
        // out as 2, 7, 10.
        std::sort(uids.begin(), uids.end());
        for (long uid : uids) {
            uint32_t handle = DeviceHandle(d, uid);
            if (passed)
                return handle;
            if (handle == previous)
                passed = true;
        }
    }
    return 0;
}

// The device needs an existing card, a name not yet taken and a free host link. The handle is
// given out only after the file has been saved.
uint32_t SessionServer::CreateDevice(uint32_t driver, const DeviceRecord* record)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 0;
    size_t index = 0;
    IniFile ini;
    if (!record || !Driver(driver, index, ini) || !ValidCardFor(ini, record->CardNo))
        return 0;
    std::string name = FieldText(record->DeviceName, sizeof record->DeviceName);
    // Several devices may go without a name, so an empty one is not checked.
    if ((!name.empty() && NameTaken(false, name, index, -1)) || LinkTaken(ini, record->HostLinkId, -1))
        return 0;
    // The counter is stored so that the uid of a deleted device is not handed out again. The loop
    // covers a counter that lags behind: with NextDevice 4 and Device4 present, the new uid is 5
    // and 6 is stored.
    long uid = std::max(1L, ini.GetNumber(kDriverSection, "NextDevice", 1));
    while (ini.HasSection(DeviceSection(uid)))
        ++uid;
    ini.SetNumber(kDriverSection, "NextDevice", uid + 1);
    WriteDevice(ini, uid, *record);
    if (!ini.Save(drivers_[index].file))
        return 0;
    return DeviceHandle(index, uid);
}

int32_t SessionServer::GetDevice(uint32_t device, DeviceRecord* record)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    DeviceEntry entry;
    IniFile ini;
    if (!record || !Device(device, entry, ini))
        return 1;
    return ReadDevice(entry.driver, ini, entry.uid, *record) ? 0 : 1;
}

// The device itself is left out of the name and link checks, so a record can be written back with
// both unchanged.
int32_t SessionServer::SetDevice(uint32_t device, const DeviceRecord* record)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    DeviceEntry entry;
    IniFile ini;
    if (!record || !Device(device, entry, ini) || !ValidCardFor(ini, record->CardNo))
        return 1;
    std::string name = FieldText(record->DeviceName, sizeof record->DeviceName);
    if ((!name.empty() && NameTaken(false, name, entry.driver, entry.uid)) ||
        LinkTaken(ini, record->HostLinkId, entry.uid))
        return 1;
    WriteDevice(ini, entry.uid, *record);
    return ini.Save(drivers_[entry.driver].file) ? 0 : 1;
}

// Refused while any process has the device open. Its entry stays in devices_, since removing it
// would shift the handles of the devices after it.
int32_t SessionServer::DeleteDevice(uint32_t device)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    DeviceEntry entry;
    IniFile ini;
    if (!Device(device, entry, ini) || DeviceInUse(entry.driver, ini, entry.uid))
        return 1;
    ini.RemoveSection(DeviceSection(entry.uid));
    return ini.Save(drivers_[entry.driver].file) ? 0 : 1;
}

uint32_t SessionServer::DeviceDriver(uint32_t device)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    DeviceEntry entry;
    IniFile ini;
    if (!Device(device, entry, ini))
        return 0;
    return kDriverTag | static_cast<uint32_t>(entry.driver + 1);
}

// Returns a status, not a truth value: 0 means that the device exists. Other methods call it with
// mutex_ already held, which works because the mutex is recursive.
int32_t SessionServer::DeviceExists(uint32_t device)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    DeviceEntry entry;
    IniFile ini;
    return Device(device, entry, ini) ? 0 : 1;
}

// A link that was never set is no error: it gives empty texts and zero options.
int32_t SessionServer::GetHost(uint32_t driver, uint8_t id, HostRecord* host)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    size_t index = 0;
    IniFile ini;
    if (!host || !Driver(driver, index, ini))
        return 1;
    if (!HasHostLinks(ini) || id >= kHostLinks)
        return 1;
    std::memset(host, 0, sizeof *host);
    std::string s = HostSection(id);
    CopyText(host->HostText, sizeof host->HostText, GetText(ini, s, "Text"));
    host->AppcOptions = static_cast<uint32_t>(ini.GetNumber(s, "AppcOptions", 0));
    CopyText(host->Vctrl, sizeof host->Vctrl, GetText(ini, s, "Vctrl"));
    CopyText(host->PrintQ, sizeof host->PrintQ, GetText(ini, s, "PrintQ"));
    return 0;
}

int32_t SessionServer::SetHost(uint32_t driver, uint8_t id, const HostRecord* host)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    size_t index = 0;
    IniFile ini;
    if (!host || !Driver(driver, index, ini))
        return 1;
    if (!HasHostLinks(ini) || id >= kHostLinks)
        return 1;
    std::string s = HostSection(id);
    SetText(ini, s, "Text", FieldText(host->HostText, sizeof host->HostText));
    // Options with the top bit set are stored as a negative number and come back through the cast
    // in GetHost: 0x80000000 is written as -2147483648 and read as the same bits.
    ini.SetNumber(s, "AppcOptions", static_cast<long>(host->AppcOptions));
    SetText(ini, s, "Vctrl", FieldText(host->Vctrl, sizeof host->Vctrl));
    SetText(ini, s, "PrintQ", FieldText(host->PrintQ, sizeof host->PrintQ));
    return ini.Save(drivers_[index].file) ? 0 : 1;
}

// Returns an empty table when the resource is missing or shorter than 329 * 6 = 1974 bytes, so
// callers need to test only for empty. The bytes are copied because the resource memory belongs to
// the module.
std::vector<uint8_t> SessionServer::ScanCodeTable(const char* name)
{
    std::vector<uint8_t> table;
    HRSRC found = FindResourceA(module_, name, "KSCN");
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data && SizeofResource(module_, found) >= static_cast<DWORD>(kKscnSize)) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        table.assign(bytes, bytes + kKscnSize);
    }
    return table;
}

// Asks the hooks anew at each call and passes on a "no" as well, so the display hears when an
// override ends. A printer session is left alone.
void SessionServer::ApplyHooks(Session& session, TestHooks& hooks)
{
    uint8_t bits = 0;
    bool on = hooks.HostIndicators(bits);
    if (session.display)
        session.display->OverrideHostIndicators(on, bits);
}

// The pointer is good only while mutex_ is held, since CloseSession destroys the session.
SessionServer::Session* SessionServer::Find(uint32_t device)
{
    auto found = sessions_.find(device);
    return found == sessions_.end() ? nullptr : found->second.get();
}

// Starts the host first, then stores the in-use mark, and only then enters the session in the map.
// Any failure on the way drops the session with nothing stored. The StoreLock spans the InUse test
// and the save, so two processes cannot both open one device.
int32_t SessionServer::OpenSession(uint32_t device)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    DeviceEntry entry;
    IniFile ini;
    DeviceRecord record;
    if (!Device(device, entry, ini) || !ReadDevice(entry.driver, ini, entry.uid, record) || record.InUse)
        return 1;
    auto session = std::make_unique<Session>();
    session->driver = entry.driver;
    std::string error;
    // Any base id other than the display's opens a printer session.
    if (record.BaseId == kBaseIdDisplay) {
        // The display's own tables: its screens in its code page, its keys
        // by its scan-code table (the US one while a keyboard has none).
        DeviceTables tables = TablesForDevice(record.EmulatorCharSet, record.ModelId);
        std::vector<uint8_t> table = ScanCodeTable(tables.kscn);
        if (table.empty())
            table = ScanCodeTable("KSCN_USA");
        HostCodePage page;
        if (table.empty() || !HostCodePage::Load(tables.dsxl, page))
            return 1;
        session->display = std::make_unique<DemoDisplayHost>(DemoDir() + "screens\\", table, page);
        char first[64] = {};
        DWORD n = GetEnvironmentVariableA("GANTRELL_START_SCREEN", first, sizeof first);
        // A name that does not fit the 64 bytes is ignored in favour of "signon", since the call
        // then returns the size needed.
        std::string start = n > 0 && n < sizeof first ? first : "signon";
        if (!session->display->Start(start, error))
            return 1;
    } else {
        session->printer = std::make_unique<DemoPrinterHost>();
        if (!session->printer->Start(DemoDir() + "jobs\\", error))
            return 1;
    }
    ini.SetNumber(DeviceSection(entry.uid), "InUsePid", static_cast<long>(GetCurrentProcessId()));
    // DeviceInUse compares this time as well as the id, so the two keys have to be written
    // together.
    ini.Set(DeviceSection(entry.uid), "InUseSince", ProcessStart(GetCurrentProcessId()));
    if (!ini.Save(drivers_[entry.driver].file))
        return 1;
    sessions_[device] = std::move(session);
    return 0;
}

int32_t SessionServer::CloseSession(uint32_t device)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    StoreLock lock;
    if (!lock.Held())
        return 1;
    if (!Find(device))
        return 1;
    // The mark comes off first: a close that cannot be stored leaves the
    // session open and says so, rather than a device shown in use for good.
    DeviceEntry entry;
    IniFile ini;
    // When the device has vanished from the store there is no mark to clear, and the session is
    // still closed.
    if (Device(device, entry, ini)) {
        std::string s = DeviceSection(entry.uid);
        // Only a mark carrying this process's id is cleared, never that of another process.
        if (ini.GetNumber(s, "InUsePid", 0) == static_cast<long>(GetCurrentProcessId())) {
            ini.SetNumber(s, "InUsePid", 0);
            ini.Set(s, "InUseSince", "");
            if (!ini.Save(drivers_[entry.driver].file))
                return 1;
        }
    }
    sessions_.erase(device);
    return 0;
}

// The record is zeroed first, so a device that exists but is not open succeeds with
// SystemAvailable 0.
int32_t SessionServer::GetStatus(uint32_t device, SessionStatus* status, bool dropSystem, TestHooks& hooks)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!status)
        return 1;
    std::memset(status, 0, sizeof *status);
    if (DeviceExists(device) != 0)
        return 1;
    Session* session = Find(device);
    if (!session)
        return 0;   // not open: no host session
    if (session->display) {
        ApplyHooks(*session, hooks);
        // The display is brought up to the present time before its status is taken, or the status
        // would lag behind.
        session->display->Advance(GetTickCount());
        session->display->TakeStatus(*status);
    }
    if (session->printer) {
        // Raised before the code is reported, so that it can show in this same call.
        if (uint8_t reset = hooks.TakeResetCode())
            session->printer->RaiseReset(reset);
        status->ResetCode = session->printer->ReportResetCode();
    }
    status->SystemAvailable = dropSystem ? 0 : 1;
    return 0;
}

// Fails for a printer or a device that is not open. The range and the buffer go to the display as
// given, and its result is returned.
int32_t SessionServer::ReadScreen(uint32_t device, uint32_t start, uint32_t count, uint8_t* buffer)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Session* session = Find(device);
    if (!session || !session->display || DeviceExists(device) != 0)
        return 1;
    session->display->Advance(GetTickCount());
    return session->display->ReadScreen(start, count, buffer);
}

// The hooks are applied before the key is sent, so the display handles it with the current
// override in place.
int32_t SessionServer::SendScanCode(uint32_t device, uint8_t code, TestHooks& hooks)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Session* session = Find(device);
    if (!session || !session->display || DeviceExists(device) != 0)
        return 1;
    ApplyHooks(*session, hooks);
    return session->display->SendScanCode(code, GetTickCount());
}

// An open printer session succeeds with no bits set; a device that is not open is refused, unlike
// in GetStatus.
int32_t SessionServer::Indicators(uint32_t device, uint8_t* indicators, TestHooks& hooks)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!indicators)
        return 1;
    *indicators = 0;
    Session* session = Find(device);
    if (!session || DeviceExists(device) != 0)
        return 1;
    if (session->display) {
        ApplyHooks(*session, hooks);
        session->display->Advance(GetTickCount());
        *indicators = session->display->ReportIndicators();
    }
    return 0;
}

// A known device that is not open succeeds with 0; only an unknown device or a null pointer is
// refused.
int32_t SessionServer::SystemAvailable(uint32_t device, uint8_t* available, bool dropSystem)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!available)
        return 1;
    *available = 0;
    if (DeviceExists(device) != 0)
        return 1;
    *available = (Find(device) && !dropSystem) ? 1 : 0;
    return 0;
}

// Display sessions are refused, as they have no printer to take the state.
int32_t SessionServer::SetPrinterState(uint32_t device, uint8_t statusByte, uint8_t cancelCode, uint8_t started)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    Session* session = Find(device);
    if (!session || !session->printer || DeviceExists(device) != 0)
        return 1;
    session->printer->SetState(statusByte, cancelCode, started);
    return 0;
}

// The length is set to 0 before the other checks, so a refused call never leaves an old count that
// looks like data.
int32_t SessionServer::ReadPrintData(uint32_t device, uint8_t* buffer, uint16_t* length)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (!length)
        return 1;
    *length = 0;
    Session* session = Find(device);
    if (!buffer || !session || !session->printer || DeviceExists(device) != 0)
        return 1;
    session->printer->Read(buffer, *length, GetTickCount());
    return 0;
}

// Moves the displays on this driver forward even when nobody reads them. It reaches only sessions
// opened in this process and skips printers.
int32_t SessionServer::PollDriver(uint32_t driver)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    size_t index = 0;
    IniFile ini;
    if (!Driver(driver, index, ini))
        return 1;
    // Read once, so that all displays advance to the same moment.
    DWORD now = GetTickCount();
    for (auto& s : sessions_)
        if (s.second->driver == index && s.second->display)
            s.second->display->Advance(now);
    return 0;
}
