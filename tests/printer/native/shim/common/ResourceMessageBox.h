/*
 * Declares the message box call, which shows nothing in this build.
 */
#pragma once
#include <windows.h>
int ResourceMessageBox(UINT style, UINT stringId, ...);
