// The working cases of the SCS handlers: short streams through the
// interpreter, each with every call the recording GDI double must log.
#include <gtest/gtest.h>

#include "PrintEngineFixture.h"

namespace {

using Lines = std::vector<std::string>;

// EBCDIC New Line, the byte that ends each printed line in the streams below.
constexpr int NL = 0x15;

// The blanks expected before text that starts to the right of column 1: a stop at column 11 leaves
// 10 of them.
std::string Blanks(size_t n) { return std::string(n, ' '); }

// One row of the table: a stream and the complete list of GDI calls it must cause.
struct WorkingCase {
    const char* what;
    Stream stream;
    // Compared in order and in full, so an empty list means that the stream must cause no call at
    // all.
    Lines log;
};

// Tab stop at column 11 (1440 twips from the left margin).
Stream TabAt11() { return Stream()({0x2B, 0xD2, 0x06, 0x01, 0x00, 0x00, 0x00, 11}); }

std::vector<WorkingCase> WorkingCases() {
    return {
        {"emphasis strikes its text again 10 twips to the right",
         Stream()({0x2B, 0xD1, 0x03, 0x8A, 0x00})("AB")({0x2B, 0xD1, 0x02, 0x8E})("C")({NL}),
         {"StartPage", "TextOut 0 0 \"ABC\"", "TextOut 10 0 \"AB \""}},
        {"overstrike prints its character over its text",
         Stream()({0x2B, 0xD4, 0x03, 0x72, 0x61})("AB")({0x2B, 0xD4, 0x02, 0x76})("C")({NL}),
         {"StartPage", "TextOut 0 0 \"ABC\"", "TextOut 0 0 \"// \""}},
        {"indent tab makes the stop the start of the following lines",
         TabAt11()({0x39})("A")({NL})("B")({NL}),
         {"StartPage", "TextOut 0 0 \"" + Blanks(10) + "A\"", "TextOut 0 240 \"" + Blanks(10) + "B\""}},
        {"required form feed ends the indent and the page",
         TabAt11()({0x39})("A")({0x3A})("B")({NL}),
         {"StartPage", "TextOut 0 0 \"" + Blanks(10) + "A\"", "EndPage", "StartPage", "TextOut 0 0 \"B\""}},
        {"single line distance of 180 twips",
         Stream()({0x2B, 0xD2, 0x04, 0x15, 0x00, 0xB4})("A")({NL})("B")({NL}),
         {"StartPage", "TextOut 0 0 \"A\"", "TextOut 0 180 \"B\""}},
        {"font id of 120 twips: 12 pitch, attributes off, column from the position",
         Stream()({0x2B, 0xD1, 0x03, 0x8A, 0x00})({0x34, 0xC0, 11})
                 ({0x2B, 0xD1, 0x07, 0x05, 0x00, 0x00, 0x00, 0x78, 0x00})("A")({NL}),
         {"SetFont 12 6", "StartPage", "TextOut 0 0 \"" + Blanks(12) + "A\""}},
        {"double line spacing",
         Stream()({0x2B, 0xD2, 0x03, 0x09, 0x04})("A")({NL})("B")({NL}),
         {"StartPage", "TextOut 0 0 \"A\"", "TextOut 0 480 \"B\""}},
        {"graphic error character replaces a byte without graphic",
         Stream()({0x2B, 0xC8, 0x03, 0x5C, 0x00})("A")({0x41})("B")({NL}),
         {"StartPage", "TextOut 0 0 \"A*B\""}},
        {"initial conditions for wide continuous forms reset pitch, spacing and position",
         Stream()({0x2B, 0xD2, 0x03, 0x09, 0x04})({0x2B, 0xD2, 0x04, 0x29, 0x00, 15})({0x34, 0xC4, 3})
                 ({0x34, 0xC0, 5})({0x2B, 0xD2, 0x03, 0x45, 0xFF})("A")({NL})("B")({NL}),
         {"SetFont 15 6", "SetFont 10 6", "SetPageSize 19008 15840", "StartPage", "TextOut 0 0 \"A\"",
          "TextOut 0 240 \"B\""}},
        {"text orientation 90 and 180 degrees",
         Stream()({0x2B, 0xD3, 0x06, 0xF6, 0x00, 0x00, 0x2D, 0x00})({0x2B, 0xD3, 0x06, 0xF6, 0x00, 0x00, 0x5A, 0x00}),
         {"Orientation 2", "Orientation 1"}},
        {"text orientation without its value changes nothing",
         Stream()({0x2B, 0xD3, 0x04, 0xF6, 0x00, 0x00}), {}},
        {"relative vertical moves down two lines, the column kept",
         Stream()("A")({0x34, 0x4C, 2})("B")({NL}),
         {"StartPage", "TextOut 0 0 \"A\"", "TextOut 0 480 \" B\""}},
        {"horizontal format of 10 columns breaks the line after column 10",
         Stream()({0x2B, 0xC1, 0x02, 10})("ABCDEFGHIJKL")({NL}),
         {"StartPage", "TextOut 0 0 \"ABCDEFGHIJ\"", "TextOut 0 240 \"KL\""}},
    };
}

TEST(ScsWorkingCases, EachHandlerAsksTheGdiLayerForWhatItMeans) {
    for (const WorkingCase& c : WorkingCases()) {
        // A new engine for each case, so that pitch, tab stops or spacing set by one stream cannot
        // leak into the next.
        PrintEngine e;
        // The returned count must equal the stream's length, which catches a wrongly measured
        // command even where the log happens to match.
        EXPECT_EQ(e.Run(c.stream), c.stream.bytes.size()) << c.what;
        EXPECT_EQ(e.p.exceptionCode, 0) << c.what;
        EXPECT_EQ(e.gdi.log, c.log) << c.what;
    }
}

}  // namespace
