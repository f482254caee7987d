/*
 * Checks that message text is formatted into a caller's buffer with its length returned, cut to
 * fit and always terminated, and that each file error number has a fixed sentence.
 */
#include "common/MessageText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MessageTextTest, FormatsLikePrintf)
{
    char text[kMessageTextLimit + 1];
    std::size_t length = FormatMessageText(text, sizeof text, "Device '%s' cannot be found.  #%d %X", "PRT01",
                                           6070, 255u);
    EXPECT_STREQ(text, "Device 'PRT01' cannot be found.  #6070 FF");
    EXPECT_EQ(length, std::strlen(text));
}

TEST(MessageTextTest, CutsALongResultAt511Characters)
{
    // The sixteen bytes after the 512-byte buffer keep their '#' unless the formatter writes too
    // far.
    char text[kMessageTextLimit + 1 + 16];
    std::memset(text, '#', sizeof text);
    std::string path(600, 'p');
    std::size_t length = FormatMessageText(text, kMessageTextLimit + 1, "File Error:\n%s\n%s", path.c_str(), "x");
    EXPECT_EQ(length, 511u);
    // "File Error:\n" takes 12 characters, which leaves 499 of the 600 for the path. The second
    // argument no longer fits at all.
    EXPECT_EQ(std::string(text), "File Error:\n" + path.substr(0, 511 - 12));
    // Nothing past the 512-byte buffer is touched.
    for (std::size_t i = kMessageTextLimit + 1; i < sizeof text; ++i)
        EXPECT_EQ(text[i], '#') << i;
}

TEST(MessageTextTest, ToleratesNoFormatAndATinyBuffer)
{
    char text[4] = "abc";
    // A null format still empties the buffer, so the old "abc" cannot be shown as a message.
    EXPECT_EQ(FormatMessageText(text, sizeof text, nullptr), 0u);
    EXPECT_STREQ(text, "");
    // A size of 1 has room for the terminator alone, hence length 0.
    EXPECT_EQ(FormatMessageText(text, 1, "%s", "long"), 0u);
    EXPECT_STREQ(text, "");
}

TEST(MessageTextTest, NamesEveryFileExceptionCause)
{
    // The position in this list is the cause number, as in MFC's CFileException: 0 is no error, 13
    // a full disk, 14 the end of the file. The order must not change.
    const char* const expected[] = {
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
    for (int cause = 0; cause < 15; ++cause)
        EXPECT_STREQ(FileErrorCauseText(cause), expected[cause]) << cause;
    // Numbers on either side of 0 to 14 get a fallback text instead of reading outside the table.
    EXPECT_STREQ(FileErrorCauseText(15), "UNKNOWN CAUSE");
    EXPECT_STREQ(FileErrorCauseText(-1), "UNKNOWN CAUSE");
}

} // namespace
