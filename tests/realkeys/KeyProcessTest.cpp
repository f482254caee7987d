// The real program with real keys.
#include "tests/kolvarin/KolvarinFixture.h"

#include <cstdio>

#include "RealInput.h"

namespace kolvarintest {
namespace {

class KolvarinKeys : public KolvarinTest {
protected:
    void SetUp() override
    {
        if (!XdotoolAvailable())
            GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
        KolvarinTest::SetUp();
        InstallDemo();
    }

    // A click in the middle of the main window, on the host screen, gives
    // the view the keyboard focus as a user's click does.
    bool FocusScreen(HWND main)
    {
        SetForegroundWindow(main);
        RECT rect;
        GetWindowRect(main, &rect);
        char click[96];
        std::snprintf(click, sizeof click, "mousemove --sync %ld %ld click 1", (rect.left + rect.right) / 2,
                      (rect.top + rect.bottom) / 2);
        return Keys(click);
    }

    bool Keys(const std::string& arguments)
    {
        XdotoolRun run(arguments);
        return run.WaitFinished();
    }
};

TEST_F(KolvarinKeys, AltTAndAltCBringBackTheBoxesForGood)
{
    WriteSettings("Save=1\r\nSplashOFF=1\r\nShowToolbox=0\r\nShowHostKeybox=0\r\n");
    const std::string session = SessionFile("Boxes.qzd", "HostLinkName=DEMODSP\r\nActive=0\r\n");
    Start("\"" + session + "\"");
    HWND main = MainWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(FocusScreen(main));
    // ALT+T and ALT+C are taken before the menu sees them; ALT+H, still
    // with ALT held, then opens the Help menu: the keys before it are done.
    ASSERT_TRUE(Keys("keydown alt key t key c key h keyup alt"));
    ASSERT_NE(WaitForVisibleWindow(*m_program, "#32768"), nullptr) << "the Help menu did not open";
    ASSERT_TRUE(Keys("key Escape Escape"));
    CloseProgram(main);
    ASSERT_TRUE(m_program->WaitForExit(kWaitMs));
    EXPECT_EQ(Profile(SettingsFile(), "Main", "ShowToolbox"), "1");
    EXPECT_EQ(Profile(SettingsFile(), "Main", "ShowHostKeybox"), "1");
}

}  // namespace
}  // namespace kolvarintest
