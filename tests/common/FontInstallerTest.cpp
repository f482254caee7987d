/*
 * Installs the emulator's fonts from a temporary folder and compares the flags and face name in
 * InstalledFonts with what GDI then reports. The tests put one, both or none of the built font
 * files in the folder, or files that are not fonts, and call InstallEmulatorFonts. The helpers
 * then ask the system in three ways: Realise for the metrics of the font it picks, FaceEntries for
 * the sizes it lists, and InkOf for the pixels it draws. Installed fonts outlive a test unless
 * they are removed, so the fixture removes them at the end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RecordingViewer.h"
#include "TempFolder.h"
#include "common/FontInstaller.h"

namespace {

// The fonts the build made, beside the test program.
std::string BuiltFont(const char* name)
{
    return RecordingViewer::ModuleDir() + "\\" + name;
}

bool CopyBuiltFont(const TempFolder& dir, const char* name)
{
    return CopyFileA(BuiltFont(name).c_str(), dir.File(name).c_str(), FALSE) != FALSE;
}

struct FontFacts
{
    std::string face;
    TEXTMETRICA tm;
};

// Asks GDI for a font and reports what it really picked. GDI silently substitutes another face
// when the wanted one is missing, so callers have to compare the returned face before they trust
// the metrics.
FontFacts Realise(const char* face, int height, int width = 0)
{
    FontFacts out{};
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(height, width, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             FIXED_PITCH | FF_MODERN, face);
    HGDIOBJ old = SelectObject(dc, font);
    char name[LF_FACESIZE] = {};
    GetTextFaceA(dc, sizeof(name), name);
    out.face = name;
    GetTextMetricsA(dc, &out.tm);
    // A font must not be deleted while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return out;
}

struct FaceEntry
{
    bool trueType;
    int height;
    int width;
};

// GDI calls this for each font it lists, with the vector from FaceEntries in param. A nonzero
// result keeps the listing going.
int CALLBACK CollectFace(const LOGFONTA*, const TEXTMETRICA* tm, DWORD type, LPARAM param)
{
    reinterpret_cast<std::vector<FaceEntry>*>(param)->push_back(
        {(type & TRUETYPE_FONTTYPE) != 0, tm->tmHeight, tm->tmAveCharWidth});
    return 1;
}

// What the system lists of a face (realised fonts may stay cached after a
// removal; the list does not).
std::vector<FaceEntry> FaceEntries(const char* face)
{
    std::vector<FaceEntry> entries;
    LOGFONTA lf = {};
    // Lists the face in whatever character set it has; a fixed one could hide an installed font.
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, face);
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExA(dc, &lf, CollectFace, reinterpret_cast<LPARAM>(&entries), 0);
    ReleaseDC(nullptr, dc);
    return entries;
}

bool FaceListed(const char* face)
{
    return !FaceEntries(face).empty();
}

std::set<std::pair<int, int>> RasterSizes(const char* face)
{
    // A set drops repeats, such as one size listed for two character sets, and makes the order of
    // listing irrelevant.
    std::set<std::pair<int, int>> sizes;
    for (const FaceEntry& e : FaceEntries(face)) {
        if (!e.trueType)
            sizes.insert({e.height, e.width});
    }
    return sizes;
}

// Pixels a character of the face lights in a 32 x 32 cell.
int InkOf(const char* face, int height, char c)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // With one bit per pixel there are no grey edges: a pixel is either black or white, and the
    // count is exact.
    HBITMAP bmp = CreateBitmap(32, 32, 1, 1, nullptr);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN,
                             face);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // A bitmap made without initial bits has undefined contents, so it is cleared before drawing.
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 0, 0, &c, 1);
    int ink = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ink += GetPixel(dc, x, y) == RGB(0, 0, 0);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
    return ink;
}

// TearDown runs before the members are destroyed, so the fonts are removed while dir_ still
// exists. After a test that has removed them itself, this is a second removal with the same
// struct.
class FontInstaller : public ::testing::Test
{
protected:
    void TearDown() override { RemoveEmulatorFonts(dir_.Path().c_str(), &fonts_); }
    TempFolder dir_;
    InstalledFonts fonts_ = {};
};

TEST_F(FontInstaller, TrueTypeAloneMakesTheFotAndPicksEbcdic)
{
    ASSERT_TRUE(CopyBuiltFont(dir_, "EBCDIC.TTF")) << BuiltFont("EBCDIC.TTF");
    std::string fot = dir_.File("EBCDIC.FOT");
    ASSERT_EQ(GetFileAttributesA(fot.c_str()), INVALID_FILE_ATTRIBUTES);
    // If the face were already there, finding it later would prove nothing about the install.
    ASSERT_FALSE(FaceListed("EBCDIC"));

    InstallEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_TRUE(fonts_.TrueTypeFont);
    EXPECT_FALSE(fonts_.BitmapFont);
    EXPECT_STREQ(fonts_.FaceName, "EBCDIC");
    EXPECT_NE(GetFileAttributesA(fot.c_str()), INVALID_FILE_ATTRIBUTES);

    // The face is a fixed-pitch TrueType font of the Windows character set.
    FontFacts f = Realise("EBCDIC", 16);
    EXPECT_EQ(f.face, "EBCDIC");
    EXPECT_TRUE(f.tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_FALSE(f.tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "set means variable pitch";
    EXPECT_EQ(f.tm.tmCharSet, ANSI_CHARSET);

    // A later start reuses the .FOT it made.
    RemoveEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_STREQ(fonts_.FaceName, "");
    EXPECT_FALSE(FaceListed("EBCDIC"));
    HANDLE h = CreateFileA(fot.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    FILETIME before = {};
    // The last write time of the .FOT. It is read again after the second install, and equal times
    // show that the file was not written anew.
    GetFileTime(h, nullptr, nullptr, &before);
    // The handle shares reading only. Left open, it would block a rewrite during the install, and
    // the comparison below could not notice one.
    CloseHandle(h);
    InstallEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_TRUE(fonts_.TrueTypeFont);
    EXPECT_TRUE(FaceListed("EBCDIC"));
    h = CreateFileA(fot.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME after = {};
    GetFileTime(h, nullptr, nullptr, &after);
    CloseHandle(h);
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
}

TEST_F(FontInstaller, BothFontsPickOrvel)
{
    ASSERT_TRUE(CopyBuiltFont(dir_, "EBCDIC.TTF"));
    ASSERT_TRUE(CopyBuiltFont(dir_, "ZOVFONT.FON")) << BuiltFont("ZOVFONT.FON");
    InstallEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_TRUE(fonts_.TrueTypeFont);
    EXPECT_TRUE(fonts_.BitmapFont);
    // With both files present, the raster face is chosen over the TrueType one.
    EXPECT_STREQ(fonts_.FaceName, "Orvel");

    // Orvel is a fixed-pitch raster face of the Windows character set in
    // four sizes, the first of them 13 x 8.
    std::set<std::pair<int, int>> expected = {{13, 8}, {15, 9}, {18, 9}, {20, 10}};
    EXPECT_EQ(RasterSizes("Orvel"), expected);
    FontFacts f = Realise("Orvel", 13);
    EXPECT_EQ(f.face, "Orvel");
    EXPECT_EQ(f.tm.tmHeight, 13);
    EXPECT_EQ(f.tm.tmAveCharWidth, 8);
    EXPECT_EQ(f.tm.tmMaxCharWidth, 8);
    EXPECT_FALSE(f.tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_FALSE(f.tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_EQ(f.tm.tmCharSet, ANSI_CHARSET);
    EXPECT_EQ(static_cast<unsigned char>(f.tm.tmLastChar), 0xFFu);
    // Its glyphs are drawn: letters, accented letters and the euro sign.
    for (char c : {'A', 'g', '\xE9', '\x80'})
        EXPECT_GT(InkOf("Orvel", 13, c), 4) << static_cast<int>(c);
    // A blank leaves no ink, which shows that the counts above come from the glyphs and not from
    // the background.
    EXPECT_EQ(InkOf("Orvel", 13, ' '), 0);
    EXPECT_GT(InkOf("EBCDIC", 16, 'A'), 4);

    RemoveEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_FALSE(FaceListed("Orvel"));
    EXPECT_FALSE(FaceListed("EBCDIC"));
}

TEST_F(FontInstaller, BitmapFontAloneAndNoFonts)
{
    InstallEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_FALSE(fonts_.TrueTypeFont);
    EXPECT_FALSE(fonts_.BitmapFont);
    // Without either file the face name falls back on Courier, and no .FOT is made.
    EXPECT_STREQ(fonts_.FaceName, "Courier");
    EXPECT_EQ(GetFileAttributesA(dir_.File("EBCDIC.FOT").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(CopyBuiltFont(dir_, "ZOVFONT.FON"));
    // The struct is used again without a removal, as the first call installed nothing.
    InstallEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_FALSE(fonts_.TrueTypeFont);
    EXPECT_TRUE(fonts_.BitmapFont);
    EXPECT_STREQ(fonts_.FaceName, "Orvel");
}

TEST_F(FontInstaller, UnreadableFontFilesLeaveTheirFlagsOff)
{
    WriteTextFile(dir_.File("EBCDIC.TTF"), "not a font");
    // MZ is how a Windows executable begins, and a .FON file is one, so a look at the first two
    // bytes alone would not refuse this file.
    WriteTextFile(dir_.File("ZOVFONT.FON"), "MZ not a font either");
    InstallEmulatorFonts(dir_.Path().c_str(), &fonts_);
    EXPECT_FALSE(fonts_.TrueTypeFont);
    EXPECT_FALSE(fonts_.BitmapFont);
    EXPECT_STREQ(fonts_.FaceName, "Courier");
}

} // namespace
