/*
 * Fixes the numbers that tests use for strings, commands and dialog controls.
 */
#pragma once
// Resource ids of the framework's unit tests.
#define IDS_GREETING 100
#define IDS_LATIN 101
#define IDS_LONG 102
#define IDS_ARGS 103
#define IDS_ONLY_IN_PROGRAM 104
#define IDS_OVERRIDDEN 130
#define IDS_ABSENT 131

#define IDR_TESTFRAME 200
#define ID_CMD_HANDLED 210
#define ID_CMD_NOHANDLER 211
#define ID_CMD_DISABLED 212
#define ID_CMD_CHECKED 213
#define ID_CMD_APP 214
// Both ends belong to the range. MessageMapTest spells out 220 to 224 as literals, so a change
// here needs one there.
#define ID_CMD_RANGE_FIRST 220
#define ID_CMD_RANGE_LAST 224

#define IDD_EXCHANGE 300
#define IDC_NAME 301
#define IDC_COUNT 302
#define IDC_BYTES 303
#define IDC_ENABLED 304
#define IDC_RADIO_A 305
#define IDC_RADIO_B 306
#define IDC_RADIO_C 307
#define IDC_COMBO 308
#define IDC_LIST 309
#define IDC_AFTER 310
