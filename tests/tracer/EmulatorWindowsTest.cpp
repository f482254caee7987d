// Finding emulator windows by class, listing them and sending them commands.
#include <gtest/gtest.h>

#include "tracer/trace/EmulatorWindows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// One WM_COPYDATA as a window of this test received it.
struct Received
{
    HWND window;
    HWND sender;
    std::vector<unsigned char> bytes;
};
// Shared by all windows of the test class, so a test clears it right before its send and tells the
// receivers apart by the window field.
std::vector<Received> g_received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const unsigned char*>(data->lpData);
        // The structure and the bytes it points to are valid only while the message is handled, so
        // the bytes are copied. The wParam of WM_COPYDATA carries the sending window.
        g_received.push_back({window, reinterpret_cast<HWND>(wParam), {bytes, bytes + data->cbData}});
        return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A second registration of the same name fails and the result is ignored, so callers need not know
// whether the class exists already.
void RegisterClassOnce(const char* name)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

struct Window
{
    explicit Window(const char* className, const char* title)
    {
        RegisterClassOnce(className);
        handle = CreateWindowA(className, title, WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    // A window can be destroyed only by the thread that created it, so a Window must end on the
    // thread it was built on.
    ~Window()
    {
        if (handle)
            DestroyWindow(handle);
    }
    HWND handle;
};

// Looks for one exact entry instead of comparing the whole list, because emulators of other
// programs may be on the desktop too.
bool Listed(const std::vector<EmulatorWindow>& found, HWND window, int32_t source,
            const char* title)
{
    return std::any_of(found.begin(), found.end(), [&](const EmulatorWindow& e) {
        return e.window == window && e.source == source && e.title == title;
    });
}

} // namespace

TEST(EmulatorWindows, ClassNamesAreComparedExactly)
{
    // The two known classes give 5 and 6. A change of case, one extra letter, the viewer's own
    // class and an empty name give -1, so a prefix or case-blind comparison would fail here.
    EXPECT_EQ(EmulatorSourceOfClass("QuorvinClient:WClass"), 5);
    EXPECT_EQ(EmulatorSourceOfClass("QuorvinPrinter:WClass"), 6);
    EXPECT_EQ(EmulatorSourceOfClass("quorvinclient:wclass"), -1);
    EXPECT_EQ(EmulatorSourceOfClass("QuorvinClient:WClassX"), -1);
    EXPECT_EQ(EmulatorSourceOfClass("QuorvinTrace:WClass"), -1);
    EXPECT_EQ(EmulatorSourceOfClass(""), -1);
}

TEST(EmulatorWindows, LineShowsTheHandleInUpperCaseHexAndReadsBack)
{
    // A made-up handle value: formatting and parsing must work on the number alone, without a live
    // window.
    HWND window = reinterpret_cast<HWND>(UINT_PTR(0x1A2B));
    EXPECT_EQ(FormatEmulatorLine(window, "Session A"), "1A2B : Session A");
    EXPECT_EQ(ParseEmulatorLine("1A2B : Session A"), window);
    EXPECT_EQ(ParseEmulatorLine(" : no handle"), nullptr);
    EXPECT_EQ(ParseEmulatorLine(nullptr), nullptr);
}

TEST(EmulatorWindows, EmulatorsOfBothKindsAreFoundAndOthersAreNot)
{
    Window display("QuorvinClient:WClass", "Display One");
    Window printer("QuorvinPrinter:WClass", "Printer One");
    Window other("QuorvinOther:WClass", "Not An Emulator");
    ASSERT_TRUE(display.handle && printer.handle && other.handle);

    std::vector<EmulatorWindow> found = FindEmulatorWindows(nullptr);
    EXPECT_TRUE(Listed(found, display.handle, 5, "Display One"));
    EXPECT_TRUE(Listed(found, printer.handle, 6, "Printer One"));
    EXPECT_FALSE(std::any_of(found.begin(), found.end(),
                             [&](const EmulatorWindow& e) { return e.window == other.handle; }));

    // The argument names a window to leave out, so the display window found a moment ago must now
    // be missing.
    found = FindEmulatorWindows(display.handle);
    EXPECT_FALSE(Listed(found, display.handle, 5, "Display One"));
}

TEST(EmulatorWindows, CommandReachesEachEmulatorOnce)
{
    Window frame("QuorvinTrace:WClass", "Viewer Frame");
    Window display("QuorvinClient:WClass", "Display Two");
    Window printer("QuorvinPrinter:WClass", "Printer Two");
    Window other("QuorvinOther:WClass", "Other");
    ASSERT_TRUE(frame.handle && display.handle && printer.handle && other.handle);
    g_received.clear();
    // Read as little-endian 32-bit fields, this is command 3 for destination -1; the remaining
    // bytes are zero.
    unsigned char record[272] = {3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    COPYDATASTRUCT data = {1, sizeof record, record};
    // The windows belong to this thread, so the sends run RecordingProc directly and the counts
    // below need no waiting.
    EXPECT_TRUE(SendToEmulators(frame.handle, data));

    // Only this test's windows record; other programs' emulators aside.
    auto count = [](HWND window) {
        return std::count_if(g_received.begin(), g_received.end(),
                             [&](const Received& r) { return r.window == window; });
    };
    EXPECT_EQ(count(display.handle), 1);
    EXPECT_EQ(count(printer.handle), 1);
    EXPECT_EQ(count(frame.handle), 0);
    EXPECT_EQ(count(other.handle), 0);
    EXPECT_EQ(g_received.size(), 2u);
    for (const Received& r : g_received) {
        EXPECT_EQ(r.sender, frame.handle);
        // Must stop the test on a wrong size, since the memcmp below reads 272 bytes.
        ASSERT_EQ(r.bytes.size(), 272u);
        EXPECT_EQ(0, std::memcmp(r.bytes.data(), record, 272));
    }
}

// An emulator whose thread stops handling messages holds the viewer only for
// the time-out; the others still get the command.
TEST(EmulatorWindows, HungEmulatorDoesNotHoldTheSenderForever)
{
    RegisterClassOnce("QuorvinPrinter:WClass");
    HANDLE created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> gaveUp{false};
    std::thread hung([&] {
        HWND window = CreateWindowA("QuorvinPrinter:WClass", "Hung Printer", WS_OVERLAPPEDWINDOW,
                                    0, 0, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr),
                                    nullptr);
        SetEvent(created);
        // Waiting without pumping messages is what makes the window hung for senders on other
        // threads. A send that held its caller for the full 30 seconds would show up as gaveUp.
        if (WaitForSingleObject(release, 30000) != WAIT_OBJECT_0)
            gaveUp = true;
        DestroyWindow(window);
    });
    // The hung window must exist before the send, or the time-out would not be exercised.
    ASSERT_EQ(WaitForSingleObject(created, 10000), WAIT_OBJECT_0);
    Window display("QuorvinClient:WClass", "Display Three");
    g_received.clear();

    unsigned char record[272] = {4};
    COPYDATASTRUCT data = {1, sizeof record, record};
    EXPECT_TRUE(SendToEmulators(nullptr, data));
    EXPECT_GE(g_received.size(), 1u);
    // The send came back while the hung thread was still stuck.
    EXPECT_FALSE(gaveUp);

    // Has to come before the join, which would otherwise last until the thread's own wait runs
    // out.
    SetEvent(release);
    hung.join();
    CloseHandle(created);
    CloseHandle(release);
}
