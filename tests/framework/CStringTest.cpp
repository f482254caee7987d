// CString: printf-style and %1-style formatting, the members the programs
// call, and strings from the string table of the current resource handle.
#include "platform/framework/Framework.h"
#include "tests/framework/FrameworkTestIds.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringFormat, PrintfConversions)
{
    CString s;
    s.Format("%u", 0xFFFFFFFFu);
    EXPECT_STREQ(s, "4294967295");
    s.Format("%-5s|%5s|", "ab", "cd");
    EXPECT_STREQ(s, "ab   |   cd|");
    s.Format("%08X %c %%", 0xBEEFu, 'Q');
    EXPECT_STREQ(s, "0000BEEF Q %");
    const CString path("C:\\DATA");
    // The cast is needed because a CString object cannot go through the variable arguments; only
    // its character pointer can.
    s.Format("%s\\%s", static_cast<LPCSTR>(path), "FILE.QZD");
    EXPECT_STREQ(s, "C:\\DATA\\FILE.QZD");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringFormat, LongOutputIsNotCut)
{
    CString s;
    // The 7 is padded with zeros to 300 characters, so ending in "07" shows that the tail arrived
    // too.
    s.Format("%0300d", 7);
    EXPECT_EQ(s.GetLength(), 300);
    EXPECT_EQ(s.Right(2), "07");
}

TEST(CStringFormat, FormatFromStringTableAndInserts)
{
    CString s;
    s.Format(IDS_ARGS, "Queue", 3);
    EXPECT_STREQ(s, "Queue has 3 items");
    // Inserts are numbered, so a text can use its arguments in another order than they are passed.
    s.FormatMessage("%2 before %1", "one", "two");
    EXPECT_STREQ(s, "two before one");
}

TEST(CStringMembers, ExtractSearchAndTrim)
{
    // Positions count from 0: R is at 5, the dot at 8 and Q at 9. Counts and positions out of
    // range are cut to what exists, so Left(99) is the whole text and Mid(20) and Left(-1) are
    // empty.
    const CString s("KOLVARIN.QZD");
    EXPECT_EQ(s.Left(8), "KOLVARIN");
    EXPECT_EQ(s.Right(3), "QZD");
    EXPECT_EQ(s.Mid(9), "QZD");
    EXPECT_EQ(s.Mid(4, 2), "AR");
    EXPECT_EQ(s.Left(99), s);
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Find('.'), 8);
    EXPECT_EQ(s.Find("QZ"), 9);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.ReverseFind('R'), 5);
    EXPECT_EQ(s.FindOneOf("._"), 8);
    EXPECT_EQ(s.SpanExcluding("."), "KOLVARIN");
    EXPECT_EQ(s.GetAt(99), '\0');

    CString t("  \tpadded \r\n");
    t.TrimLeft();
    t.TrimRight();
    EXPECT_EQ(t, "padded");
    CString u("xxabxx");
    u.TrimLeft('x');
    u.TrimRight("x");
    EXPECT_EQ(u, "ab");
}

TEST(CStringMembers, ChangeInPlace)
{
    // Three commas become two semicolons each, which is why Remove then counts six.
    CString s("a,b,,c");
    EXPECT_EQ(s.Replace(",", ";;"), 3);
    EXPECT_EQ(s, "a;;b;;;;c");
    EXPECT_EQ(s.Remove(';'), 6);
    EXPECT_EQ(s, "abc");
    // Gives "aXYbc"; Delete without a count then takes one character, the "a".
    s.Insert(1, "XY");
    s.Delete(0);
    EXPECT_EQ(s, "XYbc");
    s.MakeLower();
    EXPECT_EQ(s, "xybc");
    s.MakeUpper();
    EXPECT_EQ(s, "XYBC");
    EXPECT_EQ(s.CompareNoCase("xybc"), 0);
    EXPECT_LT(s.Compare("XYBD"), 0);
    CString e("\xe9t\xe9");  // code page 1252 letters
    e.MakeUpper();
    EXPECT_EQ(e, "\xc9T\xc9");

    // The text is written behind the string's back, so ReleaseBuffer has to follow to measure the
    // length again, here 3.
    char* buffer = s.GetBuffer(10);
    lstrcpyA(buffer, "raw");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s + '!' + CString("?"), "raw!?");
}

struct LoadCase {
    UINT id;
    BOOL found;
    const char* text;
};

class CStringLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(CStringLoad, FromTheProgramsStringTable)
{
    const LoadCase& c = GetParam();
    // The old text shows that a failed load empties the string instead of leaving it alone.
    CString s("old");
    EXPECT_EQ(s.LoadString(c.id), c.found);
    EXPECT_EQ(s, c.text);
}

INSTANTIATE_TEST_SUITE_P(Ids, CStringLoad,
                         ::testing::Values(LoadCase{IDS_GREETING, TRUE, "Hello, framework"},
                                           LoadCase{IDS_LATIN, TRUE, "Caf\xe9 cr\xe8me"},
                                           LoadCase{IDS_ABSENT, FALSE, ""},
                                           LoadCase{9999, FALSE, ""},
                                           LoadCase{AFX_IDS_IDLEMESSAGE, TRUE, "Ready"}));

TEST(CStringLoadLong, TextLongerThanTheUsualBufferIsWhole)
{
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_LONG));
    EXPECT_EQ(s.GetLength(), 280);
    // A pointer made from a resource id is taken as a string table number, not as text.
    const CString fromId(MAKEINTRESOURCEA(IDS_GREETING));
    EXPECT_EQ(fromId, "Hello, framework");
}

TEST(ResourceHandle, LanguageDllReplacesWhatItCarriesAndTheProgramTheRest)
{
    // The DLL has to stay loaded for as long as it is the resource handle.
    ModuleHandle language(LoadLibraryA("framework_language.dll"));
    ASSERT_TRUE(language) << GetLastError();
    AfxSetResourceHandle(language.Get());
    CString overridden, fallback;
    overridden.LoadString(IDS_OVERRIDDEN);
    fallback.LoadString(IDS_ONLY_IN_PROGRAM);
    // Null puts the program's own resources back, which later tests count on.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(overridden, "language text");
    EXPECT_EQ(fallback, "from the program");
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    overridden.LoadString(IDS_OVERRIDDEN);
    EXPECT_EQ(overridden, "program text");
}

}  // namespace
