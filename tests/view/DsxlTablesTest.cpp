// The display tables the program carries: the rows every table shares, each
// table's own positions, and code page 500 everywhere else.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// The pointer returned leads straight into the module's resource data, so it is never freed and
// stays valid while the module is loaded. The size check lets callers index it with every host
// byte from 0 to 255; a missing or shorter resource gives null.
const std::uint8_t* Table(const char* name)
{
    // A null name means the executable of the running process, so the tables have to be linked
    // into the test program itself.
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, "DSXL");
    if (!found || SizeofResource(module, found) < 256)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    return loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
}

// Host byte -> ANSI byte through code page 500 and 1252; -1 when either side
// has no character.
int Cp500ToAnsi(std::uint8_t host)
{
    char in = static_cast<char>(host);
    wchar_t wide = 0;
    // The flag makes an unmapped byte fail instead of turning into a substitute character.
    if (MultiByteToWideChar(500, MB_ERR_INVALID_CHARS, &in, 1, &wide, 1) != 1)
        return -1;
    char out = 0;
    BOOL lost = FALSE;
    // Without the no-best-fit flag and the lost check, a lookalike or the default character would
    // pass for a real translation.
    if (WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &wide, 1, &out, 1, nullptr, &lost) != 1 || lost)
        return -1;
    // The cast keeps high bytes positive. As a signed char, 0xFF would come back as -1 and read as
    // "no character".
    return static_cast<std::uint8_t>(out);
}

// Turns "4A=A2 4F=7C" into {0x4A: 0xA2, 0x4F: 0x7C}. Parsing ends at the first malformed pair, so
// whatever follows it is left out of the map.
std::map<int, int> Positions(const char* text)
{
    std::map<int, int> out;
    for (const char* p = text; *p;) {
        unsigned host = 0, ansi = 0;
        int used = 0;
        // %n does not count towards the result, so 2 means both numbers were read. For "4A=A2"
        // used becomes 5, which moves p to the blank behind the pair.
        if (std::sscanf(p, "%2x=%2x%n", &host, &ansi, &used) != 2)
            break;
        out[static_cast<int>(host)] = static_cast<int>(ansi);
        p += used;
        while (*p == ' ')
            ++p;
    }
    return out;
}

struct Row {
    std::vector<const char*> names;
    const char* positions;
};

// The order of pairs within a string has no effect, as they end up in a map. Pairs below 0x42
// would be ignored, because the test settles those host bytes before it looks here.
const Row kRows[] = {
    {{"DSXL_USA", "DSXL_DUT"}, "4A=A2 4F=7C 5A=21 5F=AC B0=5E B3=D7 B4=83 BA=5B BB=5D BF=20 CA=B7 E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_ENG"}, "4A=24 4F=7C 5A=21 5B=A3 5F=AC A1=AF B1=5B B3=D7 B4=83 BA=5E BB=5D BC=7E BF=20 CA=B7 E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_DAN", "DSXL_NOR"}, "47=7D 4A=23 5A=A4 5B=C5 67=24 6A=F8 70=A6 7B=C6 7C=D8 80=40 9C=7B 9E=5B 9F=5D A1=FC B3=D7 B4=83 BF=20 C0=E6 CA=B7 D0=E5 DC=7E E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_FIN", "DSXL_SWE"}, "43=7B 47=7D 4A=A7 51=60 5A=A4 5B=C5 63=23 67=24 6A=F6 71=5C 79=E9 7B=C4 7C=D6 9F=5D A1=FC B3=D7 B4=83 B5=5B BF=20 C0=E4 CA=B7 CC=A6 D0=E5 DC=7E E0=C9 E1=20 EA=B3 EC=40 FA=B2 FF=20"},
    {{"DSXL_FCF"}, "44=5B 4A=E0 51=7B 54=7D 5A=B4 6A=F9 9D=5C A1=A8 B3=D7 B4=83 BD=7E BE=5D BF=20 C0=E9 CA=B7 D0=E8 DD=A6 E0=B8 E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_FRN"}, "44=40 48=5C 4A=B0 51=7B 54=7D 5A=A7 6A=F9 79=B5 7B=A3 7C=E0 90=5B A0=60 A1=A8 B1=23 B3=D7 B4=83 B5=5D BD=7E BF=20 C0=E9 CA=B7 D0=E8 DD=A6 E0=E7 E1=20 FF=20"},
    {{"DSXL_FRN_SWISS"}, "44=40 48=5C 4A=B0 51=7B 54=7D 5A=A7 6A=F9 7B=A3 7C=E0 90=5B A1=A8 B1=23 B3=D7 B4=83 B5=5D BF=20 C0=E9 CA=B7 D0=E8 DD=A6 E0=E7 E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_GER"}, "43=7B 4A=C4 59=7E 5A=DC 63=5B 6A=F6 7C=A7 A1=DF B3=D7 B4=83 B5=40 BF=20 C0=E4 CA=B7 CC=A6 D0=FC DC=7D E0=D6 E1=20 EC=5C FC=5D FF=20"},
    {{"DSXL_GER_SWISS"}, "43=7B 4A=C4 59=7E 5A=DC 63=5B 6A=F6 7C=A7 A1=DF B3=D7 B4=83 B5=40 BF=20 C0=E4 CA=B7 CC=A6 D0=FC DC=7D E0=D6 E1=20 EC=5C FC=5D FF=20 EA=B3 FA=B2"},
    {{"DSXL_ITN"}, "44=7B 48=5C 4A=B0 51=5D 54=7D 58=7E 5A=E9 6A=F2 79=F9 7B=A3 7C=A7 90=5B A1=EC B1=23 B3=D7 B4=83 B5=40 BF=20 C0=E0 CA=B7 CD=A6 D0=E8 DD=60 E0=E7 E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_POR"}, "46=7B 48=7E 66=23 68=5C 6A=F5 7B=C3 7C=D5 A1=E7 B3=D7 B4=83 BE=7D BF=20 C0=E3 CA=B7 CF=A6 D0=B4 E0=C7 E1=20 EA=B3 EF=40 FA=B2 FF=20"},
    {{"DSXL_SPA"}, "49=A6 4F=7C 5F=AC 69=23 6A=F1 7B=D1 A1=A8 B3=95 B4=83 BA=5E BB=21 BD=7E BF=20 CA=B7 E1=20 EA=B3 FA=B2 FF=20"},
    {{"DSXL_MULTINATIONAL"}, "B3=D7 CA=B7 FF=20"},
};

}  // namespace

TEST(DsxlTables, EveryTableMatchesItsRowAndCodePage500Elsewhere)
{
    // Were the code page not installed, each lookup would give -1 and the loop would report a
    // flood of misleading differences.
    ASSERT_NE(Cp500ToAnsi(0xC1), -1) << "code page 500 is known here";
    int tables = 0;
    for (const Row& row : kRows) {
        const std::map<int, int> own = Positions(row.positions);
        for (const char* name : row.names) {
            const std::uint8_t* table = Table(name);
            ASSERT_NE(table, nullptr) << name;
            ++tables;
            for (int host = 0; host < 256; ++host) {
                // The order of the branches matters: the shared rows come first, then the table's
                // own positions, then the code page. So 0x1F gives 0x7F, 0x25 gives 0x05 and 0x41
                // gives 0x20.
                int expected;
                if (host < 0x20)
                    expected = 0x7F;
                else if (host < 0x40)
                    expected = host - 0x20;
                else if (host < 0x42)
                    expected = 0x20;
                else if (own.count(host))
                    expected = own.at(host);
                else
                    expected = Cp500ToAnsi(static_cast<std::uint8_t>(host));
                // A table byte can't equal -1, so a position that the code pages can't translate
                // has to be listed in its row.
                EXPECT_EQ(table[host], expected) << name << " host byte " << std::hex << host;
            }
        }
    }
    // Catches a name dropped from the rows, which the loop alone would not notice.
    EXPECT_EQ(tables, 16);
}

// Literal values that depend neither on the pair parser nor on the code page conversion.
TEST(DsxlTables, SpotChecks)
{
    const std::uint8_t* usa = Table("DSXL_USA");
    const std::uint8_t* ger = Table("DSXL_GER");
    ASSERT_TRUE(usa && ger);
    EXPECT_EQ(usa[0x4A], 0xA2);
    EXPECT_EQ(usa[0xBA], 0x5B);
    EXPECT_EQ(ger[0xC0], 0xE4);
}
