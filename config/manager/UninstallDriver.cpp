/*
 * Removes a driver in a fixed order: configuration file, companion ini file, services, then
 * system.ini device lines. The services and device lines come from the list stored under the
 * configuration file's name. A file that cannot be deleted ends the removal before the list is
 * read, so the registrations then stay as they are.
 */
#include "config/manager/UninstallDriver.h"

#include "common/DriverService.h"
#include "common/ResourceMessageBox.h"
#include "common/SystemIniEditor.h"
#include "common/TraceClient.h"
#include "config/manager/DriverUpdate.h"
#include "config/manager/UninstallList.h"
#include "platform/framework/CFileException.h"
#include "platform/gantrell/Gantrell.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

AnotherEmulatorQuery g_anotherEmulator = nullptr;

// A directory of that name does not count as a file.
bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that is already gone is no error, so a removal that stopped halfway can be repeated.
void DeleteOrThrow(const std::string& path)
{
    if (FileExists(path) && !DeleteFileA(path.c_str()))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), path.c_str());
}

}  // namespace

void SetAnotherEmulatorQuery(AnotherEmulatorQuery query)
{
    g_anotherEmulator = query;
}

BOOL AnotherEmulatorRuns()
{
    return g_anotherEmulator && g_anotherEmulator();
}

BOOL IsProgramOwnedIniFile(const std::string& nameExt)
{
    static const char* const kOwned[] = {"system.ini",  "win.ini",     "control.ini", "protocol.ini",
                                         "progman.ini", "kolvarin.ini", "brimoran.ini", "qelsnas.ini"};
    // The table is in lower case, so the name is lowered first: "SYSTEM.INI" matches "system.ini".
    std::string name = LowerAnsi(nameExt);
    for (const char* owned : kOwned)
        if (name == owned)
            return TRUE;
    return FALSE;
}

void UninstallDriver(CPathName configFile, CPathName companionFile, const std::string& settingsFile)
{
    if (AnotherEmulatorRuns()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
        return;
    }
    DriverUpdate update;
    try {
        DeleteOrThrow(configFile.GetPath());
        // A driver named SYSTEM.QZC must not take system.ini with it.
        if (IsProgramOwnedIniFile(companionFile.GetNameExt(TRUE)))
            Trace(("Uninstall: kept " + companionFile.GetPath() + "\n").c_str());
        else
            DeleteOrThrow(companionFile.GetPath());

        // The list lives in the settings file, so it can still be read after the configuration
        // file is deleted; just the name is needed as key.
        UninstallList list = UninstallList::Parse(UninstallList::Read(settingsFile, configFile.GetNameExt(TRUE)));
        for (const std::string& service : list.Services()) {
            // A service with link services is left in place and the user is told; the loop goes on
            // with the next one.
            if (HasLinkServices(service.c_str()))
                ResourceMessageBox(MB_OK, IDS_CFG_SHARED_SNA_SERVICE, service.c_str());
            else
                RemoveDriverService(service.c_str());
        }
        for (const std::string& vxd : list.VxDFiles()) {
            try {
                EditSystemIniDevice(vxd, FALSE);
            } catch (const CFileException& e) {
                // Caught here so that the message names system.ini and not the configuration file.
                // The remaining entries would edit the same file, so the loop stops.
                ReportFileError("system.ini", e.m_cause);
                break;
            }
        }
    } catch (const CFileException& e) {
        ReportFileError(configFile.GetPath().c_str(), e.m_cause);
    }
}
