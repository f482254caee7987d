// Ids of the driver manager, the driver installation and the service
// security dialog, shared by driver_manager.rc and config/manager.
#pragma once

// Templates.
#define IDD_INSTALL_DRIVER              157
// Dialog templates have their own number space within a module, so these need to differ only from
// the other IDD_ values, not from controls or strings.
#define IDD_INSTALL_FILES               158
#define IDD_DRIVER_MANAGER              149
#define IDD_FIND_DRIVER_DISK            164
#define IDD_SERVICE_SECURITY            168

// Controls.
#define IDC_DRIVER_LIST                 1016
// A control id has to be unique only inside its own dialog: 1016 is also IDC_NODE_LIST and
// IDC_TOOL_CURRENT, and 1076 and 1081 are reused in the same way.
#define IDC_DRIVER_DISK_PATH            1076
#define IDC_ADD_DRIVER                  1080
#define IDC_REMOVE_DRIVER               1081
#define IDC_SECURITY_EVERYONE           1100
#define IDC_INSTALL_FROM                1113
#define IDC_INSTALL_TO                  1114
#define IDC_ADD_CARD                    1115
#define IDC_DRIVER_SECURITY             1116
#define IDC_SECURITY_ADMINISTRATORS     1151
#define IDC_SECURITY_GROUP              1152
#define IDC_SECURITY_GROUP_BOX          1153
// The disk dialog's Browse button.
#define IDC_DRIVER_DISK_BROWSE          3

// Strings.
#define IDS_DRIVER_DISK_FILTER          2006
#define IDS_DRIVER_DISK_FILTER_EXT      2007
// String ids get no such reuse within one module. This block fills gaps between other headers'
// numbers: 6192-6197 sits between IDS_CFG_IP_INVALID (6191) and IDS_ANOTHER_EMULATOR (6198).
#define IDS_DRV_CANNOT_OPEN_LIST        6155
#define IDS_DRV_REQUIRES                6192
#define IDS_DRV_CANNOT_OPEN_FILE        6193
#define IDS_DRV_TOO_MANY_LZ_FILES       6194
#define IDS_DRV_UNKNOWN_LZ_ERROR        6195
#define IDS_DRV_CANNOT_LOCK_HANDLE      6196
#define IDS_DRV_REMOVE_QUESTION         6197
#define IDS_DRV_WRONG_SYSTEM            6209
#define IDS_DRV_NO_SECURITY             6255
#define IDS_DRV_NO_SECURED_RESOURCES    6256
#define IDS_DRV_SECURITY_NOT_SET        6279
