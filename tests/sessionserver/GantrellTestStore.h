// A private session-server store for one test: a fresh directory that the
// server uses while the object lives (inherited by child processes), with
// helpers to install drivers and to add cards and devices.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/gantrell/Gantrell.h"
#include "common/NewRecords.h"

// The server finds its store through an environment variable of the whole process, so two of these
// objects must not live at the same time. The static helpers work on whichever store that variable
// names; the const ones also use dir_, which ends in a backslash so that file names can be
// appended directly.
class GantrellTestStore {
public:
    GantrellTestStore()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // Separates stores that one process makes within the same clock tick; the process id
        // separates test programs running side by side.
        static int counter = 0;
        dir_ = std::string(temp) + "gantrell-test-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(++counter) + "-" + std::to_string(GetTickCount()) + "\\";
        // The directory exists before the variable names it, so the server is not pointed at a
        // missing path.
        CreateDirectoryA(dir_.c_str(), nullptr);
        SetEnvironmentVariableA("GANTRELL_SERVER_DIR", dir_.c_str());
    }

    ~GantrellTestStore()
    {
        // A null value deletes a variable. All four go, including those a test may have set
        // itself, so nothing carries over into the next test, and the server is no longer directed
        // here when the tree is removed.
        for (const char* name : {"GANTRELL_TEST_HOOKS", "GANTRELL_SERVER_DIR", "GANTRELL_DEMO_DIR",
                                 "GANTRELL_START_SCREEN"})
            SetEnvironmentVariableA(name, nullptr);
        RemoveTree(dir_);
    }

    // A copy's destructor would delete the directory while the other object still uses it.
    GantrellTestStore(const GantrellTestStore&) = delete;
    GantrellTestStore& operator=(const GantrellTestStore&) = delete;

    const std::string& Dir() const { return dir_; }

    // The demo host's screens and jobs come from this store's "demo\"
    // (its "screens\" and "jobs\"), starting with the screen named.
    void UseOwnDemoHost(const char* startScreen = nullptr) const
    {
        // Parents come first, because CreateDirectoryA makes only the last part of a path.
        for (const char* sub : {"demo\\", "demo\\screens\\", "demo\\jobs\\"})
            CreateDirectoryA((dir_ + sub).c_str(), nullptr);
        SetEnvironmentVariableA("GANTRELL_DEMO_DIR", (dir_ + "demo\\").c_str());
        // Without a start screen the null pointer removes the variable, so an earlier choice does
        // not linger.
        SetEnvironmentVariableA("GANTRELL_START_SCREEN", startScreen);
    }

    void WriteFile(const std::string& name, const std::string& text) const
    {
        // Binary mode keeps the "\r\n" of the callers as written. The stream closes on return, so
        // AddDriver's file is complete before the driver update ends.
        std::ofstream out(dir_ + name, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // Installs a driver the way a driver installation does: its configuration
    // file appears in the server directory during a driver update.
    GantrellDriver AddDriver(const std::string& file, const std::string& dll) const
    {
        GantrellBeginDriverUpdate();
        WriteFile(file, "[Driver]\r\nDll=" + dll + "\r\n");
        GantrellEndDriverUpdate();
        // The new driver's handle is found by walking the drivers and comparing full configuration
        // paths without regard to case; 0 means the server did not list the file.
        for (GantrellDriver d = GantrellNextDriver(0); d; d = GantrellNextDriver(d)) {
            char path[kGantrellPathSize] = {};
            if (GantrellGetDriverConfigFile(d, path) == 0 && lstrcmpiA(path, (dir_ + file).c_str()) == 0)
                return d;
        }
        return 0;
    }

    // A driver with one connection method; 0 when either could not be made.
    GantrellDriver AddDriverWithCard(const std::string& file, const std::string& dll, int slot,
                                     const char* method) const
    {
        GantrellDriver driver = AddDriver(file, dll);
        return driver && AddCard(driver, slot, method) ? driver : 0;
    }

    static int CountDrivers()
    {
        int n = 0;
        for (GantrellDriver d = GantrellNextDriver(0); d; d = GantrellNextDriver(d))
            ++n;
        return n;
    }

    static int CountDevices()
    {
        int n = 0;
        for (GantrellDevice d = GantrellNextDevice(0, 0); d; d = GantrellNextDevice(d, 0))
            ++n;
        return n;
    }

    static bool AddCard(GantrellDriver driver, int slot, const char* name)
    {
        CardRecord card;
        InitCardRecord(card);
        // lstrcpynA cuts a name that is too long and still terminates it; the same holds for the
        // device name and host text below.
        lstrcpynA(card.MethodName, name, sizeof card.MethodName);
        return GantrellCreateCard(driver, static_cast<uint32_t>(slot), &card) == 0;
    }

    // Returns the new device's handle, or 0 on failure, unlike AddCard and SetHost, which turn the
    // server's zero result into true. The defaults are filled in first, so the assignments after
    // them win.
    static GantrellDevice AddDevice(GantrellDriver driver, int slot, const char* name, int hostLinkId,
                                    uint8_t baseId = kBaseIdDisplay)
    {
        DeviceRecord record;
        InitDeviceRecord(record, driver, slot, 1);
        lstrcpynA(record.DeviceName, name, sizeof record.DeviceName);
        record.HostLinkId = static_cast<uint8_t>(hostLinkId);
        // Keeps the address within 0 to 6 however many devices a test adds: link 6 gives 6, link 7
        // gives 0 and link 8 gives 1.
        record.IbmAddress = static_cast<uint8_t>(hostLinkId % 7);
        record.BaseId = baseId;
        return GantrellCreateDevice(driver, &record);
    }

    static bool SetHost(GantrellDriver driver, int hostLinkId, const char* text)
    {
        HostRecord host;
        std::memset(&host, 0, sizeof host);
        lstrcpynA(host.HostText, text, sizeof host.HostText);
        return GantrellSetHostRecord(driver, static_cast<uint8_t>(hostLinkId), &host) == 0;
    }

private:
    // Works depth first, because RemoveDirectoryA removes only an empty directory. The path passed
    // in must end in a backslash, as the recursive call ensures.
    static void RemoveTree(const std::string& dir)
    {
        WIN32_FIND_DATAA found;
        HANDLE find = FindFirstFileA((dir + "*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::string name = found.cFileName;
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    DeleteFileA((dir + name).c_str());
                else if (name != "." && name != "..")
                    RemoveTree(dir + name + "\\");
            } while (FindNextFileA(find, &found));
            // An open search handle keeps the directory in use, so it is closed before the
            // removal.
            FindClose(find);
        }
        RemoveDirectoryA(dir.c_str());
    }

    std::string dir_;
};
