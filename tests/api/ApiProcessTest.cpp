// The programming interface of the real program on the demo host: the
// view's screen messages sent from another process, the same requests
// issued through QuorvinAPI by the API server stand-in inside the program,
// sent and posted, screen planes into the stand-in's buffers, and
// addresses from another process refused.
#include "tests/api/ApiFixture.h"

namespace kolvarintest {
namespace {

class ApiProcess : public ApiProgramTest {
protected:
    // Counts how often the call's name occurs in the whole log so far. Callers compare two counts,
    // because opening a session may already have logged some reads.
    size_t CountReads() const
    {
        const std::string log = CallLog();
        size_t count = 0;
        for (size_t at = log.find("GantrellReadScreen"); at != std::string::npos;
             at = log.find("GantrellReadScreen", at + 1))
            ++count;
        return count;
    }
};

// Runs one table of requests by three routes: directly, sent through the server and posted through
// it. Each request is thus made three times, so no case may change the state that a later one
// expects; the SetCursor cases are all positions that get refused.
TEST_F(ApiProcess, TheScreenMessagesAnswerFromAnotherProcessAndThroughTheServer)
{
    ASSERT_TRUE(Open());
    // The sign-on screen's cursor, once the view has read it.
    ASSERT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)), RowColumn(6, 53));
    // Offsets count from 1 along rows of 80 columns. Row 2, column 1 is (2 - 1) * 80 + 1 = 81, and
    // offset 80 is still row 1, column 80, hence 0x00500001 with 0x50 = 80 in the high word.
    // Offset 1921 is one past 24 * 80 = 1920.
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } cases[] = {
        {"RC2Off 2,1", names.rc2Off, 0, MAKELPARAM(2, 1), 81},
        {"RC2Off 0,1", names.rc2Off, 0, MAKELPARAM(0, 1), -2},
        {"RC2Off 2,0", names.rc2Off, 0, MAKELPARAM(2, 0), -2},
        {"RC2Off 25,1", names.rc2Off, 0, MAKELPARAM(25, 1), -2},
        {"Off2RC 81", names.off2Rc, 0, 81, 0x00010002},
        {"Off2RC 80", names.off2Rc, 0, 80, 0x00500001},
        {"Off2RC 0", names.off2Rc, 0, 0, -2},
        {"Off2RC 1921", names.off2Rc, 0, 1921, -2},
        {"GetCursor", names.getCursor, 0, 0, 0x00350006},
        {"SetCursor 25,1", names.setCursor, 0, MAKELPARAM(25, 1), -2},
        {"SetCursor 1,81", names.setCursor, 0, MAKELPARAM(1, 81), -2},
        {"GetDim", names.getDim, 0, 0, 2},
        {"HostKey 0", names.hostKey, 0, 0, -2},
        {"HostKey 0x1149", names.hostKey, 0x1149, 0, -2},
        {"GetBlock", names.getBlock, 0, 0, -1},
        {"SetBlock", names.setBlock, 0, 0, -1},
        {"HostUpdate", names.hostUpdate, 1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Direct(c.message, c.wParam, c.lParam), c.expected) << c.what << " from this process";
        const ApiAnswer sent = Through(c.message, c.wParam, c.lParam);
        // Asserted before the result is compared, since an unanswered request would pass as 0 in
        // the cases that expect 0.
        ASSERT_TRUE(sent.answered) << c.what;
        EXPECT_EQ(sent.result, c.expected) << c.what << " sent through QuorvinAPI";
        const ApiAnswer posted = Through(c.message, c.wParam, c.lParam, 1);
        ASSERT_TRUE(posted.answered) << c.what;
        EXPECT_EQ(posted.result, 0) << c.what << " posted through QuorvinAPI";
    }
    // Connected, without KS, which follows this machine's CAPS LOCK.
    EXPECT_EQ(Direct(names.getSi, 0, 0) & ~0x04, 0x10);
    EXPECT_EQ(Through(names.getSi, 0, 0).result & ~0x04, 0x10);

    // The frame's own message, and what cannot be dispatched.
    EXPECT_EQ(Through(names.idle, 0, 0).result, 0);
    EXPECT_EQ(Through(names.idle, 0, 0, 1).result, 0);
    // A properly registered message that the interface has no request for: it gets -5, unlike the
    // -2 for a known request with bad arguments.
    const UINT unknown = RegisterWindowMessageA("QMRStr:QuorvinNoSuchRequest");
    EXPECT_EQ(Through(unknown, 0, 0).result, -5);
    EXPECT_EQ(Through(names.getDim, 0, 0, 0, ApiClientOption::NullRequest).result, -5);
    // A null request is refused with -5 even when posted, where other posted requests give 0.
    EXPECT_EQ(Through(names.getDim, 0, 0, 1, ApiClientOption::NullRequest).result, -5);
}

TEST_F(ApiProcess, GetScreenCopiesAPlaneIntoTheServersBuffer)
{
    ASSERT_TRUE(Open());
    ASSERT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)), RowColumn(6, 53));
    // Sent and posted requests must both fill the buffer, so every check runs for each flag.
    for (std::uint32_t flags : {0u, 1u}) {
        // The low word of wParam is the buffer size and the high word selects the plane: 0 gives
        // text, 2 below gives the host's bytes. The 0xEE fill shows which bytes were written.
        const ApiAnswer text = Through(names.getScreen, MAKEWPARAM(5000, 0), 0, flags, 0, 5000, 0xEE);
        ASSERT_TRUE(text.answered);
        EXPECT_EQ(text.result, 0);
        ASSERT_EQ(text.bytes.size(), 5000u);
        // "Sign On" after the attribute at row 1, column 35.
        EXPECT_EQ(text.bytes.substr(35, 7), "Sign On") << flags;
        // The last 1304 bytes (5000 - 3696) must still hold the fill, although the request allowed
        // all 5000.
        EXPECT_EQ(text.bytes.substr(3696), std::string(5000 - 3696, '\xEE')) << "nothing after the plane";

        const ApiAnswer raw = Through(names.getScreen, MAKEWPARAM(100, 2), 0, flags, 0, 100, 0xEE);
        EXPECT_EQ(raw.result, 0);
        ASSERT_EQ(raw.bytes.size(), 100u);
        // Byte indexes start at 0, so the attribute at column 35 is byte 34 and the S follows at
        // byte 35.
        EXPECT_EQ(static_cast<unsigned char>(raw.bytes[34]), 0x22u) << "the attribute byte";
        EXPECT_EQ(static_cast<unsigned char>(raw.bytes[35]), 0xE2u) << "S in the host's code page";
    }
    // An unknown plane and a size of zero are both refused, and the unchanged fill proves that
    // nothing was copied first.
    for (WPARAM refused : {MAKEWPARAM(100, 3), MAKEWPARAM(0, 0)}) {
        const ApiAnswer answer = Through(names.getScreen, refused, 0, 0, 0, 100, 0xEE);
        EXPECT_EQ(answer.result, -2);
        EXPECT_EQ(answer.bytes, std::string(100, '\xEE')) << "the buffer untouched";
    }

    // From another process an address means nothing: refused, and the
    // program goes on.
    EXPECT_EQ(Direct(names.getScreen, MAKEWPARAM(100, 0), 0x12345678), -2);
    DWORD_PTR result = 0;
    // The return value only says that the call finished in time; the program's answer arrives in
    // result and is checked separately.
    EXPECT_TRUE(SendMessageTimeoutA(main, names.api, 0, 0x12345678, SMTO_ABORTIFHUNG, kWaitMs, &result));
    EXPECT_EQ(static_cast<LRESULT>(result), -5);
    PostMessageA(view, names.getScreen, MAKEWPARAM(100, 0), 0x12345678);
    EXPECT_EQ(Direct(names.getDim, 0, 0), 2) << "the program still answers";
}

TEST_F(ApiProcess, SetCursorMovesTheHostCursor)
{
    ASSERT_TRUE(Open());
    ASSERT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)), RowColumn(6, 53));
    // A result of 0 only means the request was accepted. The new position is polled for, because
    // it shows once the host's cursor has moved and the view has read it.
    EXPECT_EQ(Direct(names.setCursor, 0, MAKELPARAM(7, 50)), 0);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(7, 50)), RowColumn(7, 50));
    EXPECT_EQ(Through(names.setCursor, 0, MAKELPARAM(8, 53)).result, 0);
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(8, 53)), RowColumn(8, 53));
    // The top-left position, offset 0, reports -1.
    EXPECT_EQ(Direct(names.setCursor, 0, MAKELPARAM(1, 1)), 0);
    // Here -1 is the expected position, not a failure; it is also what the view answers without a
    // session.
    EXPECT_EQ(WaitForResult(names.getCursor, 0, 0, -1), -1);
}

TEST_F(ApiProcess, GetDimGivesTheSizeCodeOfEachScreen)
{
    const struct {
        const char* screen;
        LRESULT code;
    } screens[] = {{"list", 5}, {"joblog", 0}, {"messages", 0}};
    // The start screen is read from the environment at program start, so each screen needs a
    // program of its own.
    for (const auto& s : screens) {
        ASSERT_TRUE(Open(s.screen)) << s.screen;
        EXPECT_EQ(WaitForResult(names.getDim, 0, 0, s.code), s.code) << s.screen;
        CloseProgram(main);
        // Keeps TearDown from closing the same program again after the last pass.
        main = nullptr;
    }
}

TEST_F(ApiProcess, HostKeysQueueUntilTheQueueIsFullAndCmd5ReadsTheWholeScreen)
{
    ASSERT_TRUE(Open());
    ASSERT_EQ(WaitForResult(names.getCursor, 0, 0, RowColumn(6, 53)), RowColumn(6, 53));
    // Enter locks the keyboard until the host answers: II shows meanwhile.
    EXPECT_EQ(Direct(names.hostKey, 0x1127, 0), 0);
    // The wait looks at bit 0x01 alone, then 0x11 checks that II is on while the connected bit
    // 0x10 is still set.
    EXPECT_EQ(WaitForResult(names.getSi, 0, 0, 0x01, 0x01) & 0x11, 0x11);
    EXPECT_EQ(WaitForResult(names.getSi, 0, 0, 0x00, 0x01) & 0x01, 0) << "and goes off again";

    // Taken before the key is sent, so that only reads caused by Cmd 5 raise the count.
    const size_t before = CountReads();
    EXPECT_EQ(Direct(names.hostKey, 0x110F, 0), 0);
    const DWORD start = GetTickCount();
    // The key is only queued when Direct returns, so the log is polled until the read turns up.
    while (CountReads() == before && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(20);
    EXPECT_GT(CountReads(), before) << "Cmd 5 has the view read the whole screen";

    // The host takes no scan code: the 128 entries fill up.
    m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\nRefuseScanCodes=100000\r\n");
    LRESULT result = 0;
    // 200 tries are more than the 128 entries, so the loop meets a full queue even if a few keys
    // had already left it. It stops at the first result other than 0.
    for (int i = 0; i < 200 && result == 0; ++i)
        result = Direct(names.hostKey, 'a', 0);
    EXPECT_EQ(result, -4);
    // With the queue full a host key is turned away just like a character, by either route.
    EXPECT_EQ(Direct(names.hostKey, 0x1127, 0), -4);
    EXPECT_EQ(Through(names.hostKey, 0x1127, 0).result, -4);
    // Leaving out RefuseScanCodes ends the refusal before the program is closed.
    m_store.WriteFile("testhooks.ini", "[Hooks]\r\nCallLog=" + m_callLog + "\r\n");
}

TEST_F(ApiProcess, WithoutASessionTheViewAnswersMinusOne)
{
    ASSERT_TRUE(Open(nullptr, false));
    // Most of these arguments would be good in a session (RC2Off 2,1 gives 81 there), so -1 here
    // comes from the missing session and not from a bad argument. GetBlock answers -1 either way.
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {"RC2Off", names.rc2Off, 0, MAKELPARAM(2, 1)}, {"Off2RC", names.off2Rc, 0, 81},
        {"GetCursor", names.getCursor, 0, 0},          {"SetCursor", names.setCursor, 0, MAKELPARAM(2, 1)},
        {"GetDim", names.getDim, 0, 0},                {"HostKey", names.hostKey, 0x1127, 0},
        {"HostUpdate", names.hostUpdate, 1, 0},        {"GetBlock", names.getBlock, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Direct(c.message, c.wParam, c.lParam), -1) << c.what;
        EXPECT_EQ(Through(c.message, c.wParam, c.lParam).result, -1) << c.what;
    }
    // GetScreen needs an address inside the program, so it is tried only through the server.
    EXPECT_EQ(Through(names.getScreen, MAKEWPARAM(100, 0), 0, 0, 0, 100, 0xEE).result, -1);
    EXPECT_EQ(Direct(names.getSi, 0, 0) & ~0x04, 0) << "only KS or DI without a session";
}

}  // namespace
}  // namespace kolvarintest
