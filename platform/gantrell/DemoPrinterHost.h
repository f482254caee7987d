// The demo host behind a printer device: once the printer is started it
// delivers the SCS print jobs of the job files, in blocks of at most 272
// bytes, one block a read. A job file is plain text, one statement a line:
//   text "<text>"     ANSI text, sent in the host code page
//   hex <xx> <xx> ... bytes as they are (SCS controls such as 15 new line,
//                     0C form feed, 0D carriage return)
// '#' starts a comment line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// FALSE with error set ("line n: ...") when the text is malformed.
bool ParsePrintJob(const std::string& text, std::vector<uint8_t>& out, std::string& error);

class DemoPrinterHost {
public:
    // Reads every *.job file of the directory, in name order.
    bool Start(const std::string& jobDir, std::string& error);
    void SetState(uint8_t statusByte, uint8_t cancelCode, uint8_t printerStarted);
    // Copies the next block (at most 272 bytes) and sets length; 0 = nothing waiting.
    void Read(uint8_t* buffer, uint16_t& length);
    bool Started() const { return started_; }

private:
    std::vector<std::vector<uint8_t>> jobs_;
    size_t job_ = 0;
    size_t offset_ = 0;
    bool started_ = false;
};
