#pragma once
// Resource, control, command and string ids of the trace viewer, shared by
// its resource script and its code.

#define IDC_STATIC -1

#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_TRACE_OPTIONS 130
#define IDB_SOURCE_IMAGES 132

// The view's list box, and the options dialog's controls.
#define IDC_TRACE_LIST 1000
#define IDC_EMULATOR_LIST 1000
#define IDC_SOURCE_LIST 1001
#define IDC_OPTION_TRACE 1003
#define IDC_OPTION_SYSTEM_DEBUG 1004
#define IDC_OPTION_QEL_DUMPS 1005
#define IDC_OPTION_ASCII_CONVERT 1006
#define IDC_OPTION_DEBUG_STRINGS 1007
#define IDC_REFRESH 3

// The about box's lines.
#define IDC_ABOUT_PRODUCT 1011
#define IDC_ABOUT_COMPANY 1012
#define IDC_ABOUT_VERSION 1013
#define IDC_ABOUT_LEGAL 1014

#define ID_TRACE_START 32771
#define ID_TRACE_STOP 32772
#define ID_TRACE_PING 32773
#define ID_VIEW_AUTOSCROLL 32774
#define ID_MARK_TRACE 32775

#define IDS_SEND_FAILED 1001
#define IDS_NO_EMULATORS 1002
#define IDS_VERSION 1003
#define IDS_LEGAL_NOTICE 1005
#define IDS_ANOTHER_TRACER 1006
#define IDS_UNABLE_TO_MOVE 1007
#define IDS_FILE_NOT_ACCESSED 1008
// The name of trace source n offered by the options dialog is string 1100 + n.
#define IDS_SOURCE_NAME_BASE 1100
