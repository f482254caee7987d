// The programming interface's handlers over a view's planes, and the frame's
// dispatch of requests to real windows of this thread.
#include <gtest/gtest.h>
#include <cstring>
#include <thread>
#include <vector>
#include "display/api/ApiHandlers.h"
#include "display/view/ScreenPlanes.h"
#include "display/view/ViewIndicators.h"

namespace {

// Drives the screen handlers directly on a plane set held by the fixture, so their numeric results
// are checked without any window. The dispatch tests then pass requests through message-only probe
// windows, whose static counter and origin record what arrived. In these cases -1 stands for no
// session (and for a cursor at the top left), -2 for an argument out of range and -5 for a request
// that cannot be dispatched. Posted requests also need one ledger, handed both to the dispatcher
// and to the filter that examines the posts on delivery.
class ApiScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(planes_.Allocate());
        planes_.SetGeometry(0);  // 24 x 80
        screen_.session = true;
        screen_.planes = &planes_;
    }
    ScreenPlanes planes_;
    ApiScreen screen_;
};

// The row travels in the low word and the column in the high word, both counted from 1. ApiOff2RC
// and ApiGetCursor pack their answers the same way.
LPARAM RowCol(int row, int column) { return MAKELPARAM(row, column); }

TEST_F(ApiScreenTest, RowColumnAndOffsetConvert)
{
    // Offsets count from 1 as well: row 2, column 1 is (2 - 1) * 80 + 1 = 81. A row or column of 0
    // is therefore as much out of range as row 25 or column 81.
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(2, 1)), 81);
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(0, 1)), -2);
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(1, 0)), -2);
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(24, 80)), 1920);
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(25, 1)), -2);
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(1, 81)), -2);
    EXPECT_EQ(ApiOff2RC(screen_, 81), 0x00010002);
    // The last cell of a row must not spill into the next one: 80 gives column 0x50 = 80 on row 1,
    // while 81 gives column 1 on row 2.
    EXPECT_EQ(ApiOff2RC(screen_, 80), 0x00500001);
    EXPECT_EQ(ApiOff2RC(screen_, 1920), 0x00500018);
    EXPECT_EQ(ApiOff2RC(screen_, 1921), -2);
    EXPECT_EQ(ApiOff2RC(screen_, 0), -2);
    EXPECT_EQ(ApiOff2RC(screen_, -5), -2);
}

TEST_F(ApiScreenTest, CursorIsReportedOneBasedExceptAtTheTopLeft)
{
    // Unlike the offsets of the two conversions, cursorOffset counts from 0: 452 / 80 is 5 with
    // remainder 52, and adding 1 to each gives row 6 and column 53 (0x35).
    screen_.cursorOffset = 5 * 80 + 52;  // row 6, column 53
    EXPECT_EQ(ApiGetCursor(screen_), 0x00350006);
    screen_.cursorOffset = 0;
    EXPECT_EQ(ApiGetCursor(screen_), -1);
}

TEST_F(ApiScreenTest, SetCursorMovesWithinTheScreen)
{
    std::vector<std::pair<int, int>> moves;
    auto move = [&](int r, int c) { moves.emplace_back(r, c); };
    EXPECT_EQ(ApiSetCursor(screen_, RowCol(25, 1), move), -2);
    EXPECT_EQ(ApiSetCursor(screen_, RowCol(1, 81), move), -2);
    EXPECT_EQ(ApiSetCursor(screen_, RowCol(10, 17), move), 0);
    // The two refused positions must not have reached the callback, and the accepted one arrives
    // with its row and column unchanged, still counted from 1.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{10, 17}}));
}

TEST_F(ApiScreenTest, WithoutASessionEveryScreenMessageGivesMinusOne)
{
    screen_.session = false;
    char buffer[8] = {};
    EXPECT_EQ(ApiRC2Off(screen_, RowCol(2, 1)), -1);
    EXPECT_EQ(ApiOff2RC(screen_, 81), -1);
    EXPECT_EQ(ApiGetCursor(screen_), -1);
    // The position is valid and the callback is null, so the session has to be tested before the
    // callback is used.
    EXPECT_EQ(ApiSetCursor(screen_, RowCol(1, 1), nullptr), -1);
    EXPECT_EQ(ApiGetScreen(screen_, MAKEWPARAM(8, 0), reinterpret_cast<LPARAM>(buffer), true), -1);
    EXPECT_EQ(ApiGetDim(screen_), -1);
}

TEST_F(ApiScreenTest, ScreenSizeCodes)
{
    struct Size {
        std::uint8_t format;
        LRESULT code;
    };
    // The format byte goes to SetGeometry on the planes that screen_ already points to, so each
    // pass reads the new size through the same ApiScreen. The last two formats share the answer 0.
    for (Size s : {Size{0x00, 2}, Size{0x08, 5}, Size{0x09, 0}, Size{0x01, 0}}) {
        planes_.SetGeometry(s.format);
        EXPECT_EQ(ApiGetDim(screen_), s.code) << int(s.format);
    }
}

TEST_F(ApiScreenTest, GetScreenCopiesAtMostAPlane)
{
    planes_.ClearScreen();
    // Filling the raw plane with a value other than the blank in the text plane lets the copied
    // bytes show which plane they came from. The different first byte then shows that a copy
    // starts at offset 0.
    std::memset(planes_.Raw(), 0x21, ScreenPlanes::PlaneSize);
    planes_.Raw()[0] = 0x3A;
    std::vector<std::uint8_t> buffer(5000, 0xEE);
    const LPARAM address = reinterpret_cast<LPARAM>(buffer.data());
    // The low word of wParam is the length and the high word picks the plane: 0 for text, 2 for
    // raw. A length of 5000 is cut to PlaneSize, so the byte just behind the plane keeps its 0xEE.
    EXPECT_EQ(ApiGetScreen(screen_, MAKEWPARAM(5000, 0), address, true), 0);
    EXPECT_EQ(buffer[0], ' ');
    EXPECT_EQ(buffer[ScreenPlanes::PlaneSize - 1], planes_.Text()[ScreenPlanes::PlaneSize - 1]);
    EXPECT_EQ(buffer[ScreenPlanes::PlaneSize], 0xEE);
    EXPECT_EQ(ApiGetScreen(screen_, MAKEWPARAM(4, 2), address, true), 0);
    EXPECT_EQ(buffer[0], 0x3A);
    EXPECT_EQ(buffer[3], 0x21);
    // Four bytes were asked for, so the fifth is still the text left by the copy before.
    EXPECT_EQ(buffer[4], planes_.Text()[4]);

    std::vector<std::uint8_t> untouched(16, 0xEE);
    const LPARAM other = reinterpret_cast<LPARAM>(untouched.data());
    // An unknown plane, a length of 0 and a false last argument are each refused with -2, and none
    // of them may write to the caller's buffer.
    EXPECT_EQ(ApiGetScreen(screen_, MAKEWPARAM(16, 3), other, true), -2);
    EXPECT_EQ(ApiGetScreen(screen_, MAKEWPARAM(0, 0), other, true), -2);
    EXPECT_EQ(ApiGetScreen(screen_, MAKEWPARAM(16, 0), other, false), -2);
    EXPECT_EQ(untouched, std::vector<std::uint8_t>(16, 0xEE));
}

TEST(ApiResultsTest, IndicatorBitsAndHostKeyResults)
{
    IndicatorState s;
    EXPECT_EQ(ApiGetSI(s), 0);
    s.SA = true;
    EXPECT_EQ(ApiGetSI(s), 0x10);
    s.II = true;
    s.DI = true;
    // The bits add up: SA gives 0x10, and II and DI together contribute 0x21, which makes 0x31.
    EXPECT_EQ(ApiGetSI(s), 0x31);
    s = IndicatorState{};
    s.IM = s.KS = s.MW = true;
    EXPECT_EQ(ApiGetSI(s), 0x0E);
    EXPECT_EQ(ApiHostKeyResult(0), 0);
    EXPECT_EQ(ApiHostKeyResult(1), -2);
    EXPECT_EQ(ApiHostKeyResult(3), -4);
}

TEST(ApiMessagesTest, NamesAreRegisteredOnceIntoTheTable)
{
    const ApiMessageNumbers& m = ApiMessages();
    // RegisterWindowMessage returns the same number for the same string, so registering again here
    // finds the number the table must hold.
    EXPECT_EQ(m.Api, RegisterWindowMessageA("QMRStr:QuorvinAPI"));
    EXPECT_EQ(m.SetBlock, RegisterWindowMessageA("QMRStr:QuorvinSetBlock"));
    EXPECT_EQ(&m, &ApiMessages());
    EXPECT_EQ(ApiDispatchTarget(m.Idle), ApiTarget::Frame);
    for (UINT view : {m.HostUpdate, m.HostKey, m.RC2Off, m.Off2RC, m.GetCursor, m.SetCursor, m.GetScreen, m.GetSI,
                      m.GetDim, m.GetBlock, m.SetBlock})
        EXPECT_EQ(ApiDispatchTarget(view), ApiTarget::View) << view;
    for (UINT none : {m.Api, m.RefreshKey, m.GantrellRefresh, UINT{WM_CHAR}, UINT{0}})
        EXPECT_EQ(ApiDispatchTarget(none), ApiTarget::None) << none;
}

// A window of this thread that answers every message with its number's low
// low nibble and remembers the origin it saw.
struct ProbeWindow {
    static LRESULT CALLBACK Proc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Registered messages start at 0xC000. The lower ones, such as those sent while the window
        // is created, need the default handling.
        if (message >= 0xC000) {
            lastOrigin = ApiMessageOrigin();
            ++received;
            // The base of 0x40 keeps an answer apart from the dispatcher's own 0 and -5; a message
            // 0xC123 would give 0x43.
            return 0x40 + (message & 0x0F);
        }
        return DefWindowProcA(w, message, wParam, lParam);
    }
    ProbeWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "MacroApiProbe";
        // With two probes alive the second registration fails because the class exists, and the
        // window is then created from the first registration.
        RegisterClassA(&wc);
        hwnd = CreateWindowA("MacroApiProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    }
    ~ProbeWindow() { DestroyWindow(hwnd); }
    // Dispatches what is posted, as the program's pump would.
    void Pump()
    {
        MSG msg;
        // The null window handle fetches messages for every window of this thread, so view.Pump()
        // also delivers what was posted to the frame. PeekMessage lets waiting sends from other
        // threads in too.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    HWND hwnd = nullptr;
    // Shared by all probes, so a count covers frame and view together and has to be reset before a
    // test relies on it.
    static ApiOrigin lastOrigin;
    static int received;
};
ApiOrigin ProbeWindow::lastOrigin = ApiOrigin::ThisThread;
int ProbeWindow::received = 0;

TEST(ApiDispatchTest, RequestsGoToTheirTargetSentOrPosted)
{
    ProbeWindow frame, view;
    ApiPostLedger ledger;
    const ApiMessageNumbers& m = ApiMessages();
    ApiRequest request{0, m.GetDim, 0, 0};
    EXPECT_EQ(DispatchApiRequest(0, nullptr, ApiOrigin::ThisThread, frame.hwnd, view.hwnd, ledger), -5);
    request.Message = WM_USER + 7;
    EXPECT_EQ(DispatchApiRequest(0, &request, ApiOrigin::ThisThread, frame.hwnd, view.hwnd, ledger), -5);
    request.Message = m.GetDim;
    EXPECT_EQ(DispatchApiRequest(0, &request, ApiOrigin::ThisThread, frame.hwnd, nullptr, ledger), -5);
    EXPECT_EQ(DispatchApiRequest(0, &request, ApiOrigin::OtherThread, frame.hwnd, view.hwnd, ledger), -5);

    ProbeWindow::received = 0;
    // A first argument of 0 sends, so the window's own answer comes back; 1 posts.
    EXPECT_EQ(DispatchApiRequest(0, &request, ApiOrigin::ThisThread, frame.hwnd, view.hwnd, ledger),
              0x40 + (m.GetDim & 0x0F));
    EXPECT_EQ(ProbeWindow::lastOrigin, ApiOrigin::ThisThread);
    request.Message = m.Idle;
    EXPECT_EQ(DispatchApiRequest(0, &request, ApiOrigin::ThisThread, frame.hwnd, view.hwnd, ledger),
              0x40 + (m.Idle & 0x0F));
    EXPECT_EQ(ProbeWindow::received, 2);

    // Posted: 0 at once; the filter lets the frame's own post of an address
    // through once, and drops the same post from anyone else.
    ApiPostFilter filter(ledger);
    ASSERT_TRUE(filter.Installed());
    char buffer[4];
    request = ApiRequest{0, m.GetScreen, MAKEWPARAM(4, 0), reinterpret_cast<LPARAM>(buffer)};
    EXPECT_EQ(DispatchApiRequest(1, &request, ApiOrigin::ThisThread, frame.hwnd, view.hwnd, ledger), 0);
    EXPECT_EQ(ProbeWindow::received, 2);
    view.Pump();
    EXPECT_EQ(ProbeWindow::received, 3);
    // The delivery before used up the ledger's entry, so an identical post made without the
    // dispatcher is dropped.
    PostMessageA(view.hwnd, m.GetScreen, request.wParam, request.lParam);
    PostMessageA(frame.hwnd, m.Api, 0, reinterpret_cast<LPARAM>(&request));
    PostMessageA(view.hwnd, m.GetDim, 0, 0);
    view.Pump();
    EXPECT_EQ(ProbeWindow::received, 4);  // only GetDim, which has no address
}

TEST(ApiDispatchTest, ASendFromAnotherThreadIsSeenAsForeign)
{
    ProbeWindow probe;
    const UINT message = ApiMessages().GetSI;
    ProbeWindow::lastOrigin = ApiOrigin::ThisThread;
    ProbeWindow::received = 0;
    std::thread sender([&] { SendMessageA(probe.hwnd, message, 0, 0); });
    // The send is delivered while this thread waits for messages.
    const DWORD deadline = GetTickCount() + 10000;
    // The probe's procedure runs on this thread, inside Pump, so the plain static counter needs no
    // lock. The deadline keeps a lost send from looping forever.
    while (ProbeWindow::received == 0 && GetTickCount() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_SENDMESSAGE);
        probe.Pump();
    }
    // SendMessage returns only once this thread has handled the message, so joining before the
    // loop would block both threads.
    sender.join();
    EXPECT_EQ(ProbeWindow::lastOrigin, ApiOrigin::OtherThread);
}

}  // namespace
