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
