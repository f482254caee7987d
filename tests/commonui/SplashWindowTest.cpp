/*
 * Shows splash windows from picture files and from the built-in bitmap, then checks their size,
 * place, colours, message strip and the freeing of the picture. The fixture writes bitmap files
 * through File, opens a window through Show, and cleans up both in TearDown. The tests look inside
 * a splash through its window longs: slot 0 holds the bitmap handle and the next slot the strip
 * window. Pictures loaded from files share one current picture, so loading another frees the one
 * before. The last test runs the splash in a separate program.
 */
#include "common/SplashWindow.h"

#include "common/TraceClient.h"

#include "tests/common/DibBuilder.h"

#include <gtest/gtest.h>

#include "TraceSink.h"

#include <string>

namespace {

// The built-in picture of the test program (zovsplash.bmp).
constexpr int kResourceWidth = 320;
constexpr int kResourceHeight = 160;

std::string TempPath(const char* name)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // The process id keeps test programs running at the same time from using each other's files.
    // GetTempPathA ends its result with a backslash, so none is added.
    return std::string(dir) + "qv_splash_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

int StripHeight()
{
    // GetSystemMetrics gives 0 when it has no value, so the small caption button height is tried
    // first, then the normal one, then the menu height.
    int height = GetSystemMetrics(SM_CYSMSIZE);
    if (!height)
        height = GetSystemMetrics(SM_CYSIZE);
    if (!height)
        height = GetSystemMetrics(SM_CYMENU);
    return height;
}

// The window rectangle the splash must have for a picture of w x h.
RECT ExpectedRect(int w, int h, bool messageLine)
{
    // The picture fills the client area and the border is added on both sides: with a border of 1,
    // a 320 x 160 picture makes a window 322 wide and 162 high, plus the strip if there is one.
    int width = w + 2 * GetSystemMetrics(SM_CXBORDER);
    int height = h + 2 * GetSystemMetrics(SM_CYBORDER) + (messageLine ? StripHeight() : 0);
    RECT r;
    // Centred on the primary screen, with integer division as for an odd remainder: 1920 - 323 =
    // 1597 gives 798.
    r.left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    r.top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    r.right = r.left + width;
    r.bottom = r.top + height;
    return r;
}

void ExpectRect(HWND window, const RECT& expected)
{
    RECT actual;
    // A failed assertion here leaves this helper and not the calling test, which goes on with its
    // next step.
    ASSERT_TRUE(GetWindowRect(window, &actual));
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// The strip and its text buffer, by the window longs of the two classes.
HWND Strip(HWND splash)
{
    // Reads the second pointer-sized slot of the window's extra bytes; the result is null when the
    // splash has no message line.
    return reinterpret_cast<HWND>(GetWindowLongPtrA(splash, sizeof(LONG_PTR)));
}
std::string StripText(HWND splash)
{
    HWND strip = Strip(splash);
    auto* text = strip ? reinterpret_cast<const char*>(GetWindowLongPtrA(strip, 0)) : nullptr;
    return text ? text : "<none>";
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class SplashWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Many tests destroy the splash themselves and m_splash keeps the old handle, so IsWindow
        // is asked before destroying it.
        if (m_splash && IsWindow(m_splash))
            DestroySplash(m_splash);
        for (const std::string& path : m_files)
            DeleteFileA(path.c_str());
    }
    std::string File(const char* name, const DibSpec& spec)
    {
        std::string path = TempPath(name);
        // A method that returns a value cannot use ASSERT_TRUE, so a failed write is recorded and
        // the test carries on.
        EXPECT_TRUE(WriteBytes(path, BuildDib(spec)));
        m_files.push_back(path);
        return path;
    }
    HWND Show(const std::string& picture, const char* message = "Please wait.", BOOL line = TRUE)
    {
        HINSTANCE self = GetModuleHandleA(nullptr);
        // An empty picture name is passed as null, which selects the built-in bitmap. The handle
        // overwrites the previous one, so a test that calls Show in a loop must destroy each
        // window itself.
        m_splash = ShowSplash(nullptr, self, self, "ZOVSPLASH", message, line, 0,
                              picture.empty() ? nullptr : picture.c_str());
        // Handles the messages waiting after creation, such as painting, before a test looks at
        // the window.
        Pump();
        return m_splash;
    }

    HWND m_splash = nullptr;
    std::vector<std::string> m_files;
};

TEST_F(SplashWindowTest, BuiltInPictureIsCentredWithBordersAndTheMessageStrip)
{
    // The file is not there, so the loader fails and the built-in picture has to step in.
    HWND splash = Show(TempPath("missing.bmp"));
    ASSERT_NE(splash, nullptr);
    ExpectRect(splash, ExpectedRect(kResourceWidth, kResourceHeight, true));
    EXPECT_TRUE(IsWindowVisible(splash));
    EXPECT_EQ(GetWindow(splash, GW_OWNER), nullptr);
    // WS_CAPTION includes WS_BORDER plus the dialog frame bit, so this comparison proves a thin
    // border and no title bar.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(splash, GWL_STYLE)) & (WS_POPUP | WS_BORDER | WS_CAPTION),
              static_cast<DWORD>(WS_POPUP | WS_BORDER));
    char cls[32];
    GetClassNameA(splash, cls, sizeof cls);
    EXPECT_STREQ(cls, "OSplash");

    HWND strip = Strip(splash);
    ASSERT_NE(strip, nullptr);
    GetClassNameA(strip, cls, sizeof cls);
    EXPECT_STREQ(cls, "OSplashMessage");
    RECT r;
    GetWindowRect(strip, &r);
    // Treats the rectangle as two points and turns them into client coordinates, where the
    // splash's own border no longer counts; the strip then starts at y = 160, just below the
    // picture.
    MapWindowPoints(nullptr, splash, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, kResourceHeight);
    EXPECT_EQ(r.right - r.left, kResourceWidth);
    EXPECT_EQ(r.bottom - r.top, StripHeight());
    EXPECT_EQ(StripText(splash), "Please wait.");
}

TEST_F(SplashWindowTest, FourBitFileIsShownWithOrWithoutItsFileHeader)
{
    DibSpec spec;
    spec.width = 64;
    spec.height = 32;
    DibSpec bare = spec;
    bare.fileHeader = false;
    DibSpec core = spec;
    core.core = true;
    // All three forms must give the same window size. TearDown deletes the files, but the loop has
    // to close the windows.
    for (const auto& file : {File("full.bmp", spec), File("bare.bmp", bare), File("core.bmp", core)}) {
        HWND splash = Show(file, nullptr, FALSE);
        ASSERT_NE(splash, nullptr) << file;
        ExpectRect(splash, ExpectedRect(64, 32, false));
        DestroySplash(splash);
        EXPECT_FALSE(IsWindow(splash));
    }
}

TEST_F(SplashWindowTest, FileColoursReachTheScreen)
{
    DibSpec spec;
    spec.width = 64;
    spec.height = 32;
    spec.fill = 0x33; // every pixel is entry 3: red 48, green 207, blue 24
    HWND splash = Show(File("colour.bmp", spec), nullptr, FALSE);
    ASSERT_NE(splash, nullptr);
    // Paints at once; otherwise the pixel could be read before the picture has been drawn.
    UpdateWindow(splash);
    HDC dc = GetDC(splash);
    COLORREF pixel = GetPixel(dc, 10, 10);
    ReleaseDC(splash, dc);
    EXPECT_EQ(pixel, RGB(48, 207, 24));
}

TEST_F(SplashWindowTest, UnreadableOrDamagedFilesFallBackToTheBuiltInPicture)
{
    // A 64 x 32 picture at 4 bits needs 32 bytes a row and 1024 in all, so sizes of 8 and 100 fall
    // short. A width of 100000 needs 50000 bytes a row against 256 present. Three table entries
    // are fewer than the 16 colours of a 4-bit picture. Each case must be refused, not read past
    // its end.
    struct Case {
        const char* name;
        void (*change)(DibSpec&);
    } cases[] = {
        {"24bit.bmp", [](DibSpec& s) { s.bitCount = 24; s.tableColors = 0; }},
        {"colours.bmp", [](DibSpec& s) { s.colorsUsed = 0x40000000; }},
        {"imagesize.bmp", [](DibSpec& s) { s.imageSize = 8; }},
        {"short.bmp", [](DibSpec& s) { s.bitsBytes = 100; }},
        {"wide.bmp", [](DibSpec& s) { s.width = 100000; s.bitsBytes = 256; }},
        {"header.bmp", [](DibSpec& s) { s.tableColors = 3; s.bitsBytes = 0; }},
    };
    for (const Case& c : cases) {
        DibSpec spec;
        spec.width = 64;
        spec.height = 32;
        c.change(spec);
        EXPECT_FALSE(LoadDibFile(File(c.name, spec).c_str())) << c.name;
        // The same file goes through ShowSplash, where the refusal must turn into the built-in
        // picture and not into a missing window.
        HWND splash = Show(m_files.back(), nullptr, FALSE);
        ASSERT_NE(splash, nullptr) << c.name;
        ExpectRect(splash, ExpectedRect(kResourceWidth, kResourceHeight, false));
        DestroySplash(splash);
    }
}

TEST_F(SplashWindowTest, NoPictureAtAllGivesNoSplash)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    std::string missing = TempPath("missing.bmp");
    // Both calls lack a file; the first also has no module to load the bitmap from, the second a
    // name that module does not contain.
    EXPECT_EQ(ShowSplash(nullptr, self, nullptr, "ZOVSPLASH", nullptr, FALSE, 0, missing.c_str()), nullptr);
    EXPECT_EQ(ShowSplash(nullptr, self, self, "NOSUCHBITMAP", nullptr, FALSE, 0, missing.c_str()), nullptr);
}

TEST_F(SplashWindowTest, MessageIsCutAt254Characters)
{
    // A null message with the line switched on still creates the strip, which the texts below are
    // then put into.
    HWND splash = Show("", nullptr, TRUE);
    ASSERT_NE(splash, nullptr);
    std::string message;
    // The running alphabet makes a cut at the wrong place visible, which 300 equal letters would
    // not beyond their number.
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>('a' + i % 26);
    EXPECT_TRUE(SetSplashMessage(splash, message.c_str()));
    EXPECT_EQ(StripText(splash), message.substr(0, 254));
    // A shorter text must replace the long one fully, with nothing of its tail left behind.
    EXPECT_TRUE(SetSplashMessage(splash, "short"));
    EXPECT_EQ(StripText(splash), "short");
    EXPECT_FALSE(SetSplashMessage(splash, nullptr));
    EXPECT_FALSE(SetSplashMessage(nullptr, "text"));
}

TEST_F(SplashWindowTest, WithoutTheMessageLineThereIsNoStrip)
{
    HWND splash = Show("", "ignored", FALSE);
    ASSERT_NE(splash, nullptr);
    ExpectRect(splash, ExpectedRect(kResourceWidth, kResourceHeight, false));
    EXPECT_EQ(Strip(splash), nullptr);
    // With no strip to write to, setting a message reports failure.
    EXPECT_FALSE(SetSplashMessage(splash, "text"));
}

TEST_F(SplashWindowTest, DoubleClickBlanksThePictureAndDestroyDeletesItOnce)
{
    DibSpec spec;
    spec.width = 64;
    spec.height = 32;
    // Runs once with the built-in picture and once with a file, as both must be freed the same
    // way.
    for (const std::string& file : {std::string(), File("dbl.bmp", spec)}) {
        HWND splash = Show(file, nullptr, FALSE);
        ASSERT_NE(splash, nullptr);
        // The handle is kept from before the double click because the slot is cleared by it.
        // GetObjectType gives 0 for a handle that no longer exists.
        auto bitmap = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrA(splash, 0));
        ASSERT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
        SendMessageA(splash, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
        EXPECT_TRUE(IsWindow(splash));
        EXPECT_EQ(GetWindowLongPtrA(splash, 0), 0);
        EXPECT_EQ(GetObjectType(bitmap), 0u);
        // Lets the window repaint while it has no picture; destroying it afterwards must cope with
        // the empty slot.
        Pump();
        DestroySplash(splash);
        EXPECT_FALSE(IsWindow(splash));
    }
}

TEST_F(SplashWindowTest, DestroyingTheWindowFreesItsPicture)
{
    DibSpec spec;
    spec.width = 64;
    spec.height = 32;
    for (const std::string& file : {std::string(), File("free.bmp", spec)}) {
        HWND splash = Show(file, "text", TRUE);
        ASSERT_NE(splash, nullptr);
        // Bitmap and strip are read first, since the window longs are gone once the window is
        // destroyed.
        auto bitmap = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrA(splash, 0));
        HWND strip = Strip(splash);
        DestroySplash(splash);
        EXPECT_FALSE(IsWindow(strip));
        EXPECT_EQ(GetObjectType(bitmap), 0u);
    }
    // A file picture loaded later is independent of the window that is gone.
    EXPECT_TRUE(LoadDibFile(File("again.bmp", spec).c_str()));
    EXPECT_TRUE(LoadDibFile(nullptr) == FALSE);
}

TEST_F(SplashWindowTest, ALaterFilePictureIsNotDeletedByTheEarlierWindow)
{
    DibSpec spec;
    spec.width = 64;
    spec.height = 32;
    HINSTANCE self = GetModuleHandleA(nullptr);
    std::string first = File("first.bmp", spec);
    std::string second = File("second.bmp", spec);
    // ShowSplash is called directly because two windows must be open together and m_splash holds
    // one. The test therefore destroys both itself.
    HWND a = ShowSplash(nullptr, self, self, "ZOVSPLASH", nullptr, FALSE, 0, first.c_str());
    ASSERT_NE(a, nullptr);
    auto firstBitmap = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrA(a, 0));
    HWND b = ShowSplash(nullptr, self, self, "ZOVSPLASH", nullptr, FALSE, 0, second.c_str());
    ASSERT_NE(b, nullptr);
    auto secondBitmap = reinterpret_cast<HGDIOBJ>(GetWindowLongPtrA(b, 0));
    // Loading the second picture freed the first; the first window lets go of it.
    EXPECT_EQ(GetObjectType(firstBitmap), 0u);
    EXPECT_EQ(GetWindowLongPtrA(a, 0), 0);
    // The first window's slot is 0 by now, so closing it must leave the second picture alone; that
    // one goes with its own window.
    DestroySplash(a);
    EXPECT_EQ(GetObjectType(secondBitmap), static_cast<DWORD>(OBJ_BITMAP));
    DestroySplash(b);
    EXPECT_EQ(GetObjectType(secondBitmap), 0u);
}

TEST_F(SplashWindowTest, FreeingThePictureIsTraced)
{
    DibSpec spec;
    spec.width = 64;
    spec.height = 32;
    std::string file = File("traced.bmp", spec);
    // Loads a picture before tracing starts, so that the traced load has an earlier one to free.
    // The lines must appear in exactly this order.
    ASSERT_TRUE(LoadDibFile(file.c_str()));
    TraceSink trace(TraceSourceDisplay);
    ASSERT_TRUE(LoadDibFile(file.c_str()));
    EXPECT_EQ(TraceSink::Lines(),
              (std::vector<std::string>{"FREEDIB\n", "delete current palette\n", "delete current Bitmap\n",
                                        "delete current DIB\n", "free bitmapinfo\n"}));
    TraceSink::Lines().clear();
    HWND splash = Show(file, nullptr, FALSE);
    ASSERT_NE(splash, nullptr);
    // Show loads the file again and may trace the freeing of the earlier picture, so those lines
    // are dropped and the last line below belongs to the double click.
    TraceSink::Lines().clear();
    SendMessageA(splash, WM_LBUTTONDBLCLK, 0, 0);
    ASSERT_FALSE(TraceSink::Lines().empty());
    EXPECT_EQ(TraceSink::Lines().back(), "REPAINT AFTER FREEDIB\n");
}

TEST(SplashProcessTest, AnotherProgramShowsTheSplashUntilItIsClosed)
{
    DibSpec spec;
    spec.width = 96;
    spec.height = 48;
    std::string picture = TempPath("process.bmp");
    ASSERT_TRUE(WriteBytes(picture, BuildDib(spec)));

    // The quotes keep a temp path with spaces and the message together as one argument each.
    std::string command = "commonui_show.exe splash \"" + picture + "\" \"Please wait.  Initializing communication layer.\"";
    STARTUPINFOA si{sizeof si};
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes a writable command line, so the string's own buffer is passed and not
    // c_str().
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));

    struct Search {
        DWORD pid;
        HWND found;
    } search{pi.dwProcessId, nullptr};
    // Looks up to 500 times with 20 ms between, about ten seconds, for the other program to show
    // its window.
    for (int i = 0; i < 500 && !search.found; ++i) {
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                char cls[32] = {};
                GetClassNameA(w, cls, sizeof cls);
                // The process id keeps out a splash of some other program, and the visibility test
                // waits until the window is really shown.
                if (pid == s->pid && std::string(cls) == "OSplash" && IsWindowVisible(w)) {
                    s->found = w;
                    // Returning FALSE ends the enumeration at the first match.
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(20);
    }
    EXPECT_NE(search.found, nullptr);
    // The check above does not end the test, so the process is still waited for and its handles
    // closed when no window was found.
    if (search.found) {
        ExpectRect(search.found, ExpectedRect(96, 48, true));
        PostMessageA(search.found, WM_CLOSE, 0, 0);
    }
    // A program that has not ended after ten seconds is stopped, so it cannot outlive the test;
    // its exit code of 1 then fails the check below as well.
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(pi.hProcess, 1);
        ADD_FAILURE() << "the splash program did not end";
    }
    // Starts at 1 so that a failed query cannot pass for a clean exit.
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    DeleteFileA(picture.c_str());
}

} // namespace
