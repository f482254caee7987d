#include "config/manager/ConfigManagerServices.h"

namespace {
ConfigManagerServices g_services;
}

void InstallConfigManagerServices(const ConfigManagerServices& services) { g_services = services; }

const ConfigManagerServices& GetConfigManagerServices() { return g_services; }
