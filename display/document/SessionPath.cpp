// The path rule of new session files.
#include "display/document/SessionPath.h"
#include <cstring>
#include <string>

namespace {

std::string FileNameOf(const char* name)
{
    std::string text = name ? name : "";
    // The cast keeps characters from 0x80 up from counting as negative and so as control
    // characters. "PRT/1" becomes "PRT_1".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32 || std::strchr("\\/:*?\"<>|", c))
            c = '_';
    // These two names mean folders, so they turn into "_" and "__".
    if (text == "." || text == "..")
        text.assign(text.size(), '_');
    return text;
}

}  // namespace

void BuildSessionPath(const char* name, BOOL display, const char* homeDir, const char* startupDir,
                      CPathName* out)
{
    std::string directory = homeDir && *homeDir ? homeDir : (startupDir ? startupDir : "");
    // An empty directory gets no backslash, which leaves a relative path instead of one at the
    // drive's root.
    if (!directory.empty() && directory.back() != '\\')
        directory += '\\';
    out->SetPath(directory + FileNameOf(name) + (display ? ".QZD" : ".QZP"));
}
