/*
 * Keeps the program's two callbacks in one function-local static that the installer overwrites and
 * the two getters read, testing each pointer before the call.
 */
#include "config/manager/DriverManagerServices.h"

namespace {

DriverManagerServices& Installed()
{
    static DriverManagerServices services;
    return services;
}

}  // namespace

void InstallDriverManagerServices(const DriverManagerServices& services)
{
    Installed() = services;
}

EmulatorSettings* DriverManagerSettings()
{
    return Installed().Settings ? Installed().Settings() : nullptr;
}

std::string DriverManagerSettingsFile()
{
    return Installed().SettingsFile ? Installed().SettingsFile() : std::string("Kolvarin.ini");
}
