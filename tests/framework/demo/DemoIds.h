/*
 * Numbers the test program's resources, commands, strings and dialog controls, each kind in a
 * range of its own.
 */
#pragma once
// Resource and command ids of the framework's test program.
#include "platform/framework/FrameworkIds.h"

#define IDR_DEMOFRAME 1000
#define IDB_DEMOTOOLBAR 1001
#define IDD_OPTIONS 1002

#define ID_DEMO_HELLO 1100
#define ID_DEMO_OPTIONS 1101
#define ID_DEMO_DISABLED 1102
#define ID_DEMO_CHECK 1103
// The three picks are consecutive, 1110 to 1112, so that one handler taking the id can serve them
// as a range.
#define ID_DEMO_PICK1 1110
#define ID_DEMO_PICK2 1111
#define ID_DEMO_PICK3 1112
#define ID_INDICATOR_PICK 1120

#define IDS_DEMO_TITLE 1200
#define IDS_DEMO_HELLO_TITLE 1201
#define IDS_DEMO_PICK_TITLE 1202
#define IDS_DEMO_PICK_PANE 1203
#define IDS_DEMO_PANE_TEXT 1204

#define IDC_OPT_NAME 1301
#define IDC_OPT_COUNT 1302
#define IDC_OPT_ENABLED 1303
#define IDC_OPT_FAST 1304
#define IDC_OPT_SAFE 1305
#define IDC_OPT_OFF 1306
#define IDC_OPT_COLOR 1307
