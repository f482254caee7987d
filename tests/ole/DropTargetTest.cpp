// A drop target registered on a real window, reached through ole32's drag
// loop in this process: the window is told of the drag's entry, its moves
// and the drop with the dragged text; a window that refuses the data gets
// no drop and the source learns the drag was cancelled.
#include <gtest/gtest.h>

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/COleDataObject.h"
#include "platform/framework/COleDataSource.h"
#include "platform/framework/COleDropTarget.h"
#include "platform/framework/COleServerItem.h"
#include "platform/framework/CWnd.h"
#include "platform/win32/Handles.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

class RecordingTarget : public COleDropTarget {
public:
    std::vector<std::string> calls;
    std::string dropped;
    POINT dropPoint = {-1, -1};
    DROPEFFECT answer = DROPEFFECT_COPY;

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, POINT) override
    {
        calls.push_back("enter");
        return data->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, POINT) override
    {
        if (calls.empty() || calls.back() != "over")
            calls.push_back("over");
        return data->IsDataAvailable(CF_TEXT) ? answer : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, POINT point) override
    {
        calls.push_back("drop");
        dropPoint = point;
        GlobalMemoryHandle memory(data->GetGlobalData(CF_TEXT));
        GlobalLockScope<char> bytes(memory.Get());
        if (bytes.Get())
            dropped = bytes.Get();
        return TRUE;
    }
};

// A drag whose button goes up after a few turns of the drag loop, with the
// pointer held over the target; a bound keeps a stuck loop from hanging.
class ScriptedDrag : public COleDataSource {
public:
    int turns = 0;

protected:
    HRESULT QueryContinueDrag(BOOL, DWORD) override
    {
        ++turns;
        if (turns > 400)
            return DRAGDROP_S_CANCEL;
        return turns < 5 ? S_OK : DRAGDROP_S_DROP;
    }
};

// Keeps input flowing into the drag loop: a pointer move on every tick.
void CALLBACK NudgePointer(HWND, UINT, UINT_PTR, DWORD)
{
    POINT at;
    GetCursorPos(&at);
    if (HWND capture = GetCapture())
        PostMessageA(capture, WM_MOUSEMOVE, MK_LBUTTON, 0);
    SetCursorPos(at.x, at.y);
}

HGLOBAL TextMemory(const char* text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, std::strlen(text) + 1);
    GlobalLockScope<char> bytes(memory);
    std::memcpy(bytes.Get(), text, std::strlen(text) + 1);
    return memory;
}

// An item whose drag data is a scripted drag; it keeps the place and size
// it was given for it.
class DraggedItem : public COleServerItem {
public:
    DraggedItem() : COleServerItem(nullptr, FALSE) {}
    POINT offset = {-1, -1};
    SIZE size = {-1, -1};

    void Serialize(CArchive&) override {}
    BOOL OnDraw(CDC*, SIZE&) override { return TRUE; }
    COleDataSource* OnGetClipboardData(BOOL, POINT* at, SIZE* extent) override
    {
        if (at)
            offset = *at;
        if (extent)
            size = *extent;
        auto* source = new ScriptedDrag;
        source->CacheGlobalData(CF_TEXT, TextMemory("item text"));
        return source;
    }
};

class DropTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        m_liveBefore = COleRefCounted::LiveObjects();
        ASSERT_TRUE(m_window.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), "Drop here", WS_POPUP | WS_VISIBLE, 100,
                                      100, 300, 200, nullptr, nullptr));
        SetForegroundWindow(m_window.m_hWnd);
        UpdateWindow(m_window.m_hWnd);
        SetCursorPos(250, 200);
        m_timer = SetTimer(nullptr, 0, 15, &NudgePointer);
    }
    void TearDown() override
    {
        KillTimer(nullptr, m_timer);
        m_target.Revoke();
        m_window.DestroyWindow();
        EXPECT_EQ(m_liveBefore, COleRefCounted::LiveObjects());
        OleUninitialize();
    }

    CWnd m_window;
    RecordingTarget m_target;
    UINT_PTR m_timer = 0;
    LONG m_liveBefore = 0;
};

TEST_F(DropTarget, TheWindowIsToldOfTheDragAndGetsTheDroppedText)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    EXPECT_FALSE(m_target.Register(&m_window)) << "registered twice";
    auto* source = new ScriptedDrag;
    source->CacheGlobalData(CF_TEXT, TextMemory("dragged row\r\n"));
    const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY);
    EXPECT_LT(source->turns, 400) << "the drag loop never ended by itself";
    source->ExternalRelease();

    EXPECT_EQ(DROPEFFECT(DROPEFFECT_COPY), effect);
    EXPECT_EQ((std::vector<std::string>{"enter", "over", "drop"}), m_target.calls);
    EXPECT_EQ("dragged row\r\n", m_target.dropped);
    // Client coordinates of the pointer at (250, 200).
    EXPECT_EQ(150, m_target.dropPoint.x);
    EXPECT_EQ(100, m_target.dropPoint.y);
}

TEST_F(DropTarget, DataWithoutTextIsRefusedAndTheDragCancelled)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    auto* source = new ScriptedDrag;
    source->CacheGlobalData(CF_OEMTEXT, TextMemory("not text"));
    const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY);
    source->ExternalRelease();

    EXPECT_EQ(DROPEFFECT(DROPEFFECT_NONE), effect);
    ASSERT_FALSE(m_target.calls.empty());
    EXPECT_EQ("enter", m_target.calls.front());
    EXPECT_EQ(m_target.calls.end(), std::find(m_target.calls.begin(), m_target.calls.end(), "drop"));
    EXPECT_TRUE(m_target.dropped.empty());
}

TEST_F(DropTarget, AnEffectTheSourceDoesNotAllowIsNone)
{
    m_target.answer = DROPEFFECT_MOVE;
    ASSERT_TRUE(m_target.Register(&m_window));
    auto* source = new ScriptedDrag;
    source->CacheGlobalData(CF_TEXT, TextMemory("copy only"));
    EXPECT_EQ(DROPEFFECT(DROPEFFECT_NONE), source->DoDragDrop(DROPEFFECT_COPY));
    source->ExternalRelease();
    EXPECT_TRUE(m_target.dropped.empty());
}

TEST_F(DropTarget, AnItemIsDraggedAsItsDataWithItsPlaceAndSize)
{
    ASSERT_TRUE(m_target.Register(&m_window));
    {
        DraggedItem item;
        const RECT onScreen = {300, 200, 380, 240};
        EXPECT_EQ(DROPEFFECT(DROPEFFECT_COPY), item.DoDragDrop(onScreen, {12, 7}, FALSE, DROPEFFECT_COPY));
        EXPECT_EQ(12, item.offset.x);
        EXPECT_EQ(7, item.offset.y);
        EXPECT_EQ(80, item.size.cx);
        EXPECT_EQ(40, item.size.cy);
    }
    EXPECT_EQ("item text", m_target.dropped);
}

}  // namespace
