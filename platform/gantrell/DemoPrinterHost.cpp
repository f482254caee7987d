/*
 * Parses job text into steps and serves them to a printer one read at a time. JobBuilder collects
 * bytes and cuts them into blocks when a statement other than data, or the end of the text,
 * arrives. Read then walks the jobs by job_ and step_, passing finished pauses and waits until it
 * can deliver a block. Start must load the jobs first, and SetState must report the printer as
 * started before anything is delivered.
 */
#include "platform/gantrell/DemoPrinterHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/gantrell/GantrellRecords.h"
#include "platform/gantrell/DirectoryFiles.h"
#include "platform/gantrell/HostCodePage.h"

namespace {

// The number after a statement's name, within [low, high].
bool Count(const std::string& rest, size_t at, long low, long high, uint32_t& out)
{
    std::string digits = rest.substr(at);
    digits.erase(0, digits.find_first_not_of(" \t"));
    // For blank text the search gives npos, and adding 1 wraps to 0, so the string stays empty and
    // is refused below.
    digits.erase(digits.find_last_not_of(" \t") + 1);
    char* end = nullptr;
    long v = std::strtol(digits.c_str(), &end, 10);
    // The whole text must be a number, so "12x" fails. A value too large for long comes back as
    // LONG_MAX, which exceeds the limits used here.
    if (digits.empty() || !end || *end || v < low || v > high)
        return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// The name must end the line or be followed by a blank, so "blocks 5" is not taken for "block".
bool Statement(const std::string& rest, const char* name)
{
    size_t n = std::strlen(name);
    return rest.compare(0, n, name) == 0 && (rest.size() == n || rest[n] == ' ' || rest[n] == '\t');
}

// Builds the jobs of one file: data waits until a statement that is not data
// cuts it into blocks of the size in force.
class JobBuilder {
public:
    explicit JobBuilder(std::vector<PrintJob>& out) : out_(out) {}

    void Data(uint8_t b) { pending_.push_back(b); }

    // Cuts the waiting bytes into blocks: 600 bytes at size 272 become 272, 272 and 56. The size
    // must be at least 1 or the loop would not end; the parser's range check ensures that.
    void Flush()
    {
        for (size_t at = 0; at < pending_.size(); at += blockSize_) {
            PrintStep step;
            size_t n = std::min(pending_.size() - at, blockSize_);
            step.data.assign(pending_.begin() + static_cast<long>(at), pending_.begin() + static_cast<long>(at + n));
            job_.steps.push_back(std::move(step));
        }
        pending_.clear();
    }

    void BlockSize(uint32_t n)
    {
        // Bytes already waiting are cut at the old size before the new one takes effect. The size
        // then outlasts End and applies to later jobs of the same text.
        Flush();
        blockSize_ = n;
    }

    void Step(PrintStep::Kind kind, uint32_t count)
    {
        Flush();
        PrintStep step;
        step.kind = kind;
        step.count = count;
        job_.steps.push_back(step);
    }

    void End()
    {
        Flush();
        bool hasData = std::any_of(job_.steps.begin(), job_.steps.end(),
                                   [](const PrintStep& s) { return s.kind == PrintStep::Block; });
        if (hasData)
            out_.push_back(std::move(job_));
        // A fresh job is needed in both cases: a moved-from one has no defined content, and the
        // pauses of a dropped one must not leak into the next.
        job_ = PrintJob();
    }

private:
    std::vector<PrintJob>& out_;
    PrintJob job_;
    std::vector<uint8_t> pending_;
    size_t blockSize_ = kPrintDataBlockMax;
};

}  // namespace

bool ParsePrintJobs(const std::string& text, std::vector<PrintJob>& out, std::string& error)
{
    // Jobs gather in a local list, so an error leaves the caller's list untouched.
    std::vector<PrintJob> jobs;
    JobBuilder builder(jobs);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::string rest = line.substr(start);
        std::string where = "line " + std::to_string(number) + ": ";
        uint32_t n = 0;
        if (Statement(rest, "text")) {
            size_t open = rest.find('"');
            // The last quote on the line closes the text, so quotes inside it are printed as they
            // are.
            size_t close = rest.rfind('"');
            if (open == std::string::npos || close == open) {
                error = where + "text \"<text>\"";
                return false;
            }
            for (size_t i = open + 1; i < close; ++i) {
                uint8_t host = UsaCodePage().ToHost(static_cast<uint8_t>(rest[i]));
                // Codes below 0x40 are refused as unprintable; control bytes go through "hex"
                // instead.
                if (host < 0x40) {
                    error = where + "character without a host code";
                    return false;
                }
                builder.Data(host);
            }
        } else if (Statement(rest, "hex")) {
            std::istringstream bytes(rest.substr(3));
            std::string token;
            while (bytes >> token) {
                char* end = nullptr;
                long v = std::strtol(token.c_str(), &end, 16);
                if (token.size() > 2 || !end || *end || v < 0 || v > 0xFF) {
                    error = where + "hex bytes are two hexadecimal digits";
                    return false;
                }
                builder.Data(static_cast<uint8_t>(v));
            }
        } else if (Statement(rest, "block")) {
            if (!Count(rest, 5, 1, kPrintDataBlockMax, n)) {
                error = where + "block <bytes 1-272>";
                return false;
            }
            builder.BlockSize(n);
        } else if (Statement(rest, "pause")) {
            if (!Count(rest, 5, 1, 100000, n)) {
                error = where + "pause <empty reads>";
                return false;
            }
            builder.Step(PrintStep::EmptyReads, n);
        } else if (Statement(rest, "wait")) {
            if (!Count(rest, 4, 1, 600000, n)) {
                error = where + "wait <milliseconds>";
                return false;
            }
            builder.Step(PrintStep::Quiet, n);
        } else if (rest == "end") {
            builder.End();
        } else {
            error = where + "unknown statement";
            return false;
        }
    }
    // The last job needs no "end". After an explicit one, nothing is left and no job is added.
    builder.End();
    for (PrintJob& job : jobs)
        out.push_back(std::move(job));
    return true;
}

bool DemoPrinterHost::Start(const std::string& jobDir, std::string& error)
{
    jobs_.clear();
    for (const std::string& name : DirectoryFiles(jobDir, "*.job")) {
        std::ifstream in(jobDir + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // An empty file is no error: the failed copy marks text, not in, and parsing yields no
        // jobs.
        if (!in || !ParsePrintJobs(text.str(), jobs_, error)) {
            // An empty error tells an unreadable file from a malformed one, so the caller must
            // pass it in empty.
            error = name + ": " + (error.empty() ? "cannot be read" : error);
            return false;
        }
    }
    job_ = 0;
    step_ = 0;
    emptyReads_ = 0;
    quietStarted_ = delivering_ = false;
    return true;
}

// Progress inside the old job is dropped too, so a half-served pause or wait does not shorten one
// in the next job.
void DemoPrinterHost::NextJob()
{
    ++job_;
    step_ = 0;
    emptyReads_ = 0;
    quietStarted_ = delivering_ = false;
}

// Remaining pauses and waits do not count. step_ may equal the number of steps once the last block
// has gone out.
bool DemoPrinterHost::DataLeft() const
{
    if (job_ >= jobs_.size())
        return false;
    const std::vector<PrintStep>& steps = jobs_[job_].steps;
    return std::any_of(steps.begin() + static_cast<long>(std::min(step_, steps.size())), steps.end(),
                       [](const PrintStep& s) { return s.kind == PrintStep::Block; });
}

void DemoPrinterHost::SetState(uint8_t statusByte, uint8_t, uint8_t printerStarted)
{
    started_ = printerStarted != 0;
    // The cancel request is the status byte's bit alone: the emulator keeps
    // its cancel code for good once the user has cancelled, so that code
    // says nothing about this job.
    if ((statusByte & kCancelRequest) && delivering_ && DataLeft())
        NextJob();
    // A code raised since the last report survives, because RaiseReset cleared resetReported_.
    if (resetReported_)
        resetCode_ = 0;
    resetReported_ = false;
}

void DemoPrinterHost::Read(uint8_t* buffer, uint16_t& length, DWORD now)
{
    length = 0;
    if (!started_)
        return;
    // Finished steps are passed within the same call. With "pause 2" two reads come back empty,
    // and the third moves straight on to the next step.
    while (job_ < jobs_.size()) {
        const PrintJob& job = jobs_[job_];
        if (step_ >= job.steps.size()) {
            NextJob();
            continue;
        }
        const PrintStep& step = job.steps[step_];
        switch (step.kind) {
        case PrintStep::EmptyReads:
            if (emptyReads_ < step.count) {
                ++emptyReads_;
                return;
            }
            emptyReads_ = 0;
            ++step_;
            continue;
        case PrintStep::Quiet:
            if (!quietStarted_) {
                quietStarted_ = true;
                quietSince_ = now;
            }
            // A wait of 500 reached at 1000 ends with the first read at 1500 or later; the
            // unsigned difference also holds when the counter wraps.
            if (now - quietSince_ < step.count)
                return;
            quietStarted_ = false;
            ++step_;
            continue;
        case PrintStep::Block:
            // The buffer's size is not checked here: it must hold kPrintDataBlockMax bytes, the
            // most a block can contain.
            std::memcpy(buffer, step.data.data(), step.data.size());
            length = static_cast<uint16_t>(step.data.size());
            delivering_ = true;
            ++step_;
            return;
        }
    }
}
