// The plain files of a directory that match a pattern, in name order
// (case ignored).
#pragma once

#include <string>
#include <vector>

std::vector<std::string> DirectoryFiles(const std::string& dir, const char* pattern);
