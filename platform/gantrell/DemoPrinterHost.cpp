#include "platform/gantrell/DemoPrinterHost.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/gantrell/GantrellRecords.h"
#include "platform/gantrell/DirectoryFiles.h"
#include "platform/gantrell/HostCodePage.h"

bool ParsePrintJob(const std::string& text, std::vector<uint8_t>& out, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    out.clear();
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::string rest = line.substr(start);
        std::string where = "line " + std::to_string(number) + ": ";
        if (rest.compare(0, 5, "text ") == 0) {
            size_t open = rest.find('"');
            size_t close = rest.rfind('"');
            if (open == std::string::npos || close == open) {
                error = where + "text \"<text>\"";
                return false;
            }
            for (size_t i = open + 1; i < close; ++i) {
                uint8_t host = AnsiToHost(static_cast<uint8_t>(rest[i]));
                if (host < 0x40) {
                    error = where + "character without a host code";
                    return false;
                }
                out.push_back(host);
            }
        } else if (rest.compare(0, 4, "hex ") == 0) {
            std::istringstream bytes(rest.substr(4));
            std::string token;
            while (bytes >> token) {
                char* end = nullptr;
                long v = std::strtol(token.c_str(), &end, 16);
                if (token.size() > 2 || !end || *end || v < 0 || v > 0xFF) {
                    error = where + "hex bytes are two hexadecimal digits";
                    return false;
                }
                out.push_back(static_cast<uint8_t>(v));
            }
        } else {
            error = where + "unknown statement";
            return false;
        }
    }
    return true;
}

bool DemoPrinterHost::Start(const std::string& jobDir, std::string& error)
{
    jobs_.clear();
    for (const std::string& name : DirectoryFiles(jobDir, "*.job")) {
        std::ifstream in(jobDir + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> job;
        if (!in || !ParsePrintJob(text.str(), job, error)) {
            error = name + ": " + (error.empty() ? "cannot be read" : error);
            return false;
        }
        if (!job.empty())
            jobs_.push_back(std::move(job));
    }
    job_ = offset_ = 0;
    return true;
}

void DemoPrinterHost::SetState(uint8_t statusByte, uint8_t cancelCode, uint8_t printerStarted)
{
    started_ = printerStarted != 0;
    // A cancel request drops the rest of the job being delivered.
    if (((statusByte & 0x01) || (cancelCode & 0x08)) && job_ < jobs_.size() && offset_ > 0) {
        ++job_;
        offset_ = 0;
    }
}

void DemoPrinterHost::Read(uint8_t* buffer, uint16_t& length)
{
    length = 0;
    if (!started_ || job_ >= jobs_.size())
        return;
    const std::vector<uint8_t>& job = jobs_[job_];
    size_t n = std::min(job.size() - offset_, static_cast<size_t>(kPrintDataBlockMax));
    std::memcpy(buffer, job.data() + offset_, n);
    length = static_cast<uint16_t>(n);
    offset_ += n;
    if (offset_ >= job.size()) {
        ++job_;
        offset_ = 0;
    }
}
