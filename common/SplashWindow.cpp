/*
 * Puts a centred picture window on the screen and settles who frees its bitmap. ShowSplash tries
 * the picture file through LoadDibFile, falls back to the bitmap resource, and hands the bitmap to
 * SplashProc, which keeps it in a window long. A resource bitmap belongs to its window, while the
 * file picture stays in g_picture, bound to one window at a time. The message strip is a child
 * window with its own text buffer, which SetSplashMessage reaches through the parent's second
 * long. Destroying or double-clicking the window frees the picture.
 */
#include "common/SplashWindow.h"

#include "common/DibImage.h"
#include "common/TraceClient.h"
#include "platform/framework/CDC.h"
#include "platform/win32/Handles.h"

#include <cstring>
#include <vector>

namespace {

const char kSplashClass[] = "OSplash";
const char kMessageClass[] = "OSplashMessage";

// Window longs of "OSplash" and "OSplashMessage".
constexpr int kBitmapLong = 0;
// Each class has its own extra bytes, so long 0 can be the bitmap in one and the text in the
// other; the strip handle takes the next pointer-sized slot.
constexpr int kStripLong = sizeof(LONG_PTR);
constexpr int kTextLong = 0;
// One more than the limit for the ending zero: 255 bytes for 254 characters.
constexpr int kTextBufferSize = kSplashMessageLimit + 1;

// A splash file larger than this is refused before it is read.
constexpr DWORD kMaxPictureFile = 64u * 1024u * 1024u;

bool g_classesRegistered = false;

// The program's one file picture. Its device bitmap is also the remembered
// bitmap of the window showing it, so that window frees it through here and
// never deletes the handle itself.
struct FilePicture {
    DibImage dib;
    PaletteHandle palette;
    BitmapHandle bitmap;
    // Set last by LoadDibFile, once DIB, palette and bitmap are all there.
    bool loaded = false;
    // Null until ShowSplash has made the window, and again after Free.
    HWND window = nullptr;

    // Also runs on an empty picture, since LoadDibFile calls it before loading; the handles are
    // tested first.
    void Free()
    {
        TracePrintf("FREEDIB\n");
        if (window) {
            // The window keeps its long but must not use the handle again.
            SetWindowLongPtrA(window, kBitmapLong, 0);
            window = nullptr;
        }
        if (palette) {
            TracePrintf("delete current palette\n");
            palette.Reset();
        }
        if (bitmap) {
            TracePrintf("delete current Bitmap\n");
            bitmap.Reset();
        }
        if (!dib.Empty()) {
            // The header, colour table and bits are one block here.
            if (dib.Bits())
                TracePrintf("delete current DIB\n");
            TracePrintf("free bitmapinfo\n");
        }
        dib.Clear();
        loaded = false;
    }
};

FilePicture g_picture;

// Succeeds only when the whole file arrives; an empty file, one over the limit or a short read
// counts as failure.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& data)
{
    FileHandle file(
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > kMaxPictureFile)
        return false;
    data.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    return ReadFile(file.Get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr) && read == data.size();
}

HPALETTE MakePalette(const DibImage& dib)
{
    uint32_t count = dib.ColorCount();
    // LOGPALETTE already holds one entry, so the block has one to spare: 16 colours take 8 + 64 =
    // 72 bytes.
    std::vector<uint8_t> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    const DibColor* colors = dib.Colors();
    for (uint32_t i = 0; i < count; ++i) {
        palette->palPalEntry[i].peRed = colors[i].red;
        palette->palPalEntry[i].peGreen = colors[i].green;
        palette->palPalEntry[i].peBlue = colors[i].blue;
        palette->palPalEntry[i].peFlags = 0;
    }
    return CreatePalette(palette);
}

// The palette is selected and realized before the conversion, so that on a palette display the
// DIB's colours are matched against it. The result suits the screen, so BitBlt can copy it
// straight to the window.
HBITMAP MakeDeviceBitmap(const DibImage& dib, HPALETTE palette)
{
    CClientDC screen(static_cast<HWND>(nullptr));
    if (!screen.GetSafeHdc())
        return nullptr;
    SelectedPalette selected(screen.GetSafeHdc(), palette);
    RealizePalette(screen.GetSafeHdc());
    return CreateDIBitmap(screen.GetSafeHdc(), reinterpret_cast<const BITMAPINFOHEADER*>(dib.Info()), CBM_INIT,
                          dib.Bits(), reinterpret_cast<const BITMAPINFO*>(dib.Info()), DIB_RGB_COLORS);
}

// Deletes the picture of `window`: its resource bitmap, or the file picture
// when it is the one showing it. Each handle goes exactly once.
void FreeWindowPicture(HWND window)
{
    // For a file picture the long holds the same handle as g_picture.bitmap, so deleting by the
    // long as well would delete it twice.
    if (g_picture.window == window) {
        g_picture.Free();
    } else if (auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, kBitmapLong))) {
        DeleteObject(bitmap);
    }
    // A zero long makes a second call harmless: WM_DESTROY after a double click finds nothing left
    // to delete.
    SetWindowLongPtrA(window, kBitmapLong, 0);
}

// Copies `bitmap` to the top left of `dc`.
void DrawBitmap(HDC dc, HBITMAP bitmap, int width, int height)
{
    // BitBlt copies between DCs, so the bitmap has to be selected into a memory DC first.
    MemoryDCHandle memory(CreateCompatibleDC(dc));
    if (!memory)
        return;
    SelectedObject selected(memory.Get(), bitmap);
    BitBlt(dc, 0, 0, width, height, memory.Get(), 0, 0, SRCCOPY);
}

void PaintSplash(HWND window)
{
    // Built even when there is nothing to draw: BeginPaint validates the window, and without it
    // WM_PAINT would come again and again.
    CPaintDC paint(window);
    HDC dc = paint.GetSafeHdc();
    if (!dc)
        return;
    bool filePicture = g_picture.loaded && g_picture.window == window;
    auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(window, kBitmapLong));
    if (filePicture) {
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetBkMode(dc, TRANSPARENT);
        SelectedPalette selected(dc, g_picture.palette.Get());
        RealizePalette(dc);
        const DibInfoHeader& header = g_picture.dib.Header();
        // A negative height marks a DIB stored top row first; -480 still means 480 rows.
        int rows = header.height < 0 ? -header.height : header.height;
        if (g_picture.bitmap)
            DrawBitmap(dc, g_picture.bitmap.Get(), header.width, rows);
        else
            SetDIBitsToDevice(dc, 0, 0, header.width, rows, 0, 0, 0, rows, g_picture.dib.Bits(),
                              reinterpret_cast<const BITMAPINFO*>(g_picture.dib.Info()), DIB_RGB_COLORS);
    } else if (bitmap) {
        BITMAP info;
        if (GetObjectA(bitmap, sizeof info, &info))
            DrawBitmap(dc, bitmap, info.bmWidth, info.bmHeight);
    }
}

LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, kBitmapLong, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    case WM_PAINT: PaintSplash(window); return 0;
    // Sent when the window is about to get the focus. A resource bitmap has no palette here and
    // answers 0; for the file picture the answer is the number of entries that changed.
    case WM_QUERYNEWPALETTE:
        if (g_picture.loaded && g_picture.window == window && g_picture.palette) {
            UINT changed = 0;
            {
                CClientDC dc(window);
                if (!dc.GetSafeHdc())
                    return 0;
                SelectedPalette selected(dc.GetSafeHdc(), g_picture.palette.Get());
                changed = RealizePalette(dc.GetSafeHdc());
            }
            if (changed && changed != GDI_ERROR)
                InvalidateRect(window, nullptr, TRUE);
            return changed == GDI_ERROR ? 0 : changed;
        }
        return 0;
    case WM_ACTIVATE: InvalidateRect(window, nullptr, TRUE); return 0;
    // Both free the picture; after a double click the window stays up, empty.
    case WM_LBUTTONDBLCLK:
    case WM_DESTROY:
        FreeWindowPicture(window);
        TracePrintf("REPAINT AFTER FREEDIB\n");
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK MessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        // The buffer starts zeroed, so painting before the first message draws an empty text. On
        // failure -1 makes CreateWindowExA return null, and ShowSplash goes on without a strip.
        char* text = new (std::nothrow) char[kTextBufferSize]();
        if (!text)
            return -1;
        SetWindowLongPtrA(window, kTextLong, reinterpret_cast<LONG_PTR>(text));
        return 0;
    }
    case WM_PAINT: {
        CPaintDC paint(window);
        HDC dc = paint.GetSafeHdc();
        auto* text = reinterpret_cast<const char*>(GetWindowLongPtrA(window, kTextLong));
        if (dc && text) {
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, 10, 0, text, static_cast<int>(std::strlen(text)));
        }
        return 0;
    }
    case WM_DESTROY:
        delete[] reinterpret_cast<char*>(GetWindowLongPtrA(window, kTextLong));
        SetWindowLongPtrA(window, kTextLong, 0);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool RegisterClasses(HINSTANCE program)
{
    if (g_classesRegistered)
        return true;
    WNDCLASSA splash{};
    // Without CS_DBLCLKS the double click that blanks the picture never arrives.
    splash.style = CS_BYTEALIGNWINDOW | CS_DBLCLKS;
    splash.lpfnWndProc = SplashProc;
    splash.cbWndExtra = 2 * sizeof(LONG_PTR);
    splash.hInstance = program;
    splash.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    splash.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOWFRAME + 1);
    splash.lpszClassName = kSplashClass;
    WNDCLASSA strip{};
    strip.lpfnWndProc = MessageProc;
    strip.cbWndExtra = sizeof(LONG_PTR);
    strip.hInstance = program;
    strip.hCursor = splash.hCursor;
    strip.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    strip.lpszClassName = kMessageClass;
    // A failed registration is tried again on the next call.
    if (!RegisterClassA(&splash) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    if (!RegisterClassA(&strip) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        // The first class is taken back, so the next call starts afresh with both.
        UnregisterClassA(kSplashClass, program);
        return false;
    }
    g_classesRegistered = true;
    return true;
}

// Tries the small caption button, the normal one and then the menu bar, taking the first height
// that is not 0.
int StripHeight()
{
    int height = GetSystemMetrics(SM_CYSMSIZE);
    if (height == 0)
        height = GetSystemMetrics(SM_CYSIZE);
    if (height == 0)
        height = GetSystemMetrics(SM_CYMENU);
    return height;
}

}  // namespace

// Frees the old picture before the path is even checked, so a failed load leaves none, and a
// window still showing the old one has its bitmap long cleared. The palette must come before the
// bitmap, which is made with it. The picture's window stays null until ShowSplash sets it.
BOOL LoadDibFile(const char* path)
{
    g_picture.Free();
    if (!path)
        return FALSE;
    std::vector<uint8_t> data;
    if (!ReadWholeFile(path, data))
        return FALSE;
    if (g_picture.dib.Read(data.data(), data.size()) != DibResult::Ok) {
        g_picture.Free();
        return FALSE;
    }
    g_picture.palette.Reset(MakePalette(g_picture.dib));
    if (!g_picture.palette) {
        g_picture.Free();
        return FALSE;
    }
    g_picture.bitmap.Reset(MakeDeviceBitmap(g_picture.dib, g_picture.palette.Get()));
    if (!g_picture.bitmap) {
        g_picture.Free();
        return FALSE;
    }
    g_picture.loaded = true;
    return TRUE;
}

HWND ShowSplash(HWND, HINSTANCE program, HINSTANCE resources, const char* bitmapName, const char* message,
                BOOL messageLine, DWORD, const char* picturePath)
{
    if (!RegisterClasses(program))
        return nullptr;

    HBITMAP bitmap = nullptr;
    BitmapHandle resourceBitmap;  // ours until the window holds it
    bool fromFile = false;
    if (picturePath && LoadDibFile(picturePath)) {
        bitmap = g_picture.bitmap.Get();
        fromFile = true;
    } else {
        if (!resources || !bitmapName)
            return nullptr;
        resourceBitmap.Reset(LoadBitmapA(resources, bitmapName));
        bitmap = resourceBitmap.Get();
        if (!bitmap)
            return nullptr;
    }

    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    int stripHeight = messageLine ? StripHeight() : 0;
    // The border lies outside the client area, so it is added on both sides. A 640 by 480 picture
    // with 1-pixel borders and no strip makes 642 by 482, placed at 191, 143 on a 1024 by 768
    // screen.
    int width = info.bmWidth + 2 * GetSystemMetrics(SM_CXBORDER);
    int height = info.bmHeight + 2 * GetSystemMetrics(SM_CYBORDER) + stripHeight;
    int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    HWND window = CreateWindowExA(0, kSplashClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, width, height, nullptr,
                                  nullptr, program, bitmap);
    if (!window) {
        // No window took the bitmap over: the file picture is freed here, a resource bitmap by
        // resourceBitmap.
        if (fromFile)
            g_picture.Free();
        return nullptr;
    }
    resourceBitmap.Release();  // the window deletes it when it goes
    // Must be set before UpdateWindow below, since PaintSplash draws the file picture only in this
    // window.
    if (fromFile)
        g_picture.window = window;

    if (messageLine) {
        HWND strip = CreateWindowExA(0, kMessageClass, "", WS_CHILD, 0, info.bmHeight, info.bmWidth, stripHeight,
                                     window, nullptr, program, nullptr);
        if (strip) {
            SetWindowLongPtrA(window, kStripLong, reinterpret_cast<LONG_PTR>(strip));
            ShowWindow(strip, SW_SHOWNOACTIVATE);
        }
        if (message)
            SetSplashMessage(window, message);
    }

    ShowWindow(window, SW_SHOWNORMAL);
    // Paints now, without waiting for the message loop, which may not run while the program
    // starts.
    UpdateWindow(window);
    return window;
}

BOOL SetSplashMessage(HWND splash, const char* text)
{
    if (!splash || !text || !IsWindow(splash))
        return FALSE;
    // Extra window bytes start as zero, so a splash without a strip gives null here.
    auto strip = reinterpret_cast<HWND>(GetWindowLongPtrA(splash, kStripLong));
    if (!strip)
        return FALSE;
    auto* buffer = reinterpret_cast<char*>(GetWindowLongPtrA(strip, kTextLong));
    if (!buffer)
        return FALSE;
    // strnlen reads no further than the limit; a text of 300 characters is cut to 254, with the
    // zero at index 254.
    std::size_t length = strnlen(text, kSplashMessageLimit);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    InvalidateRect(strip, nullptr, TRUE);
    UpdateWindow(strip);
    return TRUE;
}

BOOL DestroySplash(HWND splash)
{
    // WM_DESTROY frees the picture and the strip's text. DestroyWindow works only from the thread
    // that made the window.
    DestroyWindow(splash);
    return TRUE;
}
