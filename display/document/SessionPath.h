// Where a new session file for a device goes.
#pragma once
#include <windows.h>
#include "common/PathName.h"

// homeDir/name.QZD (display) or .QZP (printer); the start-up directory
// when the home directory is empty. Characters a file name cannot hold are
// replaced by '_', so a device name never reaches another folder.
void BuildSessionPath(const char* name, BOOL display, const char* homeDir, const char* startupDir,
                      CPathName* out);
