// The printer emulator's string ids, shared by its resources and its code.
#pragma once

#define IDS_TWINAX_ERROR_IN_PRINTIDLE 2002
#define IDS_SCS_COMMAND_FIRST 4000
#define IDS_SCS_COMMAND_LAST 4067
#define IDS_NO_TRANSLATION_TABLE 6161
#define IDS_RECORD_WRITE_FAILED 6175
