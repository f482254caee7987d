// Templates, controls and strings of the session sheet's Keyboard and
// ToolBar pages and their two dialogs (config_keytool.rc).
#pragma once

#define IDD_PROP_KEY 148
#define IDD_KEY_CAPTURE 151
#define IDD_PROP_TOOL 152
#define IDD_MACRO_DEFINITION 153

// Keyboard page.
#define IDC_KEY_DEFAULT 1074
#define IDC_KEY_COPY_FROM 1075
#define IDC_KEY_FIRST 1076
#define IDC_KEY_SECOND 1078
#define IDC_KEY_HOST_KEYS 1079
#define IDC_KEY_SET_FIRST 1086
#define IDC_KEY_SET_SECOND 1087

// Key-capture dialog.
#define IDC_CAPTURE_CANCEL 1089
#define IDC_CAPTURE_CLEAR 1090
#define IDC_CAPTURE_OK 1092
#define IDC_CAPTURE_INFO 1093
#define IDC_CAPTURE_PROMPT 1094

// ToolBar page.
#define IDC_TOOL_CURRENT 1016
#define IDC_TOOL_AVAILABLE 1017
#define IDC_TOOL_ADD 1103
#define IDC_TOOL_REMOVE 1104
#define IDC_TOOL_EDIT 1105
#define IDC_TOOL_MOVE_UP 1106
#define IDC_TOOL_MOVE_DOWN 1107
#define IDC_TOOL_COPY_FROM 1108
#define IDC_TOOL_DEFAULT 1109

// Macro-definition dialog.
#define IDC_MACRO_NAME 1076
#define IDC_MACRO_FILE 1077
#define IDC_MACRO_BROWSE 1108

#define IDS_TOOL_SEPARATOR 6028
#define IDS_KEY_LONE_MODIFIER 6066
#define IDS_KEY_CURRENTLY_SET 6174
#define IDS_KEY_NOT_IN_USE 6175
#define IDS_MACRO_NAME_COMMA 6185
