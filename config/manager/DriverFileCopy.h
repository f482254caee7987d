// One file of a driver disk copied into the session server's directory
// through the LZ library, which expands a compressed (SZDD) file under the
// name its header records. Every failure is reported to the user here.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Called once both files are open, before the copy: source, destination.
using ShowCopyFunction = std::function<void(const std::string& from, const std::string& to)>;

// source: the file on the disk; serverPath: the session server's path,
// whose file part the expanded name replaces. TRUE with the destination in
// `copied` when the file was copied whole.
BOOL CopyDriverFile(const std::string& source, const std::string& serverPath, std::string* copied,
                    const ShowCopyFunction& showCopy);

// The messages of the LZ library's negative results: opening a file (path:
// the file that failed) and copying (source and destination).
void ReportLzOpenError(int result, const std::string& path);
void ReportLzCopyError(int result, const std::string& source, const std::string& destination);
