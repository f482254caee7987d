/*
 * Checks how a text is cut into tokens with a running position, and how one INI line is recognised
 * as a section head or as the device line of a driver. The position left by one NextToken call is
 * the start of the next, so each expected number is both a result and an input. The INI checks
 * build a fresh line object for each row and ask it one question.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/IniLine.h"
#include "common/TokenString.h"

namespace {

// Every token of a text with the position after each.
std::vector<std::pair<std::string, int>> Tokens(const char* text, BOOL groups)
{
    CTokenString s(text);
    std::vector<std::pair<std::string, int>> out;
    int pos = 0;
    for (int guard = 0; guard < 20; ++guard) {
        int before = pos;
        std::string t = s.NextToken(&pos, groups);
        // An empty token alone is not the end: with groups on, "() z" gives an empty token but
        // moves the position from 0 to 2. The end is an empty token with the position unmoved.
        if (t.empty() && pos == before)
            break;
        out.emplace_back(t, pos);
    }
    return out;
}

using TokenList = std::vector<std::pair<std::string, int>>;

TEST(TokenString, NextTokenCases)
{
    // The position lands one past the blank that ends a token, and the end of the text counts as
    // such a blank: "  abc  def" has 10 characters, so "def" gives 11. A closing parenthesis ends
    // a group itself, so "(PF 1) X" gives 6.
    struct Case
    {
        const char* text;
        BOOL groups;
        TokenList expected;
    } cases[] = {
        {"  abc  def", FALSE, {{"abc", 6}, {"def", 11}}},
        {"  abc  def", TRUE, {{"abc", 6}, {"def", 11}}},
        {"(PF 1) X", TRUE, {{"PF 1", 6}, {"X", 9}}},
        {"(PF 1) X", FALSE, {{"(PF", 4}, {"1)", 7}, {"X", 9}}},
        {"(a b", TRUE, {{"a b", 5}}},
        {"(a)b c", FALSE, {{"(a", 3}, {"b", 5}, {"c", 7}}},
        {"a)b c", TRUE, {{"a)b", 4}, {"c", 6}}},
        {"\tx\r\ny ", FALSE, {{"x", 3}, {"y", 6}}},
        {"() z", TRUE, {{"", 2}, {"z", 5}}},
        {"", TRUE, {}},
        {"   ", TRUE, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text, c.groups), c.expected) << '"' << c.text << "\" " << c.groups;
}

TEST(TokenString, EndAndBadPositionsGiveNothing)
{
    CTokenString s("abc   ");
    int pos = 3;
    EXPECT_EQ(s.NextToken(&pos, TRUE), "");
    EXPECT_EQ(pos, 3);
    pos = 100;
    EXPECT_EQ(s.NextToken(&pos, TRUE), "");
    EXPECT_EQ(pos, 100);
    pos = -4;
    EXPECT_EQ(s.NextToken(&pos, TRUE), "");
    EXPECT_EQ(s.NextToken(nullptr, TRUE), "");
    // Characters of the upper half are not blanks.
    CTokenString high("\xE9t\xE9 x");
    pos = 0;
    EXPECT_EQ(high.NextToken(&pos, FALSE), "\xE9t\xE9");
}

TEST(IniLine, EnhSectionIgnoresCase)
{
    struct Case
    {
        const char* line;
        BOOL expected;
    } cases[] = {
        {"[386Enh]", TRUE},   {"[386enh]", TRUE}, {"[386ENH] ; devices", TRUE},
        {" [386Enh]", FALSE}, {"[386Enh", FALSE}, {"[boot]", FALSE}, {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIniLine(c.line).IsEnhSection(), c.expected) << c.line;
}

TEST(IniLine, DeviceLineMatchesTheWholeFileName)
{
    CPathName driver("C:\\Windows\\System\\VBTD.VXD");
    // A bare name or one with just a drive is enough for a match, but the name must be the whole
    // last path part: "myvbtd.vxd" and a directory called "vbtd.vxd" both fail.
    struct Case
    {
        const char* line;
        BOOL expected;
    } cases[] = {
        {"device=c:\\windows\\system\\vbtd.vxd", TRUE},
        {"device=vbtd.vxd", TRUE},
        {"DEVICE=C:\\WINDOWS\\SYSTEM\\VBTD.VXD", TRUE},
        {"device=c:vbtd.vxd  ", TRUE},
        {"device=c:\\drv\\myvbtd.vxd", FALSE},
        {"device=c:\\vbtd.vxd\\other.vxd", FALSE},
        {"device=c:\\x\\vbtd.vxd.bak", FALSE},
        {"; device=vbtd.vxd", FALSE},
        {"vbtd.vxd=1", FALSE},
        {"device=*vpicd", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIniLine(c.line).IsDeviceLineFor(driver), c.expected) << c.line;

    // A driver path without a file name matches no line.
    EXPECT_FALSE(CIniLine("device=c:\\windows\\").IsDeviceLineFor(CPathName("c:\\windows\\")));
    EXPECT_FALSE(CIniLine("device=").IsDeviceLineFor(CPathName("c:\\windows\\")));
}

} // namespace
