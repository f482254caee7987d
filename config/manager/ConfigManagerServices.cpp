/*
 * Holds the one table of callbacks for the manager and derives its file paths from the session
 * sheet's services. Each sheet callback is tested before it is called, so the paths can be asked
 * for before the program has installed anything; a missing service then counts as an empty string.
 */
#include "config/manager/ConfigManagerServices.h"

#include "common/PathName.h"
#include "config/manager/RecordText.h"
#include "config/sheet/SheetServices.h"
#include "display/document/SessionPath.h"

namespace {
ConfigManagerServices g_services;
}

// The table is copied, so the caller's struct need not outlive the call. A second call replaces
// the whole table, including entries the new one leaves null.
void InstallConfigManagerServices(const ConfigManagerServices& services) { g_services = services; }

const ConfigManagerServices& GetConfigManagerServices() { return g_services; }

std::string ManagerSettingsFile()
{
    const SheetServices& sheet = GetSheetServices();
    return sheet.SettingsFile ? sheet.SettingsFile().str() : std::string();
}

std::string SessionPathOf(const char* name, BOOL display)
{
    const SheetServices& sheet = GetSheetServices();
    const EmulatorSettings* settings = sheet.ProgramSettings ? sheet.ProgramSettings() : nullptr;
    const std::string home = settings ? FieldText(settings->HomeDir) : std::string();
    const std::string startup = sheet.StartupDirectory ? sheet.StartupDirectory().str() : std::string();
    CPathName path;
    BuildSessionPath(name, display, home.c_str(), startup.c_str(), &path);
    return path.GetPath();
}
