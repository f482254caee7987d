/*
 * Loads string-table texts from one module handle shared by the program.
 */
#include "common/ResourceString.h"

namespace {
HINSTANCE g_module = nullptr;
}

HINSTANCE GetResourceModule()
{
    return g_module ? g_module : GetModuleHandleA(nullptr);
}

void SetResourceModule(HINSTANCE module)
{
    // The handle is only borrowed: the module must stay loaded while set here, and null returns to
    // the program's own.
    g_module = module;
}

std::string LoadResourceString(UINT id)
{
    // A string table entry holds at most 4097 characters.
    char buffer[4098];
    int n = LoadStringA(GetResourceModule(), id, buffer, sizeof(buffer));
    return n > 0 ? std::string(buffer, n) : std::string();
}
