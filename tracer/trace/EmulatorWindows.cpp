/*
 * Finds emulator windows by class name and sends them WM_COPYDATA messages. EnumWindows hands the
 * top-level windows to ListEmulatorsProc, which keeps those whose class EmulatorSourceOfClass
 * knows; SendToEmulators takes this list afresh on each call. FormatEmulatorLine and
 * ParseEmulatorLine are a pair: a handle written by the first can be read back by the second.
 */
#include "tracer/trace/EmulatorWindows.h"

#include "common/TraceClient.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const char kPrinterEmulatorClass[] = "QuorvinPrinter:WClass";

namespace {

struct Search
{
    HWND skip;
    bool withTitles;
    std::vector<EmulatorWindow> found;
};

BOOL CALLBACK ListEmulatorsProc(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    // TRUE keeps the enumeration going; FALSE would hide the windows after this one.
    if (window == search->skip)
        return TRUE;
    char className[261] = {};
    if (!GetClassNameA(window, className, sizeof className))
        return TRUE;
    const int32_t source = EmulatorSourceOfClass(className);
    if (source < 0)
        return TRUE;
    char title[261] = {};
    if (search->withTitles)
        GetWindowTextA(window, title, sizeof title);
    search->found.push_back({window, source, title});
    return TRUE;
}

} // namespace

int32_t EmulatorSourceOfClass(const char* className)
{
    if (std::strcmp(className, DisplayClientClass) == 0)
        return TraceSourceDisplay;
    if (std::strcmp(className, kPrinterEmulatorClass) == 0)
        return TraceSourcePrinter;
    return -1;
}

std::vector<EmulatorWindow> FindEmulatorWindows(HWND skip, bool withTitles)
{
    Search search{skip, withTitles, {}};
    EnumWindows(ListEmulatorsProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string FormatEmulatorLine(HWND window, const std::string& title)
{
    char handle[16];
    std::snprintf(handle, sizeof handle, "%0X",
                  static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
    return std::string(handle) + " : " + title;
}

HWND ParseEmulatorLine(const char* line)
{
    if (!line)
        return nullptr;
    char* end = nullptr;
    // Reading stops at the blank before the colon, so "1A2B : Host" gives 0x1A2B. No digits at all
    // leaves end at the start of the line.
    const unsigned long value = std::strtoul(line, &end, 16);
    if (end == line)
        return nullptr;
    // Window handles carry 32 significant bits, sign-extended on 64-bit Windows.
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(value)));
}

void SendToEmulator(HWND target, HWND sender, const COPYDATASTRUCT& data)
{
    DWORD_PTR result = 0;
    // A time-out or failure is not passed on, so one emulator that does not answer still leaves
    // the others their turn.
    SendMessageTimeoutA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender),
                        reinterpret_cast<LPARAM>(&data), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                        kEmulatorSendTimeoutMs, &result);
}

bool SendToEmulators(HWND sender, const COPYDATASTRUCT& data)
{
    const std::vector<EmulatorWindow> emulators = FindEmulatorWindows(sender, false);
    for (const EmulatorWindow& emulator : emulators)
        SendToEmulator(emulator.window, sender, data);
    // TRUE tells that windows were found, not that one took the message.
    return !emulators.empty();
}
