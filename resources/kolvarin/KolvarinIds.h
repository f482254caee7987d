#pragma once
// Resource, command, control and string ids of the display emulator, shared
// by its resource script, its language library and its code. The numbers are
// the system's own: other programs, the language libraries and the help file
// know them.

#include "platform/framework/FrameworkIds.h"
#include "platform/framework/DocViewIds.h"

#define IDC_STATIC -1

// Resources.
#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128            // menu, accelerators, icon, main toolbar strip, document strings
#define IDI_ABOUT 129
#define IDB_INSERT_CARET 169
#define IDC_HOT_SPOT 133             // the pointer over a hot spot
#define IDR_VIEW_CONTEXT 145         // the view's shortcut menu
#define IDB_COMMAND_KEYS 1214
#define IDB_FUNCTION_KEYS 1215
#define IDB_CUSTOM_TOOLBAR 1216
#define IDR_SRVR_INPLACE 4
#define IDR_SRVR_EMBEDDED 5

// The about box's controls.
#define IDC_ABOUT_PRODUCT 2000
#define IDC_ABOUT_COMPANY 2001
#define IDC_ABOUT_VERSION 2002
#define IDC_ABOUT_EXTRA 2003
#define IDC_ABOUT_LEGAL 2005
#define IDC_ABOUT_ICON 2006

// Framework commands the program uses under its own names.
#define ID_FILE_SEND_MAIL 0xE10C     // 57612
#define ID_HELP_FINDER 0xE143        // 57667

// Menu commands.
#define ID_CANCEL_EDIT_SRVR 32769    // ESC while the object is active in place
#define ID_EDIT_SELECT_ALL_SCREEN 32771
#define ID_EDIT_COPY_TABLE 32772
#define ID_SESSION_DISCONNECT 32773
#define ID_SESSION_PROPERTIES 32774
#define ID_SESSION_CONNECT 32775
#define ID_FILE_PRINT_CONFIG 32776
#define ID_HOSTKEY_FIRST 32780       // host keys 32780-32833 (HostKeyCommandTable)
#define ID_HOSTKEY_LAST 32833
#define ID_EDIT_CLEAR_SELECTION 32840
#define ID_MACRO_RECORD 32841
#define ID_MACRO_PLAY 32842
#define ID_MACRO_PAUSE_RECORD 32843
#define ID_MACRO_STOP_RECORD 32844
#define ID_MACRO_EDIT 32845
#define ID_MACRO_PAUSE_PLAY 32846
#define ID_MACRO_STOP_PLAY 32847
#define ID_MACRO_BUTTON_FIRST 32848  // macro button i is 32848 + i, i = 0-25
#define ID_MACRO_BUTTON_LAST 32873
#define ID_FILE_OPEN_DISPLAY 32874
#define ID_FILE_OPEN_PRINTER 32875
#define ID_KEYPAD_FIRST 32876        // keypad 0-9 and period, 32876-32886
#define ID_KEYPAD_LAST 32886
#define ID_CONFIG_SAVE_TEXT 32887
#define ID_CONFIG_MAIL 32888
#define ID_CONFIG_CLIPBOARD 32889

// The main frame's bars: the View menu shows and hides them by these ids.
#define ID_VIEW_COMMAND_KEYS 0xE804
#define ID_VIEW_FUNCTION_KEYS 0xE805
#define ID_VIEW_CUSTOM 0xE806

// Strings.
#define IDS_OLE_INIT_FAILED 100
#define IDS_VERSION_TEXT 1000        // the version a language library must carry
#define IDS_KEY_NAME_FIRST 1024      // name of key index i is 1024 + i
#define IDS_PRINTER_PROGRAM 1400     // "brimoran"
#define IDS_FILTER_PRINTER 2000
#define IDS_FILTER_PRINTER_EXT 2001
#define IDS_FILTER_DISPLAY 2002
#define IDS_FILTER_DISPLAY_EXT 2003
#define IDS_FILTER_MACRO 2004
#define IDS_FILTER_MACRO_EXT 2005
#define IDS_INDICATOR_SA 6016
#define IDS_INDICATOR_II 6017
#define IDS_INDICATOR_IM 6018
#define IDS_INDICATOR_KS 6019
#define IDS_INDICATOR_MW 6020
#define IDS_INDICATOR_DI 6021
#define IDS_PANE_GAP 6026
#define IDS_PANE_POSITION 6027
#define IDS_FATAL_QUESTION 6033
#define IDS_SIGN_OFF_FIRST 6034
#define IDS_DEVICE_IN_USE 6069
#define IDS_OUT_OF_MEMORY 6080
#define IDS_RESOURCE_MISSING 6084
#define IDS_NO_SCREEN_FONT 6085
#define IDS_NO_TIMER 6086
#define IDS_NO_ITALIC_RASTER 6091
#define IDS_CLOSE_FAILED 6092
#define IDS_BAR_MAIN 6093
#define IDS_BAR_COMMAND_KEYS 6094
#define IDS_ABOUT_VERSION 6152
#define IDS_ABOUT_LEGAL 6154
#define IDS_NO_PROFILE 6157
#define IDS_NO_DEVICES_LOADED 6158
#define IDS_SAVE_FAILED 6167
#define IDS_MACRO_REPLACE 6182
#define IDS_DEVICE_NOT_FOUND 6168
#define IDS_LANGUAGE_FALLBACK 6170
#define IDS_LANGUAGE_CORRUPT 6171
#define IDS_LANGUAGE_VERSION 6172
#define IDS_LANGUAGE_MISSING 6173
#define IDS_FORMAT_TWINAX 6176
#define IDS_FILE_ERROR 6179
#define IDS_NO_DEVICE_NAME 6180
#define IDS_PRINTER_DEVICE 6181
#define IDS_FORMAT_TN5250 6188
#define IDS_FORMAT_DEVICE 6189
#define IDS_ANOTHER_EMULATOR 6198
#define IDS_NO_DRIVERS 6200
#define IDS_NO_DEVICES 6201
#define IDS_FORMAT_APPC 6202
#define IDS_NO_DDE_SERVER 6203
#define IDS_CONNECT_FAILED 6208
#define IDS_CONFIG_MANAGER_TITLE 6218
#define IDS_PROPERTIES_TITLE 6219
#define IDS_BAR_FUNCTION_KEYS 6223
#define IDS_BAR_CUSTOM 6247
#define IDS_LANGUAGE_CHANGED 6248
#define IDS_SPLASH_MESSAGE 6400
#define IDS_HOSTKEY_NAME_FIRST 6513  // Cmd 1-24, then the named host keys
#define IDS_MACRO_TIP 6579
#define IDS_KEYPAD_NAME_FIRST 6580
#define IDS_OPEN_TITLE 61440
