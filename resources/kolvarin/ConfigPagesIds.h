// Ids of the method and device pages: their dialog templates, controls,
// messages and the remote-node image strip, shared by config_pages.rc and
// config/sheet. The numbers are the display emulator's own.
#pragma once

// Dialog templates.
#define IDD_PROP_TWINAX                 140
#define IDD_PROP_CM_IBM_TWIN            145
#define IDD_PROP_CM_TWIN                146
#define IDD_PROP_DEVICE                 147
#define IDD_PROP_CM_TN5250              155
#define IDD_PROP_TELNET_DEVICE          156
#define IDD_PROP_CM_SNAS                159
#define IDD_PROP_APPC_DEVICE            160
#define IDD_PROP_CM_PC_ROUTER           163

// The two images of a remote node: the default system first.
#define IDB_REMOTE_NODES                1217

// Controls.
#define IDC_CHARSET                     1006
#define IDC_HOST_ADDRESS                1007
#define IDC_MODEL                       1008
#define IDC_KEYBOARD                    1009
#define IDC_NODE_LIST                   1016
#define IDC_DEVICE_NAME                 1019
#define IDC_IRQ                         1020
#define IDC_IO_ADDRESS                  1021
#define IDC_SEGMENT                     1022
#define IDC_IRQ_SPIN                    1023
#define IDC_METHOD_GROUP                1027
#define IDC_DEVICE_GROUP                1028
#define IDC_IRQ_LABEL                   1030
#define IDC_SEGMENT_LABEL               1031
#define IDC_METHOD_NAME                 1040
#define IDC_METHOD_LOCAL_LU             1041
#define IDC_IP_ADDRESS                  1076
#define IDC_APPC_QUEUE                  1076
#define IDC_APPC_DEVNAME                1077
#define IDC_LOCAL_LU                    1078
#define IDC_AUTO_CONNECT                1081
#define IDC_DISPLAY                     1099
#define IDC_PRINTER                     1101
#define IDC_HOST_ADDRESS_LABEL          1110
#define IDC_IP_ADDRESS_LABEL            1111
#define IDC_IO_ADDRESS_LABEL            1112
#define IDC_ADD_SYSTEM                  1117
#define IDC_SYSTEM_NAME                 1118
#define IDC_EDIT_SYSTEM                 1118
#define IDC_DSPT                        1119
#define IDC_REMOVE_SYSTEM               1119
#define IDC_WSF                         1120
#define IDC_DEFAULT_SYSTEM_BUTTON       1120
#define IDC_DEFAULT_SYSTEM              1123
#define IDC_QUEUE_GENERATED             1124
#define IDC_DEVNAME_GENERATED           1125
#define IDC_QUEUE_LABEL                 1126
#define IDC_LOCAL_LU_LABEL              1128
#define IDC_SYSTEM_LABEL                1129
// The TCP/IP device page's host address edit.
#define IDC_TELNET_ADDRESS              1020

// Messages.
#define IDS_CFG_CONFIRM_WRITE           6127
#define IDS_CFG_DEVICE_NOT_FOUND        6134
#define IDS_CFG_METHOD_NOT_FOUND        6135
#define IDS_CFG_NO_FREE_SLOT            6136
#define IDS_CFG_DEVICE_NOT_MODIFIED     6141
#define IDS_CFG_SYSTEM_NOT_UNIQUE       6204
#define IDS_CFG_NO_SYSTEMS              6205
#define IDS_CFG_NODES_NOT_WRITTEN       6206
#define IDS_CFG_NO_LOCAL_LU             6207
#define IDS_CFG_SAVE_SYSTEMS            6210
#define IDS_CFG_SESSION_DEVICE_GONE     6214

// The longest TN5250 address or APPC system name a host record holds.
#define QV_HOST_TEXT_MAX                256
