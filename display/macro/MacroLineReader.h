// Reads a macro file line by line. The file is read as bytes: a 0x1A that a
// recorded CONTROL+Z wrote is an ordinary character, not the end of the
// file, and a last line without a line feed keeps its last character. A
// line ends at a line feed (a carriage return before it is dropped) or
// after 1023 characters, the rest then being the next line.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

class MacroLineReader {
public:
    static constexpr std::size_t MaxLine = 1023;

    bool Open(const char* path);
    void Close() { file_.reset(); }
    bool IsOpen() const { return file_ != nullptr; }
    void Rewind();
    // False at the end of the file.
    bool ReadLine(std::string& line);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};
