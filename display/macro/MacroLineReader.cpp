/*
 * Hands out a macro file one line at a time from a byte stream it owns and can restart from the
 * top.
 */
#include "display/macro/MacroLineReader.h"

bool MacroLineReader::Open(const char* path)
{
    file_.reset(path ? std::fopen(path, "rb") : nullptr);
    return file_ != nullptr;
}

void MacroLineReader::Rewind()
{
    if (file_)
        std::rewind(file_.get());
}

bool MacroLineReader::ReadLine(std::string& line)
{
    line.clear();
    if (!file_)
        return false;
    int c = EOF;
    // The size is tested first, so at the limit no character is read and lost.
    while (line.size() < MaxLine && (c = std::fgetc(file_.get())) != EOF) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return !line.empty() || c != EOF;
}
