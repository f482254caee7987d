// Ids of the configuration model's strings and of the sign-on dialog, shared
// by config_model.rc and the code in config/manager. The numbers are the
// display emulator's own; the value/name table texts use 6700-6779.
#pragma once

// Messages of the checks and writes of the method and device pages.
#define IDS_CFG_VXD_WRITE_FAILED        6124
#define IDS_CFG_WRITE_FAILED            6125
#define IDS_CFG_DEVICE_IN_USE           6126
#define IDS_CFG_METHOD_REFUSED          6142
#define IDS_CFG_DEVICE_REFUSED          6143
#define IDS_CFG_NAME_MISSING            6160
#define IDS_CFG_NAME_NOT_UNIQUE         6161
#define IDS_CFG_CONFIG_INVALID          6162
#define IDS_CFG_TOO_MANY_METHODS        6163
#define IDS_CFG_HOST_ID_NOT_UNIQUE      6164
#define IDS_CFG_NAME_HAS_COLON          6187
#define IDS_CFG_IP_MISSING              6190
#define IDS_CFG_IP_INVALID              6191
#define IDS_CFG_RESTART_WINDOWS         6199
#define IDS_CFG_UNKNOWN_SYSTEM          6211
#define IDS_CFG_RESTART_CONNECTED       6220
#define IDS_CFG_RESTART_CANCELLED       6221
#define IDS_CFG_SIGNON_NEEDS_USER       6222
#define IDS_CFG_SERVICE_WRITE_FAILED    6249
#define IDS_CFG_SHARED_SNA_SERVICE      6251
#define IDS_CFG_SERVICE_STOP_FAILED     6250

// Group-box captions.
#define IDS_CFG_DEVICE_CAPTION          6700
#define IDS_CFG_METHOD_CAPTION          6701

// Twinax display models and their descriptions.
#define IDS_MODEL_5251_11               6702
#define IDS_MODEL_5291                  6703
#define IDS_MODEL_5292_1                6704
#define IDS_MODEL_3180_2                6705
#define IDS_MODEL_3196                  6706
#define IDS_MODEL_3197_C                6707
#define IDS_MODEL_3197_D                6708
#define IDS_MODEL_3477_FC               6709
#define IDS_MODEL_3179_2                6710
#define IDS_DESC_MONO_24X80             6711
#define IDS_DESC_COLOR_25X80            6712
#define IDS_DESC_MONO_24X80_27X132      6713
#define IDS_DESC_COLOR_24X80            6714
#define IDS_DESC_COLOR_24X80_27X132     6715

// Twinax printer models and their descriptions.
#define IDS_PRINTER_5219_D              6716
#define IDS_PRINTER_5256_1              6717
#define IDS_PRINTER_5256_2              6718
#define IDS_PRINTER_5256_3              6719
#define IDS_PRINTER_5224_1              6720
#define IDS_PRINTER_5224_2              6721
#define IDS_PRINTER_5225_1              6722
#define IDS_PRINTER_5225_2              6723
#define IDS_PRINTER_5225_3              6724
#define IDS_PRINTER_5225_4              6725
#define IDS_PRINTER_4210_1              6726
#define IDS_DESC_DAISY_LASER            6727
#define IDS_DESC_DOT_MATRIX_WIDE        6728
#define IDS_DESC_IMPACT_MATRIX_WIDE     6729

// TN5250 and APPC models.
#define IDS_MODEL_80_COLOR              6730
#define IDS_MODEL_80_MONO               6731
#define IDS_MODEL_132_COLOR             6732
#define IDS_MODEL_132_MONO              6733
#define IDS_PRINTER_LASER               6734
#define IDS_PRINTER_DOT_MATRIX          6735

// Keyboard types and adapter segments.
#define IDS_KEYBOARD_US                 6736
#define IDS_KEYBOARD_WORLD_TRADE        6737
#define IDS_KEYBOARD_INTERNATIONAL      6738
#define IDS_SEGMENT_CC00                6739
#define IDS_SEGMENT_DC00                6740
#define IDS_SEGMENT_EC00                6741

// Host character sets, by their number: 6742 + index in the list order.
#define IDS_CHARSET_FIRST               6742

// The sign-on dialog of an SNA Server system.
#define IDD_SNA_SIGNON                  161
#define IDC_SIGNON_SYSTEM_NAME          1076
#define IDC_SIGNON_USER_ID              1077
#define IDC_SIGNON_PASSWORD             1078
#define IDC_SIGNON_PROMPT               1127
