// The demo host behind a printer device: once the printer is started it
// delivers the SCS print jobs of the job files, one block a read. A job file
// is plain text, one statement a line; it holds one job or several:
//   text "<text>"     ANSI text, sent in the host code page
//   hex <xx> <xx> ... bytes as they are (SCS controls such as 15 new line,
//                     0C form feed, 0D carriage return)
//   block <n>         the data after it goes in blocks of at most n bytes
//                     (1-272; 272 at the start of each file)
//   pause <n>         the next n reads find nothing, then the data goes on
//   wait <ms>         nothing is delivered for that many milliseconds (from
//                     the read that reaches it), so a printer's time-out runs
//   end               the job ends here; what follows is the next job
// '#' starts a comment line. Every file, and every part between two "end"
// lines, is a print job of its own: a cancel drops the rest of the job being
// delivered and the next read starts the next job.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct PrintStep {
    enum Kind { Block, EmptyReads, Quiet } kind = Block;
    std::vector<uint8_t> data;   // Block: the bytes of one read
    uint32_t count = 0;          // EmptyReads: reads; Quiet: milliseconds
};

struct PrintJob {
    std::vector<PrintStep> steps;
};

// Adds the jobs of one job file; FALSE with error set ("line n: ...") when
// the text is malformed. A job without data is left out.
bool ParsePrintJobs(const std::string& text, std::vector<PrintJob>& out, std::string& error);

class DemoPrinterHost {
public:
    static constexpr uint8_t kCancelRequest = 0x01;   // StatusByte: the user cancelled the job

    // Reads every *.job file of the directory, in name order.
    bool Start(const std::string& jobDir, std::string& error);
    void SetState(uint8_t statusByte, uint8_t cancelCode, uint8_t printerStarted);
    // Copies the next block and sets length; 0 = nothing waiting.
    void Read(uint8_t* buffer, uint16_t& length, DWORD now);
    // A host reset or clear: reported in the status until the printer
    // answers it. Any printer state sent after the reset was reported is its
    // answer: a reset that restarts the print job comes back as a plain
    // restart (status byte 2), the others with the reset-seen bit.
    void RaiseReset(uint8_t code) { resetCode_ = code; resetReported_ = false; }
    uint8_t ReportResetCode()
    {
        resetReported_ = resetCode_ != 0;
        return resetCode_;
    }
    bool Started() const { return started_; }

private:
    void NextJob();
    // TRUE while the current job has blocks still to deliver.
    bool DataLeft() const;

    std::vector<PrintJob> jobs_;
    size_t job_ = 0;
    size_t step_ = 0;
    uint32_t emptyReads_ = 0;   // of the pause being served
    bool quietStarted_ = false;
    DWORD quietSince_ = 0;
    bool delivering_ = false;   // a block of the current job has gone out
    bool started_ = false;
    uint8_t resetCode_ = 0;
    bool resetReported_ = false;
};
