// The view's host keys and host-key commands go through its key path; Cmd 5
// has the view read its whole screen.
#include <gtest/gtest.h>
#include <windows.h>
#include "KeyPathDoubles.h"
#include "display/keyboard/ViewHostKeys.h"

namespace {

class ViewHostKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        keys.SetTable(&UsaTable());
        keys.SetStripShift(false);
        keys.SetBuffering(false);   // no AID wait between the cases
        keys.ResetKeyPath();
        view = CreateWindowA("STATIC", "view", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { DestroyWindow(view); }

    // The "QMRStr:QuorvinHostUpdate" messages waiting for the view: their wParam.
    std::vector<WPARAM> HostUpdates()
    {
        std::vector<WPARAM> updates;
        UINT message = RegisterWindowMessageA(HostUpdateMessageName);
        MSG msg;
        while (PeekMessageA(&msg, view, message, message, PM_REMOVE))
            updates.push_back(msg.wParam);
        return updates;
    }

    RecordingServer server;
    HostKeyPath keys{server};
    HWND view = nullptr;
};

TEST_F(ViewHostKeysTest, HostKeyCommandsSendTheirKeys)
{
    struct Case { UINT command; Codes codes; };
    const Case cases[] = {
        {32787, {0xD7, 0x68}},         // Enter, as the Function Keys bar's button
        {32780, {0xD7, 0x7C}},         // Attention
        {32793, {0xD7, 0x6C}},         // "Field Plus", as its menu text says
        {32794, {0xD7, 0x6D}},         // "Field Minus"
        {32810, {0xD7, 0x6F, 0x31}},   // Cmd 1
        {32833, {0x57, 0x6F, 0x3C}},   // Cmd 24
        {32876, {0xD7, 0x40}},         // Keypad 0
        {32886, {0xD7, 0x4A}},         // Keypad Period
    };
    for (const Case& c : cases) {
        server.sent.clear();
        EXPECT_EQ(SendHostKeyCommand(keys, c.command, view), HostKeyPath::Queued) << c.command;
        EXPECT_EQ(server.sent, c.codes) << c.command;
    }
    for (UINT outside : {32779u, 32834u, 32875u, 32887u}) {
        EXPECT_FALSE(IsHostKeyCommand(outside));
        EXPECT_EQ(SendHostKeyCommand(keys, outside, view), HostKeyPath::InvalidCode) << outside;
    }
}

TEST_F(ViewHostKeysTest, Cmd5AlsoAsksForTheWholeScreen)
{
    EXPECT_EQ(SendViewHostKey(keys, HostKey::Cmd(5), view), HostKeyPath::Queued);
    EXPECT_EQ(server.sent, (Codes{0xD7, 0x6F, 0x35}));
    EXPECT_EQ(HostUpdates(), std::vector<WPARAM>{1});
    SendHostKeyCommand(keys, 32814, view);   // the menu's Cmd 5 goes the same way
    EXPECT_EQ(HostUpdates(), std::vector<WPARAM>{1});
    SendViewHostKey(keys, HostKey::Cmd(6), view);
    keys.SendHostKey('5');
    EXPECT_TRUE(HostUpdates().empty());
}

}  // namespace
