/*
 * Declares the resource module lookup, which this build answers with null.
 */
#pragma once
#include <windows.h>
HINSTANCE GetResourceModule();
