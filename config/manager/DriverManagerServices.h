// What the driver manager and the driver installation need from the display
// emulator's application object, which this library cannot name: its
// settings (the driver disk last used) and its settings file (where the
// [Uninstall] lists live). The program installs them once at start-up.
#pragma once

#include <string>

struct EmulatorSettings;

struct DriverManagerServices {
    EmulatorSettings* (*Settings)() = nullptr;
    std::string (*SettingsFile)() = nullptr;
};

void InstallDriverManagerServices(const DriverManagerServices& services);

// The program's settings, or nullptr before the program installed them.
EmulatorSettings* DriverManagerSettings();
// The program's settings file; "Kolvarin.ini" (the Windows directory's)
// before the program installed its own.
std::string DriverManagerSettingsFile();
