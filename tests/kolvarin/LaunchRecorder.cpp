// Stands in for a program the display emulator starts: writes its command
// line to the file KOLVARIN_LAUNCH_LOG names and ends.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("KOLVARIN_LAUNCH_LOG", path, sizeof path))
        return 1;
    if (FILE* out = std::fopen(path, "wb")) {
        std::fputs(GetCommandLineA(), out);
        std::fclose(out);
    }
    return 0;
}
