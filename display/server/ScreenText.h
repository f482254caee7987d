#pragma once
// The text an OLE item gives of a session: the screen's rows (a rectangle
// of cells or all of them), or the error lines for what cannot be copied,
// and the subject of the mail that carries it.
#include "display/view/ScreenPlanes.h"

#include <windows.h>

#include <string>

class CArchive;

namespace ScreenText {
constexpr int KindScreen = 0;
constexpr int KindTable = 1;  // every blank a TAB
constexpr int KindReport = 2;

constexpr char NotConnectedLine[] = "KOLVARIN ERROR: Terminal screen not connected to host. Could not copy\r\n";
constexpr char UnknownKindLine[] = "KOLVARIN ERROR: Unknown Server Item Type\r\n";

// The rows of the area (the whole screen when it is empty), each ended by
// CR LF; with KindTable each blank becomes a TAB. Cells outside the screen
// are not read.
void Write(CArchive& out, const ScreenPlanes& planes, const RECT& area, int kind);

// "Quorvin Series Configuration" (with " for " and the computer name when
// there is one) for the report, "AS/400 Screen" for the screen.
std::string MailSubject(int kind, const char* computerName);
}  // namespace ScreenText
