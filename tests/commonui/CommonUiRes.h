// Resource ids of the common user-interface test programs.
#pragma once

#define IDS_FATAL_QUESTION 6033
#define IDS_SIGN_OFF 6034
#define IDS_NO_TIMER 6086
#define IDS_FILE_ERROR 6179
#define IDS_LONG_TEXT 7001

#define IDB_LIST_STRIP 300

#define IDD_HELP_DIALOG 152
#define IDC_HELP_EDIT 1001
#define IDC_HELP_BUTTON 1002
#define IDC_HELP_LIST 1003

#define IDD_PAGE_ONE 160
#define IDD_PAGE_TWO 161
#define IDC_PAGE_EDIT 1101
#define IDC_PAGE_CHECK 1201
#define IDS_SHEET_CAPTION 6219
#define IDS_PAGE_ONE 3001
#define IDS_PAGE_TWO 3002
