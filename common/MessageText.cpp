/*
 * Turns printf-style formats and numeric file-error causes into text for messages. The variadic
 * form only packs its arguments and hands them to FormatMessageTextV, which holds the handling of
 * null and failing input; the cause texts are static, so a caller never frees them.
 */
#include "common/MessageText.h"

#include <cstdio>
#include <cstring>

std::size_t FormatMessageTextV(char* out, std::size_t outSize, const char* format, va_list args)
{
    if (!out || outSize == 0)
        return 0;
    if (!format) {
        out[0] = '\0';
        return 0;
    }
    // vsnprintf never writes past outSize and always terminates; a negative
    // result (an encoding error) leaves an empty text rather than garbage.
    int written = std::vsnprintf(out, outSize, format, args);
    if (written < 0) {
        out[0] = '\0';
        return 0;
    }
    // The length is measured again because vsnprintf returns what the whole text would have
    // needed. With outSize 512 and a 600-character result, written is 600 but 511 is returned.
    return std::strlen(out);
}

std::size_t FormatMessageText(char* out, std::size_t outSize, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::size_t length = FormatMessageTextV(out, outSize, format, args);
    va_end(args);
    return length;
}

const char* FileErrorCauseText(int cause)
{
    static const char* const texts[] = {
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
    // The table holds 15 texts, so 14 is the last valid index; -1 and 15 both get the fallback.
    if (cause < 0 || cause >= static_cast<int>(sizeof texts / sizeof texts[0]))
        return "UNKNOWN CAUSE";
    return texts[cause];
}
