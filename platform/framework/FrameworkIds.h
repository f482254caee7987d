#pragma once
// The framework's standard command, window and string ids, for the
// programs' resource scripts and code alike (plain #defines so that the
// resource compiler reads them).

#define ID_SEPARATOR 0

#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PAGE_SETUP 0xE105
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_PREVIEW 0xE109
// An embedded document opened in its own window: give the container its
// current state.
#define ID_FILE_UPDATE 0xE10A  // 57610
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
#define ID_HELP_INDEX 0xE142
#define ID_HELP_USING 0xE144
#define ID_CONTEXT_HELP 0xE145
#define ID_HELP 0xE146

#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_REC 0xE705

// The Apply button of a property sheet.
#define ID_APPLY_NOW 0x3021

#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801

// Child window ids inside a frame.
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PANE_FIRST 0xE900

// The framework's own strings (in Framework.rc).
#define AFX_IDS_IDLEMESSAGE 0xE001
#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_STRING_SIZE 0xF114
#define AFX_IDP_PARSE_UINT 0xF116
#define AFX_IDP_FAILED_TO_PRINT 0xF120
#define AFX_IDP_FAILED_MAPI_LOAD 0xF190  // 61840
#define AFX_IDP_INVALID_MAPI_DLL 0xF191  // 61841
#define AFX_IDP_FAILED_MAPI_SEND 0xF192  // 61842
