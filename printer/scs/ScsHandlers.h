// The SCS command handlers. Each takes the print emulation object with its
// cursor on the command's first byte; only the text, substitute and
// transparent handlers' results decide how many bytes are consumed.
#pragma once

#include <cstdint>

class IBMPRINT;

// Line ends and page ends.
int CmdFn_NewLine(IBMPRINT* p);
int CmdFn_RequiredNewLine(IBMPRINT* p);
int CmdFn_LineFeed(IBMPRINT* p);
int CmdFn_CarriageReturn(IBMPRINT* p);
int CmdFn_FormFeed(IBMPRINT* p);
int CmdFn_RequiredFormFeed(IBMPRINT* p);
// A new line whose following command starts at nextOffset (the automatic
// new line of text continues with the byte it broke at).
void ScsNewLineBefore(IBMPRINT* p, uint32_t nextOffset);

// Horizontal and vertical movement.
int CmdFn_HozizontalTab(IBMPRINT* p);
int CmdFn_IndentTab(IBMPRINT* p);
int CmdFn_Backspace(IBMPRINT* p);
int CmdFn_UnitBackspace(IBMPRINT* p);
int CmdFn_ReleaseLeftMargin(IBMPRINT* p);
int CmdFn_SetIndentLevel(IBMPRINT* p);
int CmdFn_AbsHorizontalPrintPosition(IBMPRINT* p);
int CmdFn_RelHorizontalPrintPosition(IBMPRINT* p);
int CmdFn_AbsVerticalPrintPosition(IBMPRINT* p);
int CmdFn_RelVerticalPrintPosition(IBMPRINT* p);

// Text, transparent data and text attributes.
int CmdFn_Text(IBMPRINT* p);
int CmdFn_Substitute(IBMPRINT* p);
int CmdFn_AsciiTransparent(IBMPRINT* p);
int CmdFn_Transparent(IBMPRINT* p);
int CmdFn_BeginEmphasis(IBMPRINT* p);
int CmdFn_EndEmphasis(IBMPRINT* p);
int CmdFn_BeginUnderscore(IBMPRINT* p);
int CmdFn_EndUnderscore(IBMPRINT* p);
int CmdFn_BeginOverstrike(IBMPRINT* p);
int CmdFn_EndOverstrike(IBMPRINT* p);
int CmdFn_WordUnderscore(IBMPRINT* p);
int CmdFn_Superscript(IBMPRINT* p);
int CmdFn_Subscript(IBMPRINT* p);

// Formats, densities, margins, tabs and justification.
int CmdFn_SetHorizontalFormat(IBMPRINT* p);
int CmdFn_SetVerticalFormat(IBMPRINT* p);
int CmdFn_SetLineDensity(IBMPRINT* p);
int CmdFn_SetSingleLineDistance(IBMPRINT* p);
int CmdFn_SetLineSpacing(IBMPRINT* p);
int CmdFn_SetCharacterDensity(IBMPRINT* p);
int CmdFn_SetFontId(IBMPRINT* p);
int CmdFn_SetHorizontalMargins(IBMPRINT* p);
int CmdFn_SetVerticalMargins(IBMPRINT* p);
int CmdFn_SetPresentationPageSize(IBMPRINT* p);
int CmdFn_SetTextOrientation(IBMPRINT* p);
int CmdFn_PagePresentationMedia(IBMPRINT* p);
int CmdFn_SetGraphicErrorAction(IBMPRINT* p);
int CmdFn_SetExceptionAction(IBMPRINT* p);
int CmdFn_SetInitialConditions(IBMPRINT* p);
int CmdFn_SetHorizontalTab(IBMPRINT* p);
int CmdFn_JustifyTextField(IBMPRINT* p);
int CmdFn_SetJustifyMode(IBMPRINT* p);
