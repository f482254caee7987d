// Ids of the connection-method and device manager: its dialog templates,
// controls, tree images and messages, shared by config_manager.rc and
// config/manager. The numbers are the display emulator's own.
#pragma once

// Dialog templates.
#define IDD_CONNECTION_PROBLEM          141
#define IDD_CONFIG_MANAGER              143
#define IDD_REMOVE_METHOD               162
#define IDD_REMOVE_DEVICE               167

// The 23 tree images: computer, display and printer (idle and in use), then
// a triple per driver kind (configured, in use, not configured).
#define IDB_CONFIG_TREE                 144

// Controls of the manager.
#define IDC_CFG_ADD_REMOVE_METHOD       1032
#define IDC_CFG_PROPERTIES              1033
#define IDC_CFG_REMOVE                  1034
#define IDC_CFG_TREE                    1035
#define IDC_CFG_NEW_DEVICE              1036
#define IDC_CFG_NEW_CUSTOMIZATION       1037
#define IDC_CFG_OPTIONS                 1038
#define IDC_CFG_PRINT                   1039

// Controls of the removal confirmations.
#define IDC_REMOVE_TEXT                 1132
#define IDC_REMOVE_CUSTOMIZATIONS       1133
#define IDC_REMOVE_DRIVER               1134

// Buttons of the connection-problem dialog (also its results).
#define IDC_PROBLEM_CLOSE               1013
#define IDC_PROBLEM_REUSE               1014

// Strings.
#define IDS_CFG_NOT_CONFIGURED          6095
#define IDS_CFG_REMOVE_METHOD           6137
#define IDS_CFG_THIS_COMPUTER           6138
#define IDS_CFG_REMOVE_DEVICE_FAILED    6139
#define IDS_CFG_REMOVE_DEVICE           6140
#define IDS_CFG_OPEN_NEW_NOW            6169
#define IDS_CFG_CUSTOMIZATION_UNWRITTEN 6213
#define IDS_CFG_RENAME_FAILED           6252
#define IDS_CFG_RENAME_TARGET_EXISTS    6253
#define IDS_CFG_NO_FREE_HOST_LINK       6254
