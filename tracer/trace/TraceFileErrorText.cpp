/*
 * Turns a file-exception cause code into a fixed English sentence by using the code as the index
 * of a table.
 */
#include "tracer/trace/TraceFileErrorText.h"

const char* TraceFileErrorCauseText(int cause)
{
    static const char* const kTexts[] = {
        "No error occurred.",
        "An unspecified error occurred.",
        "The file could not be located.",
        "All or part of the path is invalid.",
        "The permitted number of open files was exceeded.",
        "The file could not be accessed.",
        "There was an attempt to use an invalid file handle.",
        "The current working directory cannot be removed.",
        "There are no more directory entries.",
        "There was an error trying to set the file pointer.",
        "There was a hardware error.",
        "SHARE.EXE was not loaded, or a shared region was locked.",
        "There was an attempt to lock a region that was already locked.",
        "The disk is full.",
        "The end of file was reached.",
    };
    // The order of the table gives the codes their meaning: 13 is "The disk is full." and 14 the
    // last entry, so -1 and 15 both get the fallback text.
    if (cause < 0 || cause >= static_cast<int>(sizeof kTexts / sizeof kTexts[0]))
        return "UNKNOWN CAUSE";
    return kTexts[cause];
}
