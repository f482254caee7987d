// A table of random and truncated SCS streams, and the run of the print
// engine over each of them with its invariants checked. Shared by the test
// under Wine (data placed against a no-access page) and by a native build
// with address and undefined-behaviour sanitizers.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "EbcdicFixture.h"
#include "printer/gdi/GdiOutput.h"
#include "printer/print/IbmPrint.h"

// Reads every byte it is handed, so that a run drawn past its buffer shows.
class CheckingGdi : public GdiOutput {
public:
    // Empty means no problem so far. A later problem replaces the text, and nothing here clears
    // it, so an instance used for several streams goes on reporting it.
    std::string problem;
    bool inPage = false;
    // Adding up the bytes forces each one to be loaded, which is what makes a bad pointer or
    // length show as a fault.
    uint32_t checksum = 0;

    // One flag stands for both page and document: starting a page sets it, and ending the page or
    // ending or aborting the document clears it.
    bool GdiStartPage() override { inPage = true; return true; }
    bool GdiEndPage() override { inPage = false; return true; }
    bool IsInPage() const override { return inPage; }
    bool GdiEndDoc() override { inPage = false; return true; }
    bool GdiAbortDoc() override { inPage = false; return true; }
    bool IsInDocument() const override { return inPage; }
    bool GdiSetFont(int32_t, int32_t, int32_t, int32_t) override { return true; }
    void GdiSetPageSize(int32_t, int32_t) override {}
    void GdiTextOut(int32_t, int32_t, const char* text, int32_t length) override {
        // The length is tested before the loop, so an impossible length is reported as a problem
        // and its bytes are not touched. A run may fill the line exactly but not exceed it.
        if (length < 0 || length > kLineColumns) problem = "text run of " + std::to_string(length);
        else for (int32_t i = 0; i < length; ++i) checksum += static_cast<uint8_t>(text[i]);
    }
    int GdiDataPassthrough(const uint8_t* data, int32_t length) override {
        // A pass-through block may be empty and may hold up to 1024 bytes.
        if (length < 0 || length > 1024) problem = "pass-through of " + std::to_string(length);
        else for (int32_t i = 0; i < length; ++i) checksum += data[i];
        return 0;
    }
    bool RawDataSent() const override { return false; }
    void ClearRawData() override {}
    int LastResult() const override { return 1; }
    bool HasDeviceContext() const override { return true; }
    GdiDeviceMetrics DeviceMetrics() const override { return {2400, 3200, 300, 300}; }
    bool SetPageOrientationIfHostDefault(int) override { return true; }
    bool SetPaperBin(int) override { return true; }
    bool IsPaperBinSupported(int) override { return true; }
};

// Interprets data[0, n) with the first `presented` bytes as the stretch and
// returns what went wrong, or an empty text.
inline std::string RunFuzzStream(IBMPRINT& p, CheckingGdi& gdi, uint8_t* data, uint32_t n,
                                 uint32_t presented) {
    // The engine is told both sizes: it interprets the first `presented` bytes, and those up to n
    // are look-ahead.
    p.SetPrintData(data, presented, n);
    p.IBMInterpretStretch();
    if (!gdi.problem.empty()) return gdi.problem;
    // Ending beyond `presented` is fine, because a command that starts in the stretch may finish
    // in the look-ahead. Only a cursor short of the stretch is an error.
    if (p.Cursor() < presented) return "stopped before the end of the stretch";
    if (p.lineLength > kLineColumns) return "line length " + std::to_string(p.lineLength);
    if (p.fieldLength > kLineColumns) return "field length " + std::to_string(p.fieldLength);
    // The index is zero-based, so it must stay below the count, whereas the two lengths above may
    // equal their limit.
    if (p.tabIndex >= kTabStopCount) return "tab index " + std::to_string(p.tabIndex);
    return "";
}

// Streams that exercise every command with sensible and extreme values.
inline std::vector<std::vector<uint8_t>> FuzzSeedStreams() {
    // Ordinary parameters stand beside extreme ones: 34 C0 130 starts the text three columns
    // before the line end, while the next seed goes to column 255 with the automatic new line off.
    // The last three seeds hold just the first byte of a command whose remaining bytes are
    // missing.
    std::vector<std::vector<uint8_t>> seeds = {
        Stream()({0x34, 0xC0, 130})("ABCDE")({0x15}).bytes,
        Stream()({0x2B, 0xD2, 0x03, 0x45, 0x01, 0x34, 0xC0, 0xFF})("ABCDEFGHIJ")({0x15}).bytes,
        Stream()({0x2B, 0xD2, 0x06, 0x11, 0x00, 0x00, 0xFF, 0xF0, 0x2B, 0xD2, 0x04, 0x03, 0xFF, 0xF0})
                ("A B C D")({0x15}).bytes,
        Stream()({0x2B, 0xD2, 0x04, 0x11, 0xFF, 0xF0, 0x2B, 0xD2, 0x03, 0x0D, 0x01})("AB CD")({0x15})
                ("EF")({0x06}).bytes,
        Stream()({0x2B, 0xD2, 0x09, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x05, 0x05, 0x39, 0x05})
                ("X")({0x2B, 0xD2, 0x03, 0x07, 0xFF, 0x2B, 0xD2, 0x03, 0x07, 0x01}).bytes,
        Stream()({0x2B, 0xC6, 0x02, 0x00, 0x2B, 0xC6, 0x02, 0xFF, 0x2B, 0xD2, 0x04, 0x15, 0xFF, 0xFF})
                ("A")({0x25, 0x25, 0x34, 0xC4, 0x01, 0x34, 0x4C, 0xFF}).bytes,
        Stream()({0x2B, 0xD2, 0x06, 0x40, 0x7F, 0xFF, 0x00, 0x01, 0x25, 0x25, 0x25})("Q")({0x0C}).bytes,
        Stream()({0x35, 0x10, 0x00, 0x2B, 0xD2, 0x15, 0x3F, 0x03, 0x04, 0x01, 0x02})("T")({0x3F}).bytes,
        Stream()({0x03, 0xFF, 0x01, 0x02, 0x03}).bytes,
        Stream()("ABC")({0x0D})("ABC")({0x16, 0x16})("XYZ")({0x0D})("___")({0x23, 0x15}).bytes,
        Stream()({0x09, 0x09, 0x09, 0x09})("S")({0x38, 0x38, 0x38, 0x38, 0x38})("U")({0x15}).bytes,
        Stream()({0x2B, 0xD1, 0x07, 0x05, 0, 0, 0, 0x60, 0, 0x2B, 0xD2, 0x04, 0x29, 0, 0x11})
                ({0x2B, 0xC1, 0x02, 0xFF, 0x2B, 0xC1, 0x02, 0x01})("LONGTEXT").bytes,
        Stream()({0x2B, 0xD4, 0x03, 0x72, 0x6D, 0x2B, 0xD4, 0x04, 0x0A, 0x00, 0x80})("OV")
                ({0x2B, 0xD4, 0x02, 0x76, 0x2B, 0xD4, 0x02, 0x0E, 0x15}).bytes,
        Stream()({0x2B, 0xD3, 0x06, 0xF6, 0, 0, 0xFF, 0xFF, 0x2B, 0xD2, 0x0A, 0x48, 0, 0, 0x02, 0x03})
                ({0x2B, 0xC2, 0x02, 0x10, 0x2B, 0xC8, 0x03, 0x00, 0x09, 0x28, 0x01}).bytes,
        Stream()({0x2B, 0xD2, 0x04, 0x03, 0x00, 0x60})("JUST IFY")({0x2B, 0xD2, 0x04, 0x03, 0x4A, 0x00})
                ("MORE")({0x2B, 0xD2, 0x04, 0x03, 0x00, 0x00, 0x15}).bytes,
        Stream()({0x2B, 0xFD, 0x06, 0x01, 0, 0, 0, 0, 0x2B, 0xFE, 0xFF, 0x2B}).bytes,
        Stream()({0x34}).bytes,
        Stream()({0x2B}).bytes,
        Stream()({0x35}).bytes,
    };
    return seeds;
}

// Calls run(stream, presented) for every stream of the table.
inline void ForEachFuzzStream(
    const std::function<void(const std::vector<uint8_t>&, uint32_t)>& run) {
    auto both = [&](const std::vector<uint8_t>& s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        run(s, n);
        // Rounding up keeps the stretch from being empty: 5 bytes present 3, and 1 byte presents
        // 1.
        run(s, (n + 1) / 2);  // the read-ahead presents half and holds the rest
    };
    for (const auto& seed : FuzzSeedStreams())
        for (size_t cut = 1; cut <= seed.size(); ++cut)
            both(std::vector<uint8_t>(seed.begin(), seed.begin() + static_cast<long>(cut)));

    // The fixed seed makes each run produce the same streams, so a failing stream number can be
    // found again. Adding or removing a draw below changes all the streams after it.
    std::mt19937 random(20261218);
    const std::vector<std::vector<uint8_t>> prefixes = {
        {0x2B, 0xD1}, {0x2B, 0xD2}, {0x2B, 0xD3}, {0x2B, 0xD4}, {0x2B, 0xC1}, {0x2B, 0xC2},
        {0x2B, 0xC6}, {0x2B, 0xC8}, {0x2B, 0xFD}, {0x34, 0xC0}, {0x34, 0xC4}, {0x34, 0xC8},
        {0x34, 0x4C}, {0x35}, {0x03}, {0x3F}, {0x15}, {0x0D}, {0x16}, {0x05}, {0x39}, {0x25}};
    // Bytes put after the length byte of a 2B command. The array holds single bytes, so sizeof is
    // also the element count.
    const uint8_t functions[] = {0x01, 0x03, 0x05, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x11,
                                 0x15, 0x29, 0x40, 0x45, 0x48, 0x49, 0x4C, 0x72, 0x76, 0x85,
                                 0x8A, 0x8E, 0xC3, 0xF6};
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> s;
        // From 1 to 544 bytes.
        size_t length = 1 + random() % 544;
        while (s.size() < length) {
            // A quarter of the draws add one arbitrary byte, a quarter an EBCDIC letter from A to
            // I (C1 to C9), and the other half a command prefix with parameters.
            switch (random() % 4) {
            case 0: s.push_back(static_cast<uint8_t>(random())); break;
            case 1: s.push_back(static_cast<uint8_t>(0xC1 + random() % 9)); break;
            default: {
                const auto& pre = prefixes[random() % prefixes.size()];
                s.insert(s.end(), pre.begin(), pre.end());
                if (pre[0] == 0x2B) {
                    // The length, 0 to 11, is drawn independently of the 0 to 5 parameter bytes
                    // below, so it can be too small or can reach into the bytes that follow.
                    s.push_back(static_cast<uint8_t>(random() % 12));  // length byte
                    s.push_back(functions[random() % sizeof functions]);
                }
                // About one parameter byte in three is forced to 0xFF to favour extreme values.
                int params = static_cast<int>(random() % 6);
                for (int k = 0; k < params; ++k)
                    s.push_back(random() % 3 ? static_cast<uint8_t>(random()) : 0xFF);
            }
            }
        }
        // The last fragment may overshoot the length; cutting it off lets a stream end in the
        // middle of a command.
        s.resize(length);
        both(s);
    }
}
