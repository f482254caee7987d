/*
 * Copies a rectangle of the text plane into an archive row by row, and words the subject of the
 * mail that takes it.
 */
#include "display/server/ScreenText.h"

#include "platform/framework/CArchive.h"

#include <algorithm>

namespace ScreenText {

void Write(CArchive& out, const ScreenPlanes& planes, const RECT& area, int kind)
{
    const int rows = planes.Rows();
    const int columns = planes.Columns();
    // Emptiness is tested before the clamping, so an area wholly outside the screen does not turn
    // into the whole screen: one to the right of it gives a bare CR LF for each screen row it
    // spans.
    RECT box = IsRectEmpty(&area) ? RECT{0, 0, columns, rows} : area;
    box.left = std::max<LONG>(box.left, 0);
    box.top = std::max<LONG>(box.top, 0);
    box.right = std::min<LONG>(box.right, columns);
    box.bottom = std::min<LONG>(box.bottom, rows);
    const std::uint8_t* text = planes.Text();
    std::string line;
    for (int row = box.top; text && row < box.bottom; ++row) {
        line.clear();
        for (int column = box.left; column < box.right; ++column) {
            // The plane is one run of cells: with 80 columns, row 2, column 5 is cell 165.
            const char c = static_cast<char>(text[row * columns + column]);
            line += (kind == KindTable && c == ' ') ? '\t' : c;
        }
        line += "\r\n";
        out.Write(line.data(), static_cast<UINT>(line.size()));
    }
}

std::string MailSubject(int kind, const char* computerName)
{
    if (kind != KindReport)
        return "AS/400 Screen";
    std::string subject = "Quorvin Series Configuration";
    if (computerName && *computerName)
        subject += std::string(" for ") + computerName;
    return subject;
}

}  // namespace ScreenText
