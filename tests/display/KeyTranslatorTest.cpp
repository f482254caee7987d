// Key translation with the default keyboard map, and key capture for the
// key-assignment dialog: key messages are posted to a stand-in view and run
// through the hooks the way the application's message loop runs them.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "TraceSink.h"
#include "display/keyboard/KeyCapture.h"
#include "display/keyboard/KeyTranslator.h"

namespace {

// Runs posted key messages through KeyCapture and KeyTranslator and checks which window receives
// what. Press() plays the application's message loop: capture sees a message first, then the
// translator, and what neither consumes is dispatched. RecordingProc, the procedure of the view,
// main and dialog windows alike, writes the arrivals into the shared Log(). Tests read that log,
// or HostKeys() for the host keys the view got. The log outlives a test and keeps growing, so it
// is cleared before a new comparison.
struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Kept outside the fixture because the window procedure is a plain callback with no fixture
// pointer.
std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

// Registered message numbers are known only at run time, so they cannot be case labels;
// RecordingProc compares with if for that reason.
UINT HostKeyMessage() { return RegisterWindowMessageA(HostKeyMessageName); }
UINT RefreshKeyMessage() { return RegisterWindowMessageA(RefreshKeyMessageName); }

// Refresh-key messages carry the pair by address: the recorder keeps a copy.
std::vector<CapturedKey>& RefreshPairs()
{
    static std::vector<CapturedKey> pairs;
    return pairs;
}

// Recorded messages return 0 without reaching DefWindowProc, so ALT keys start no menu handling
// and each message is logged as it arrived.
LRESULT CALLBACK RecordingProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP ||
        msg == WM_CHAR || msg == WM_COMMAND || msg == HostKeyMessage()) {
        Log().push_back({wnd, msg, wp, lp});
        return 0;
    }
    if (msg == RefreshKeyMessage()) {
        Log().push_back({wnd, msg, wp, lp});
        // The address is read while the message is being handled. A null lParam stands for a key
        // release and is stored as the pair -1, -1.
        RefreshPairs().push_back(lp ? *reinterpret_cast<const CapturedKey*>(lp) : CapturedKey{-1, -1});
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND MakeWindow(const char* title)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KeyTranslatorTestWindow";
    // Later calls find the class already registered; the failure is ignored, because the existing
    // class has the same procedure.
    RegisterClassA(&wc);
    // A message-only window is never shown and never takes the focus. That is enough here, as keys
    // are posted straight to it and focus is answered by FakeApplication.
    return CreateWindowA(wc.lpszClassName, title, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

class FakeApplication : public KeyTranslationHost {
public:
    bool HasFocusedView() override { return focused; }
    // A null map means no document is open, and keys must then pass untranslated.
    const KeyboardMap* ActiveKeyboardMap() override { return hasDocument ? &map : nullptr; }
    HWND MainWindow() override { return main; }
    EmulatorSettings& ProgramSettings() override { return settings; }

    bool focused = true;
    bool hasDocument = true;
    // A copy of the built-in map for this object, so a test can reassign keys without affecting
    // other tests.
    KeyboardMap map = BuiltInKeyboardMap();
    HWND main = nullptr;
    EmulatorSettings settings{};
};

// lParam of a key message: the extended-key, ALT and previous-state bits.
enum : unsigned { Ext = 1u << 24, Alt = 1u << 29, Repeat = 1u << 30, Released = 3u << 30 };

struct Key {
    UINT message;
    WPARAM vk;
    unsigned bits;
};
// The low 16 bits of a key message's lParam are the repeat count, hence the 1 in all four helpers.
Key Down(WPARAM vk, unsigned bits = 0) { return {WM_KEYDOWN, vk, bits | 1}; }
// A release carries both top bits: bit 30 for a key that was down before, bit 31 for the
// transition to up.
Key Up(WPARAM vk, unsigned bits = 0) { return {WM_KEYUP, vk, bits | Released | 1}; }
Key SysDown(WPARAM vk, unsigned bits = 0) { return {WM_SYSKEYDOWN, vk, bits | Alt | 1}; }
Key SysUp(WPARAM vk, unsigned bits = 0) { return {WM_SYSKEYUP, vk, bits | Alt | Released | 1}; }

class KeyTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeWindow("view");
        app.main = MakeWindow("main");
        ASSERT_TRUE(view && app.main);
        // The log is static and still holds the previous test's messages, together with anything
        // the new windows received while being created.
        Log().clear();
        RefreshPairs().clear();
    }
    void TearDown() override
    {
        DestroyWindow(view);
        DestroyWindow(app.main);
    }

    // Posts the keys to the view and runs the application's two hooks on
    // each, as its message loop does.
    void Press(const std::vector<Key>& keys)
    {
        // All keys are queued before the first is handled, so a host key must reach the view ahead
        // of keys still waiting for the logged order to match the typed order.
        for (const Key& k : keys)
            PostMessageA(view, k.message, k.vk, static_cast<LPARAM>(k.bits));
        MSG msg;
        // No window filter, so messages for the main window and a capture dialog are handled too.
        // TranslateMessage is not called: a WM_CHAR in the log can come only from the translator.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Capture comes first; a key it takes must not reach the translator or the session.
            if (capture.Filter(&msg))
                continue;
            if (!translator.TranslateKey(&msg))
                DispatchMessageA(&msg);
        }
    }

    std::vector<WPARAM> HostKeys() const
    {
        std::vector<WPARAM> codes;
        for (const Received& r : Log())
            if (r.message == HostKeyMessage() && r.window == view)
                codes.push_back(r.wParam);
        return codes;
    }

    HWND view = nullptr;
    // The translator holds on to the application it is given, so app is declared before it.
    FakeApplication app;
    KeyTranslator translator{app};
    KeyCapture capture;
};

// The translator follows SHIFT and CONTROL from the messages themselves, so cases that press one
// also release it, or it would carry over to the next case. ALT comes from bit 29 of the key's own
// message. CONTROL+TAB gives two host keys because the left CONTROL is itself assigned to Error
// Reset.
TEST_F(KeyTranslatorTest, DefaultMapTurnsKeysIntoHostKeys)
{
    struct Case { const char* name; std::vector<Key> keys; std::vector<WPARAM> hostKeys; };
    const Case cases[] = {
        {"ENTER", {Down(VK_RETURN)}, {HostKey::FieldExit}},
        {"SHIFT+ENTER", {Down(VK_SHIFT), Down(VK_RETURN), Up(VK_SHIFT)}, {HostKey::Newline}},
        {"ALT+ENTER", {SysDown(VK_RETURN)}, {HostKey::Enter}},
        {"numeric-pad ENTER", {Down(VK_RETURN, Ext)}, {HostKey::FieldExit}},
        {"right CONTROL repeats", {Down(VK_CONTROL, Ext), Down(VK_CONTROL, Ext | Repeat), Up(VK_CONTROL, Ext)},
         {HostKey::Enter, HostKey::Enter}},
        {"left CONTROL once while held",
         {Down(VK_CONTROL), Down(VK_CONTROL, Repeat), Down(VK_CONTROL, Repeat), Up(VK_CONTROL)},
         {HostKey::ErrorReset}},
        {"CONTROL+TAB", {Down(VK_CONTROL), Down(VK_TAB), Up(VK_CONTROL)}, {HostKey::ErrorReset, 0x1141}},
        {"ALT+SHIFT+F1", {Down(VK_SHIFT), SysDown(VK_F1), Up(VK_SHIFT)}, {HostKey::Cmd(1)}},
        {"SHIFT+F1", {Down(VK_SHIFT), Down(VK_F1), Up(VK_SHIFT)}, {HostKey::Cmd(13)}},
        {"PRINTSCREEN on release", {Down(VK_SNAPSHOT), Up(VK_SNAPSHOT)}, {HostKey::Print}},
        {"ALT+PRINTSCREEN", {SysDown(VK_SNAPSHOT), SysUp(VK_SNAPSHOT)}, {HostKey::SystemRequest}},
    };
    for (const Case& c : cases) {
        Log().clear();
        Press(c.keys);
        EXPECT_EQ(HostKeys(), c.hostKeys) << c.name;
    }
}

// Windows normally gives an application just the release of PRINTSCREEN, so the host key is tied
// to WM_KEYUP, and a WM_KEYDOWN is passed on untouched.
TEST_F(KeyTranslatorTest, PrintScreenActsOnItsRelease)
{
    Press({Down(VK_SNAPSHOT)});
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_KEYDOWN));   // passed on, not a host key
    Press({Up(VK_SNAPSHOT)});
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[1].message, HostKeyMessage());
    EXPECT_EQ(Log()[1].lParam & Repeat, 0);   // the release is sent as a fresh key
}

// CONTROL+A has no assignment, so A's press and release and the CONTROL release arrive unchanged:
// with the host key for the CONTROL press, four messages.
TEST_F(KeyTranslatorTest, UnassignedKeysPassThroughUnchanged)
{
    Press({Down(VK_CONTROL), Down('A'), Up('A'), Up(VK_CONTROL)});
    ASSERT_EQ(Log().size(), 4u);
    EXPECT_EQ(Log()[0].message, HostKeyMessage());   // the left CONTROL itself: Error Reset
    EXPECT_EQ(Log()[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(Log()[3].wParam, static_cast<WPARAM>(VK_CONTROL));

    // An unassigned CONTROL goes on as CONTROL, not as its key index.
    app.map.Keys[KeyIndex::LeftControl].Plain = 0;
    Log().clear();
    Press({Down(VK_CONTROL)});
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(VK_CONTROL));
}

TEST_F(KeyTranslatorTest, AltTAndAltCShowTheBoxes)
{
    Press({SysDown('T'), SysUp('T'), SysDown('C'), SysUp('C')});
    EXPECT_EQ(app.settings.ShowToolbox, 1);
    EXPECT_EQ(app.settings.ShowHostKeybox, 1);
    for (const Received& r : Log())
        EXPECT_NE(r.message, static_cast<UINT>(WM_SYSKEYDOWN)) << "ALT+T and ALT+C are consumed";

    // Set back to 0 to show that T without ALT leaves the setting alone and goes on as an ordinary
    // key.
    app.settings.ShowToolbox = 0;
    Log().clear();
    Press({Down('T'), Down('C')});
    EXPECT_EQ(app.settings.ShowToolbox, 0);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>('T'));
}

// Shows three routes for an assigned code: 'y' becomes WM_CHAR for the view, 0x1000 becomes
// WM_COMMAND for the main window, and 0x1001 becomes a host key message for the view.
TEST_F(KeyTranslatorTest, CodesBecomeCharactersCommandsOrHostKeys)
{
    app.map.Keys['X'].Plain = 'y';
    app.map.Keys['Y'].Plain = 0x1000;        // a menu command id
    app.map.Keys['Z'].Plain = 0x1001;        // above: always a host key
    Press({Down('X'), Down('Y'), Down('Z')});
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log()[0].window, view);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>('y'));
    EXPECT_EQ(Log()[1].window, app.main);
    EXPECT_EQ(Log()[1].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(Log()[1].wParam, 0x1000u);
    EXPECT_EQ(Log()[1].lParam, 0);
    EXPECT_EQ(Log()[2].window, view);
    EXPECT_EQ(Log()[2].message, HostKeyMessage());
    EXPECT_EQ(Log()[2].wParam, 0x1001u);
}

// Two keys are pressed without focus and three without a document. All five must arrive as
// WM_KEYDOWN with their own key codes; the right CONTROL must not show up as a key index.
TEST_F(KeyTranslatorTest, NothingIsTranslatedWithoutAFocusedViewOrADocument)
{
    app.focused = false;
    Press({Down(VK_RETURN), Down(VK_CONTROL, Ext)});
    app.focused = true;
    app.hasDocument = false;
    Press({Down(VK_RETURN, Ext), Down(VK_CONTROL), Down(VK_TAB)});
    ASSERT_EQ(Log().size(), 5u);
    const WPARAM expected[] = {VK_RETURN, VK_CONTROL, VK_RETURN, VK_CONTROL, VK_TAB};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Log()[i].message, static_cast<UINT>(WM_KEYDOWN)) << i;
        EXPECT_EQ(Log()[i].wParam, expected[i]) << i;
    }
}

// Keys go untraced to other windows: a SHIFT released there must not shift
// the next key once a view has the focus again.
SHORT WINAPI NoKeyDown(int) { return 0; }
// Has the signature of GetKeyState and follows its convention: the high bit set means the key is
// down.
SHORT WINAPI ShiftDown(int key) { return key == VK_SHIFT ? static_cast<SHORT>(0x8000) : 0; }

TEST_F(KeyTranslatorTest, FocusTakesTheModifiersFromTheKeyState)
{
    Press({Down(VK_SHIFT), Down(VK_CONTROL)});
    app.focused = false;
    Press({Up(VK_SHIFT), Up(VK_CONTROL)});   // released while another window has the focus
    app.focused = true;
    // The translator still remembers SHIFT and CONTROL as held, since it ignored their releases.
    // Without this refresh F1 would come out as Cmd(13) and TAB as the CONTROL+TAB key 0x1141.
    translator.ViewGainedFocus(NoKeyDown);
    Log().clear();
    Press({Down(VK_F1), Down(VK_TAB)});
    EXPECT_EQ(HostKeys(), (std::vector<WPARAM>{HostKey::Cmd(1), HostKey::Tab}));

    // The reverse case: no SHIFT message was posted, yet F1 must count as shifted because the key
    // state says so.
    translator.ViewGainedFocus(ShiftDown);
    Log().clear();
    Press({Down(VK_F1)});
    EXPECT_EQ(HostKeys(), (std::vector<WPARAM>{HostKey::Cmd(13)}));
}

// A pair is a key and its modifiers. SHIFT alone gives key 0 with modifier 4, and F5 (116) pressed
// while it is held gives 116 with 4.
TEST_F(KeyTranslatorTest, CaptureSendsKeyPairsToTheDialogOnly)
{
    HWND dialog = MakeWindow("capture");
    TraceSink trace(TraceSourceDisplay);
    capture.SetKeyCapture(1, dialog);
    Press({Down(VK_SHIFT), Down(VK_F5), Down(VK_F5, Repeat), Up(VK_F5), Up(VK_SHIFT)});

    std::vector<std::pair<int, int>> pairs;
    for (const CapturedKey& k : RefreshPairs())
        pairs.emplace_back(k.Key, k.Modifiers);
    // SHIFT, F5 (its repeat is the same pair), F5 released (lParam 0). The
    // SHIFT release after a release sends nothing more.
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 4}, {116, 4}, {-1, -1}}));
    for (const Received& r : Log())
        EXPECT_EQ(r.window, dialog) << "a key reached the session";
    EXPECT_TRUE(trace.Has("Keyboard is Captured\n"));

    // Off again: keys go their usual way.
    capture.SetKeyCapture(0, nullptr);
    Log().clear();
    Press({Down(VK_RETURN)});
    EXPECT_EQ(HostKeys(), (std::vector<WPARAM>{HostKey::FieldExit}));
    DestroyWindow(dialog);
}

// The right CONTROL is reported as key 2 and the numeric-pad ENTER as key 4, both with no
// modifier, while ALT alone is key 0 with modifier 1. F1 is 112. The last two releases give one -1
// pair, since a release following a release is not reported.
TEST_F(KeyTranslatorTest, CaptureRenumbersControlEnterAndAlt)
{
    HWND dialog = MakeWindow("capture");
    capture.SetKeyCapture(1, dialog);
    Press({Down(VK_CONTROL, Ext), Up(VK_CONTROL, Ext), Down(VK_RETURN, Ext), Up(VK_RETURN, Ext),
           SysDown(VK_MENU), SysDown(VK_F1), SysUp(VK_F1), SysUp(VK_MENU)});
    std::vector<std::pair<int, int>> pairs;
    for (const CapturedKey& k : RefreshPairs())
        pairs.emplace_back(k.Key, k.Modifiers);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{
                         {2, 0}, {-1, -1}, {4, 0}, {-1, -1}, {0, 1}, {112, 1}, {-1, -1}}));
    DestroyWindow(dialog);
}

}  // namespace
