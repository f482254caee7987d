// Ids of the print-destination dialog, shared by print_destination.rc and
// display/view. The numbers are the display emulator's own.
#pragma once

#define IDD_PRINT_DESTINATION           166
#define IDC_DEST_PRINTER                1139
#define IDC_DEST_FILE                   1140
#define IDC_DEST_MAIL                   1141
#define IDC_DEST_CLIPBOARD              1142

// Strings of the view's printouts and of the text-file destination.
#define IDS_PRINT_SAVE_TITLE            61441
#define IDS_PRINT_TEXT_FILTER           2010
#define IDS_PRINT_TEXT_PATTERN          2011
#define IDS_PRINT_PRINTED               6177
