// Strings come from the current resource module: the program itself, or the
// language resource library once the program has loaded one.
#pragma once

#include <windows.h>

#include <string>

HINSTANCE GetResourceModule();
void SetResourceModule(HINSTANCE module);

// The string of the given id, or "" when the resource module has none.
std::string LoadResourceString(UINT id);
