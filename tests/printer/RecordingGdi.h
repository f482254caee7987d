// A GDI layer double that records every call the print engine makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printer/gdi/GdiOutput.h"

struct TextRun {
    int32_t x, y;
    std::string text;  // as drawn, leading blanks included
    // The drawn text without the blanks of the columns not in this run.
    std::string Visible() const {
        // A run of blanks alone has no first character to find and gives an empty string, which
        // avoids arithmetic with npos.
        size_t first = text.find_first_not_of(' ');
        size_t last = text.find_last_not_of(' ');
        return first == std::string::npos ? "" : text.substr(first, last - first + 1);
    }
    // Counts from 1: "  AB" gives 3. For a run of blanks alone, npos + 1 wraps round to 0.
    size_t FirstColumn() const { return text.find_first_not_of(' ') + 1; }
};

// Acts as a small state machine as well as a recorder: page and document flags follow the calls,
// and the public fields let a test choose the answers the engine gets.
class RecordingGdi : public GdiOutput {
public:
    std::vector<std::string> log;  // every call, in order
    std::vector<TextRun> runs;     // every text run, in order
    bool inPage = false;
    bool inDocument = false;
    bool binSupported = true;
    bool hasDeviceContext = true;
    bool rawData = false;
    int lastResult = 1;
    GdiDeviceMetrics metrics{2400, 3300, 300, 300};
    int pages = 0;

    bool GdiStartPage() override {
        log.push_back("StartPage");
        // A second start inside an open page is logged but does not raise the page count.
        if (!inPage) ++pages;
        inPage = true;
        inDocument = true;
        return true;
    }
    bool GdiEndPage() override {
        log.push_back("EndPage");
        // The document stays open after a page ends; ending or aborting the document closes both.
        inPage = false;
        return true;
    }
    bool IsInPage() const override { return inPage; }
    bool GdiEndDoc() override {
        log.push_back("EndDoc");
        inPage = inDocument = false;
        return true;
    }
    bool GdiAbortDoc() override {
        log.push_back("AbortDoc");
        inPage = inDocument = false;
        return true;
    }
    bool IsInDocument() const override { return inDocument; }
    bool GdiSetFont(int32_t cpi, int32_t lpi, int32_t c, int32_t d) override {
        // Only cpi and lpi are logged; the other two arguments leave no trace.
        log.push_back("SetFont " + std::to_string(cpi) + " " + std::to_string(lpi));
        return true;
    }
    void GdiSetPageSize(int32_t width, int32_t height) override {
        log.push_back("SetPageSize " + std::to_string(width) + " " + std::to_string(height));
    }
    void GdiTextOut(int32_t x, int32_t y, const char* text, int32_t length) override {
        // The text is taken by length, so it needs no terminator, and its leading blanks are kept
        // for FirstColumn.
        runs.push_back({x, y, std::string(text, static_cast<size_t>(length))});
        log.push_back("TextOut " + std::to_string(x) + " " + std::to_string(y) + " \"" +
                      runs.back().text + "\"");
    }
    int GdiDataPassthrough(const uint8_t* data, int32_t length) override {
        log.push_back("Passthrough " +
                      std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
        // Stays set until ClearRawData; neither the end of a document nor Clear resets it.
        rawData = true;
        return 0;
    }
    bool RawDataSent() const override { return rawData; }
    void ClearRawData() override { rawData = false; }
    int LastResult() const override { return lastResult; }
    bool HasDeviceContext() const override { return hasDeviceContext; }
    GdiDeviceMetrics DeviceMetrics() const override { return metrics; }
    bool SetPageOrientationIfHostDefault(int orientation) override {
        log.push_back("Orientation " + std::to_string(orientation));
        return true;
    }
    bool SetPaperBin(int bin) override {
        log.push_back("PaperBin " + std::to_string(bin));
        return true;
    }
    // Answers from binSupported whatever the bin, and adds nothing to the log.
    bool IsPaperBinSupported(int bin) override { return binSupported; }

    // Leaves the flags and the page count alone, so a test can clear the record in the middle of a
    // page and see just the calls that follow.
    void Clear() {
        log.clear();
        runs.clear();
    }
};
