// The borderless picture window that stands on the screen while an emulator
// starts, with an optional message strip under the picture. The picture is
// the site's bitmap file when it can be read, else a bitmap resource. Plain
// Win32 with its own window classes "OSplash" and "OSplashMessage".
#pragma once

#include <windows.h>

// The longest message the strip holds, in characters.
constexpr int kSplashMessageLimit = 254;

// Shows the splash window centred on the screen. `owner` and `reserved` are
// not used (the window has no owner). Returns the window, or NULL when
// neither the picture file nor the resource could be loaded.
HWND ShowSplash(HWND owner, HINSTANCE program, HINSTANCE resources, const char* bitmapName,
                const char* message, BOOL messageLine, DWORD reserved, const char* picturePath);

// Copies at most kSplashMessageLimit characters of `text` into the strip and
// repaints it at once. FALSE when the text or window is NULL or there is no
// strip.
BOOL SetSplashMessage(HWND splash, const char* text);

BOOL DestroySplash(HWND splash);

// Loads the picture file into the program's one file picture (palette, DIB
// and device bitmap), freeing any earlier one first. FALSE when the file
// cannot be read or is refused.
BOOL LoadDibFile(const char* path);
