#pragma once
// The strings of the document/view classes, for the programs' resource
// scripts (DocView.rc) and code alike.

#define AFX_IDS_APP_TITLE 0xE000
#define AFX_IDS_OPENFILE 0xF000
#define AFX_IDS_SAVEFILE 0xF001
#define AFX_IDS_ALLFILTER 0xF002
#define AFX_IDS_UNTITLED 0xF003
#define AFX_IDP_ASK_TO_SAVE 0xF120

// Commands of the standard menus and accelerators of a document program.
#define ID_EDIT_UNDO 0xE12B
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151
