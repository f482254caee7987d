// The position primitives: the only way the handlers move the print
// position, so that columns, lines and twips never disagree.
#include "printer/print/IbmPrint.h"

#include <algorithm>
#include <cstdlib>

#include "common/TraceClient.h"

namespace {

// A host can keep moving right or down without ever ending the line or the
// page; positions stop growing here long before any arithmetic overflows.
constexpr int32_t kMaxColumn = 0x7FFF;
constexpr int32_t kMaxLine = 0x7FFF;
constexpr int64_t kMaxTwips = int64_t(1) << 30;

int32_t ClampTwips(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxTwips, kMaxTwips));
}

// a * b / c with a 64-bit product, rounded half away from zero.
int64_t MulDivRound(int64_t a, int64_t b, int64_t c) {
    // The same result the Win32 MulDiv gives for a zero divisor.
    if (c == 0) return -1;
    int64_t p = a * b;
    bool negative = (p < 0) != (c < 0);
    // Adding half the divisor to absolute values rounds both signs alike: 5 * 1 / 2 gives 3 and -5
    // * 1 / 2 gives -3.
    int64_t q = (std::abs(p) + std::abs(c) / 2) / std::abs(c);
    return negative ? -q : q;
}

// Traces a primitive with its argument and the position around it.
class PositionTrace {
public:
    PositionTrace(const IBMPRINT* p, const char* name, int32_t arg) : p_(p) {
        if (!TraceEnabled()) return;
        TracePrintf("%s (%d)\n", name, arg);
        Position("before");
    }
    // Runs on every way out of the primitive, early returns included, so the trace object must be
    // a named local declared before the position changes.
    ~PositionTrace() {
        if (TraceEnabled()) Position("after");
    }

private:
    void Position(const char* when) const {
        TracePrintf("%s position: \tCOL= %d  LINE= %d  TWIPS_X= %d  TWIPS_Y= %d\n", when,
                    p_->currentColumn, p_->currentLine, p_->twpPosX, p_->twpPosY);
    }
    const IBMPRINT* p_;
};

}  // namespace

// Field text has to join the line before the line is drawn. With both buffers empty nothing
// happens.
void IBMPRINT::FLUSH_LINE_BUFFER() {
    PositionTrace trace(this, "FLUSH_LINE_BUFFER", 0);
    if (fieldLength > 0) {
        IBMFlushFieldBuf();
        IBMFlushLineBuf();
    } else if (lineLength > 0) {
        IBMFlushLineBuf();
    }
}

// Columns count from 1 and a position inside a column belongs to it: at a width of 144, x = 300
// gives column 3. A width of zero or less is taken as 1 to keep the division valid.
void IBMPRINT::RecomputeColumn() {
    int32_t width = twpColumnWidth > 0 ? twpColumnWidth : 1;
    currentColumn = std::min(twpPosX / width + 1, kMaxColumn);
}

void IBMPRINT::MOVE_TO_TWIPS_X(int32_t x) {
    PositionTrace trace(this, "MOVE_TO_TWIPS_X", x);
    // Moving left means that the next text may land on printed columns, so it must overlay them.
    // The test needs the old position and therefore comes before the assignment.
    if (x < twpPosX) fOverlay = true;
    twpPosX = ClampTwips(x);
    RecomputeColumn();
}

void IBMPRINT::MOVE_TO_COLUMN(int32_t c) {
    PositionTrace trace(this, "MOVE_TO_COLUMN", c);
    if (c < currentColumn) fOverlay = true;
    currentColumn = std::clamp(c, -kMaxColumn, kMaxColumn);
    // Computed from the clamped column, so that both agree at the limits too.
    twpPosX = ClampTwips(int64_t(currentColumn - 1) * twpColumnWidth);
}

void IBMPRINT::INCREMENT_COLUMN() {
    PositionTrace trace(this, "INCREMENT_COLUMN", 0);
    if (currentColumn >= kMaxColumn) return;
    currentColumn += 1;
    // Adds a width instead of recomputing, so an x between two columns keeps its offset.
    twpPosX = ClampTwips(int64_t(twpPosX) + twpColumnWidth);
}

void IBMPRINT::ADVANCE_N_COLUMNS(int32_t n) {
    PositionTrace trace(this, "ADVANCE_N_COLUMNS", n);
    currentColumn = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t(currentColumn) + n, -kMaxColumn, kMaxColumn));
    // Snaps to the column grid: from x = 300 in column 3, one column of 144 leads to x = 432.
    twpPosX = ClampTwips(int64_t(currentColumn - 1) * twpColumnWidth);
}

void IBMPRINT::MOVE_TO_LINE(int32_t n) {
    PositionTrace trace(this, "MOVE_TO_LINE", n);
    fOverlay = false;
    currentLine = std::clamp(n, -kMaxLine, kMaxLine);
    twpPosY = ClampTwips(MulDivRound(int64_t(twpLineHeight) * lineSpacing, currentLine - 1, 2));
}

void IBMPRINT::INCREMENT_LINE() {
    PositionTrace trace(this, "INCREMENT_LINE", 0);
    fOverlay = false;
    if (currentLine >= kMaxLine) return;
    currentLine += 1;
    twpPosY = ClampTwips(twpPosY + MulDivRound(twpLineHeight, lineSpacing, 2));
}

void IBMPRINT::ADVANCE_N_LINES(int32_t n) {
    PositionTrace trace(this, "ADVANCE_N_LINES", n);
    fOverlay = false;
    int64_t target = std::clamp<int64_t>(int64_t(currentLine) + n, -kMaxLine, kMaxLine);
    int64_t moved = target - currentLine;
    currentLine = static_cast<int32_t>(target);
    // Multiplies the whole distance before halving, so rounding happens once per move. It uses the
    // clamped distance, to keep twips in step with currentLine.
    twpPosY = ClampTwips(twpPosY + MulDivRound(int64_t(twpLineHeight) * moved, lineSpacing, 2));
}

int32_t IBMPRINT::LinesPerPage() const {
    int64_t perLine = int64_t(twpLineHeight) * lineSpacing / 2;
    // Keeps the division valid when height or spacing is zero. With the defaults, 15840 / 240
    // gives 66 lines.
    if (perLine <= 0) perLine = 1;
    return static_cast<int32_t>(twpPageDepth / perLine);
}
