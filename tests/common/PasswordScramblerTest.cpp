/*
 * Checks a password scrambler that works in place: each character is turned into its EBCDIC code
 * and XORed with a key that goes up by one per character. Unscrambling runs the same key sequence
 * again. The starting key is shared state set by SetPasswordKey, so both directions must use the
 * same one. Further tests cover what the stored form can lose, at a zero byte or in an ini file.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "common/PasswordScrambler.h"

namespace {

// Sets the shared key before and after each test, because one test changes it and the others count
// on the default.
class PasswordScrambler : public ::testing::Test
{
protected:
    void SetUp() override { SetPasswordKey(DefaultPasswordKey); }
    void TearDown() override { SetPasswordKey(DefaultPasswordKey); }
};

std::string Scrambled(std::string s)
{
    ScramblePassword(&s[0]);
    return std::string(s.c_str()); // as stored: up to the first NUL
}

std::string Unscrambled(std::string s)
{
    UnscramblePassword(&s[0]);
    return std::string(s.c_str());
}

TEST_F(PasswordScrambler, CodePage500Codes)
{
    // Code page 500 (International EBCDIC).
    struct Case
    {
        char c;
        // The last two cases, a control character and a byte above ASCII, have no code of their
        // own and become the EBCDIC blank, 0x40.
        uint8_t code;
    } cases[] = {{' ', 0x40}, {'A', 0xC1}, {'Z', 0xE9}, {'a', 0x81}, {'z', 0xA9}, {'0', 0xF0},
                 {'9', 0xF9}, {'[', 0x4A}, {']', 0x5A}, {'!', 0x4F}, {'=', 0x7E}, {'\\', 0xE0},
                 {'^', 0x5F}, {'|', 0xBB}, {'~', 0xA1}, {'\x01', 0x40}, {'\xE9', 0x40}};
    for (const Case& c : cases)
        EXPECT_EQ(AsciiToEbcdic(static_cast<uint8_t>(c.c)), c.code) << c.c;
}

TEST_F(PasswordScrambler, ScrambleXorsTheRollingKey)
{
    std::string s = "AB";
    ScramblePassword(&s[0]);
    EXPECT_EQ(static_cast<uint8_t>(s[0]), 0xC1 ^ DefaultPasswordKey);
    EXPECT_EQ(static_cast<uint8_t>(s[1]), 0xC2 ^ (DefaultPasswordKey + 1));
}

TEST_F(PasswordScrambler, RoundTripsAndBlanksWhatItCannotKeep)
{
    // '=' and the backslash have codes in the table above, yet they come back as blanks after a
    // round trip.
    struct Case
    {
        std::string in;
        std::string out;
    } cases[] = {
        {"Secret42", "Secret42"},
        {"a=b\\c", "a b c"},
        {"x\x01y\xE9z", "x y z"},
        {"", ""},
        {"!\"#$%&'()*+,-./:;<>?@[]^_`{|}~", "!\"#$%&'()*+,-./:;<>?@[]^_`{|}~"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        ScramblePassword(&s[0]);
        EXPECT_EQ(s.size(), c.in.size());
        UnscramblePassword(&s[0]);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST_F(PasswordScrambler, DefaultKeyKeepsEveryByteAboveBlank)
{
    static_assert(DefaultPasswordKey <= 0x35, "short passwords must survive the ini file");
    // Codes from 0x40 up have one of the top two bits set, and keys up to 0x3F change only the
    // lower six bits, so the result stays at 0x40 or above. The rolling key reaches 0x3F at
    // exactly this length, which is at least 0x40 - 0x35 = 11 characters.
    const size_t longest = 0x40 - DefaultPasswordKey;
    for (int c = 0x20; c <= 0x7E; ++c) {
        std::string s(longest, static_cast<char>(c));
        ScramblePassword(&s[0]);
        for (size_t i = 0; i < s.size(); ++i)
            ASSERT_GE(static_cast<uint8_t>(s[i]), 0x40) << "char " << c << " at " << i;
    }
}

TEST_F(PasswordScrambler, ZeroByteEndsTheStoredText)
{
    // With key 0xC1 the first "A" scrambles to 0.
    SetPasswordKey(0xC0);
    std::string stored = Scrambled("BA"); // 0xC0^0xC2, 0xC1^0xC1 = 0
    EXPECT_EQ(stored.size(), 1u);
    // Whatever follows the zero byte is lost, as both the store and the unscrambler stop there.
    EXPECT_EQ(Unscrambled(stored), "B");
}

TEST_F(PasswordScrambler, SurvivesTheProfileFunctions)
{
    TempFolder dir;
    std::string file = dir.File("qelsnas.ini");
    // Reading a profile string strips outer blanks and a pair of enclosing quotes, so these would
    // not survive as plain text. None is longer than 11 characters.
    const std::string passwords[] = {
        "PASSWORD",   "pa55w0rd", "  lead",  "trail  ", "\"quoted\"", "'single'", "a;b#c[d]",
        "0123456789", "Ab!@#$%^&*", "Z",     "(){}<>?/|~`",
    };
    for (const std::string& p : passwords) {
        std::string s = p;
        ScramblePassword(&s[0]);
        ASSERT_TRUE(WritePrivateProfileStringA("Node", "Password", s.c_str(), file.c_str()));
        char buf[256] = {};
        GetPrivateProfileStringA("Node", "Password", "", buf, sizeof(buf), file.c_str());
        UnscramblePassword(buf);
        EXPECT_EQ(std::string(buf), p);
    }
}

} // namespace
