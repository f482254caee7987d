// Key translation with real keys: xdotool presses them on the test display,
// Wine delivers them to a focused stand-in view, and the application's hook
// runs on each as in the program's message loop.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "RealInput.h"
#include "display/keyboard/KeyCapture.h"
#include "display/keyboard/KeyTranslator.h"

namespace {

// Set only between SetUp and TearDown. ViewProc is a plain callback with no route to the fixture,
// so it reaches the translator and leaves its results through these globals.
KeyTranslator* g_translator = nullptr;
std::vector<WPARAM> g_hostKeys;
std::vector<WPARAM> g_chars;
std::vector<std::pair<int, int>> g_captured;   // {-1, -1}: lParam 0, the key was released

LRESULT CALLBACK ViewProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The message number comes from the registered name at run time, so these tests are a chain of
    // ifs and not switch cases.
    if (msg == RegisterWindowMessageA(HostKeyMessageName)) {
        g_hostKeys.push_back(wp);
        return 0;
    }
    if (msg == RegisterWindowMessageA(RefreshKeyMessageName)) {
        // The two numbers are copied out at once, so g_captured does not depend on how long the
        // pointed-to key lives.
        const auto* key = reinterpret_cast<const CapturedKey*>(lp);
        g_captured.emplace_back(key ? key->Key : -1, key ? key->Modifiers : -1);
        return 0;
    }
    if (msg == WM_CHAR) {
        g_chars.push_back(wp);
        return 0;
    }
    // Both test windows use this procedure, so focus on `other` is passed on as well. There is no
    // return: the default handling follows.
    if (msg == WM_SETFOCUS && g_translator)
        g_translator->ViewGainedFocus();
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND MakeTopLevel(const char* className, const char* title, int x)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ViewProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // From the second test on the class already exists and this call fails; the first registration
    // stays in use, so the result is not checked.
    RegisterClassA(&wc);
    // No system menu: a released ALT would start the menu loop inside the
    // dispatch and hold the test's own loop.
    HWND wnd = CreateWindowA(className, title, WS_POPUP | WS_BORDER | WS_VISIBLE, x, 50, 300, 200, nullptr,
                             nullptr, wc.hInstance, nullptr);
    UpdateWindow(wnd);
    return wnd;
}

class FocusedViewApplication : public KeyTranslationHost {
public:
    // The check of `view` matters before the window exists: GetFocus may return null too, and null
    // would equal null.
    bool HasFocusedView() override { return view && GetFocus() == view; }
    const KeyboardMap* ActiveKeyboardMap() override { return &map; }
    HWND MainWindow() override { return view; }
    EmulatorSettings& ProgramSettings() override { return settings; }

    HWND view = nullptr;
    KeyboardMap map = BuiltInKeyboardMap();
    EmulatorSettings settings{};
};

class RealKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XdotoolAvailable())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
        g_translator = &translator;
        app.view = MakeTopLevel("RealKeysView", "view", 50);
        other = MakeTopLevel("RealKeysOther", "other", 400);
        ASSERT_TRUE(app.view && other);
        ASSERT_TRUE(Activate(app.view));
        // Activate runs the message loop, so anything recorded while the windows came up is
        // dropped before the test's own keys.
        g_hostKeys.clear();
        g_chars.clear();
        g_captured.clear();
    }
    void TearDown() override
    {
        // Cleared before the windows go: destroying the active one can hand focus to the other,
        // and ViewProc would then call the translator in the middle of the teardown. TearDown also
        // runs after a skipped or failed SetUp, hence the null checks below.
        g_translator = nullptr;
        if (other)
            DestroyWindow(other);
        if (app.view)
            DestroyWindow(app.view);
    }

    // The order decides who gets a key: first the capture, then the translator, and only what both
    // leave reaches TranslateMessage, which makes the WM_CHAR that ViewProc records.
    void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (capture.Filter(&msg))
                continue;
            if (!translator.TranslateKey(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }

    bool Activate(HWND wnd)
    {
        SetForegroundWindow(wnd);
        SetActiveWindow(wnd);
        SetFocus(wnd);
        // The unsigned difference stays right when the tick count wraps to zero.
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
            Pump();
            if (GetFocus() == wnd)
                return true;
            Sleep(10);
        }
        return false;
    }

    // Runs xdotool and the message loop until xdotool has finished and the
    // keys' effect is there.
    void Keys(const std::string& arguments, const std::function<bool()>& arrived)
    {
        // Running out of time is no failure here: the loop just ends, and the caller's comparison
        // shows what is missing.
        XdotoolRun run(arguments);
        ASSERT_TRUE(run.Started());
        bool finished = false;
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000;) {
            Pump();
            finished = finished || run.Finished();
            if (finished && arrived())
                break;
            // Sleeps until input arrives, but 10 ms at most, since the end of xdotool itself wakes
            // nothing.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        // Picks up keys beyond the awaited ones, so a surplus key shows up in the comparison.
        Pump();
    }
    void Keys(const std::string& arguments, size_t hostKeys)
    {
        Keys(arguments, [hostKeys] { return g_hostKeys.size() >= hostKeys; });
    }

    // Declared before `translator`, which is constructed with a reference to it.
    FocusedViewApplication app;
    KeyTranslator translator{app};
    KeyCapture capture;
    HWND other = nullptr;
};

TEST_F(RealKeysTest, DefaultMapTranslatesRealKeys)
{
    struct Case { const char* keys; std::vector<WPARAM> hostKeys; };
    const Case cases[] = {
        {"Return", {HostKey::FieldExit}},
        {"shift+Return", {HostKey::Newline}},
        {"alt+Return", {HostKey::Enter}},
        {"KP_Enter", {HostKey::FieldExit}},
        // The right CONTROL by its key code: by name, xdotool presses the
        // left one with it.
        {"key 105", {HostKey::Enter}},
        {"Control_L", {HostKey::ErrorReset}},
        {"ctrl+Tab", {HostKey::ErrorReset, HostKey::ControlTab}},
        {"alt+shift+F1", {HostKey::Cmd(1)}},
        {"Print", {HostKey::Print}},
        // Held ALT while PRINTSCREEN is released (xdotool's "alt+Print"
        // lets go of ALT first).
        {"keydown alt keydown Print keyup Print keyup alt", {HostKey::SystemRequest}},
    };
    for (const Case& c : cases) {
        g_hostKeys.clear();
        // An entry with a blank is a complete xdotool command and is passed as it stands; "Return"
        // becomes "key Return".
        Keys(std::strchr(c.keys, ' ') ? c.keys : std::string("key ") + c.keys, c.hostKeys.size());
        EXPECT_EQ(g_hostKeys, c.hostKeys) << c.keys;
    }
}

TEST_F(RealKeysTest, ControlAReachesTheViewAsAKey)
{
    // Waits for the character and not for a host key, because the CONTROL press alone already
    // gives one.
    Keys("key ctrl+a", [] { return !g_chars.empty(); });
    EXPECT_EQ(g_hostKeys, std::vector<WPARAM>{HostKey::ErrorReset});   // the CONTROL itself
    EXPECT_EQ(g_chars, std::vector<WPARAM>{1});                        // CONTROL+A typed as itself
}

TEST_F(RealKeysTest, ShiftReleasedInAnotherWindowDoesNotShiftTheNextKey)
{
    Keys("keydown Shift_L", [this] { return (translator.Modifiers() & KeyModifier::Shift) != 0; });
    ASSERT_TRUE(Activate(other));
    // GetKeyState follows the messages this thread has taken from its queue, so the bit clears
    // only once Pump has removed the release.
    Keys("keyup Shift_L", [] { return (GetKeyState(VK_SHIFT) & 0x8000) == 0; });
    // The precondition of the test: the translator must still hold the stale SHIFT, or the F1
    // below would prove nothing.
    ASSERT_NE(translator.Modifiers() & KeyModifier::Shift, 0) << "the release was not seen by the translation";
    ASSERT_TRUE(Activate(app.view));
    g_hostKeys.clear();
    Keys("key F1", 1);
    EXPECT_EQ(g_hostKeys, std::vector<WPARAM>{HostKey::Cmd(1)});
}

TEST_F(RealKeysTest, CaptureTakesRealKeysForTheDialog)
{
    capture.SetKeyCapture(1, other);   // the dialog asking for a key
    Keys("keydown shift key F5 keyup shift", [] { return g_captured.size() >= 3; });
    capture.SetKeyCapture(0, nullptr);
    // SHIFT alone arrives as key 0 with modifier 4, F5 as its virtual key 0x74 = 116 with the same
    // modifier, and the last entry is the null lParam. They go to `other` although the view has
    // the focus.
    EXPECT_EQ(g_captured, (std::vector<std::pair<int, int>>{{0, 4}, {116, 4}, {-1, -1}}));
    EXPECT_TRUE(g_hostKeys.empty());
    EXPECT_TRUE(g_chars.empty());
}

}  // namespace
