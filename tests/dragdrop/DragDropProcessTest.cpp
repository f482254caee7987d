// OLE drag and drop from this test onto the real program's view, the
// pointer moved by xdotool: dragged text is typed into the host (at the
// dropped-on cell or at the host cursor) and data without text is refused.
// The test's drop source and data are plain ole32 objects of its own.
#include "tests/realkeys/KolvarinOnScreen.h"

#include <ole2.h>

#include <algorithm>
#include <functional>

namespace kolvarintest {
namespace {

// Single-threaded COM objects living on the test's stack: the count is
// kept for COM's sake only.
template <typename Interface>
class StackObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == __uuidof(Interface)) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_count; }

private:
    ULONG m_count = 1;
};

// Offers one format as global memory and counts how often it is asked.
class OneFormatData : public StackObject<IDataObject> {
public:
    OneFormatData(CLIPFORMAT format, std::string bytes) : m_format(format), m_bytes(std::move(bytes)) {}

    int queries = 0;

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, m_bytes.size());
        if (!memory)
            return E_OUTOFMEMORY;
        std::memcpy(GlobalLock(memory), m_bytes.data(), m_bytes.size());
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        ++queries;
        return format && format->cfFormat == m_format && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out)
            out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    CLIPFORMAT m_format;
    std::string m_bytes;
};

// Drops when told to, whatever the buttons; cancels at the deadline.
class ScriptedSource : public StackObject<IDropSource> {
public:
    std::function<bool()> dropNow;
    DWORD lastEffect = DROPEFFECT_NONE;
    int feedbacks = 0;

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override
    {
        if (escape || GetTickCount() - m_start > kWaitMs)
            return DRAGDROP_S_CANCEL;
        return dropNow() ? DRAGDROP_S_DROP : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override
    {
        lastEffect = effect;
        ++feedbacks;
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

private:
    DWORD m_start = GetTickCount();
};

// Takes text and keeps what was dropped.
class TextTarget : public StackObject<IDropTarget> {
public:
    int overs = 0;
    std::string dropped;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        m_text = data && data->QueryGetData(&text) == S_OK;
        *effect = m_text ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        ++overs;
        *effect = m_text ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        FORMATETC text = {CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium = {};
        *effect = DROPEFFECT_NONE;
        if (data && data->GetData(&text, &medium) == S_OK) {
            if (medium.tymed == TYMED_HGLOBAL) {
                const char* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
                if (bytes)
                    dropped.assign(bytes, strnlen(bytes, GlobalSize(medium.hGlobal)));
                GlobalUnlock(medium.hGlobal);
                *effect = DROPEFFECT_COPY;
            }
            ReleaseStgMedium(&medium);
        }
        return S_OK;
    }

private:
    bool m_text = false;
};

// Keeps the drag loop turning while the pointer rests: a move on every tick.
void CALLBACK NudgeDragLoop(HWND, UINT, UINT_PTR, DWORD)
{
    if (HWND capture = GetCapture())
        PostMessageA(capture, WM_MOUSEMOVE, MK_LBUTTON, 0);
}

class DragDrop : public KolvarinOnScreen {
protected:
    void SetUp() override
    {
        KolvarinOnScreen::SetUp();
        m_ole = SUCCEEDED(OleInitialize(nullptr));
    }
    void TearDown() override
    {
        // A test that failed in a drag leaves no button held for the next.
        if (HasFailure())
            Xdo("mouseup 1");
        if (m_window) {
            RevokeDragDrop(m_window);
            DestroyWindow(m_window);
        }
        if (m_ole)
            OleUninitialize();
        KolvarinOnScreen::TearDown();
    }

    bool StartOnFields(int dropTarget)
    {
        UseScreen("fields", FieldsScreen());
        return m_ole && StartOnMenu("ShowHotSpots=0\r\n", "DropTarget=" + std::to_string(dropTarget) + "\r\n");
    }

    // A point of the desktop beside the program's window.
    POINT Beside() const
    {
        RECT frame;
        GetWindowRect(m_main, &frame);
        const int width = GetSystemMetrics(SM_CXSCREEN);
        if (frame.right + 260 < width)
            return {frame.right + 130, frame.top + 100};
        return {frame.left + 130, frame.bottom + 100};
    }

    // Drags data from beside the program onto the cell; the effect the
    // view chose and the source's last feedback there.
    DWORD DragOnto(IDataObject& data, int row, int column, const std::function<bool()>& ready)
    {
        if (!Xdo(MoveTo(Beside())))
            return DROPEFFECT_NONE;
        const POINT target = CellPoint(row, column);
        XdotoolRun move(MoveTo(target));
        ScriptedSource source;
        // Dropped once the pointer rests on the cell and the view has
        // answered there twice.
        int arrival = -1;
        source.dropNow = [&] {
            POINT at;
            if (arrival < 0 && move.Finished() && GetCursorPos(&at) && at.x == target.x && at.y == target.y)
                arrival = source.feedbacks;
            return arrival >= 0 && source.feedbacks >= arrival + 2 && ready();
        };
        const UINT_PTR timer = SetTimer(nullptr, 0, 15, &NudgeDragLoop);
        DWORD effect = DROPEFFECT_NONE;
        const HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
        KillTimer(nullptr, timer);
        EXPECT_GE(arrival, 0) << "the pointer never came to the cell";
        EXPECT_EQ(result, DRAGDROP_S_DROP);
        return effect;
    }

    bool m_ole = false;
    HWND m_window = nullptr;
    TextTarget m_target;   // outlives its registration on m_window
};

std::string Text(const char* text)
{
    return std::string(text) + '\0';
}

TEST_F(DragDrop, TextDroppedOnACellMovesTheCursorThereFirst)
{
    ASSERT_TRUE(StartOnFields(0));
    const size_t before = SentScanCodes(CallLog()).size();
    OneFormatData data(CF_TEXT, Text("XY"));
    EXPECT_EQ(DragOnto(data, 5, 12, [] { return true; }), DWORD(DROPEFFECT_COPY));
    // The host's cursor went to the cell and the text after it.
    EXPECT_TRUE(WaitForCaretOn(5, 14));
    const std::vector<int> sent = CodesAfter(before, 6);
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(std::vector<int>(sent.end() - 4, sent.end()), (std::vector<int>{0x57, 0x02, 0x57, 0x26})) << "X, Y";
    const auto moves = std::find_if(sent.begin(), sent.end() - 4, [](int c) { return c >= 0x70 && c <= 0x73; });
    EXPECT_NE(moves, sent.end() - 4) << "cursor keys before the text";
    CloseProgram(m_main);
}

TEST_F(DragDrop, WithDropTargetOneTheTextGoesInAtTheHostCursor)
{
    ASSERT_TRUE(StartOnFields(1));
    const size_t before = SentScanCodes(CallLog()).size();
    OneFormatData data(CF_TEXT, Text("XY"));
    EXPECT_EQ(DragOnto(data, 5, 12, [] { return true; }), DWORD(DROPEFFECT_COPY));
    EXPECT_TRUE(WaitForCaretOn(20, 9));
    EXPECT_EQ(CodesAfter(before, 4), (std::vector<int>{0x57, 0x02, 0x57, 0x26})) << "X, Y and nothing else";
    CloseProgram(m_main);
}

TEST_F(DragDrop, DataWithoutTextIsRefused)
{
    ASSERT_TRUE(StartOnFields(0));
    const size_t before = SentScanCodes(CallLog()).size();
    OneFormatData data(static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Quorvin Test Data")), Text("XY"));
    // Dropped once the view has looked at the data.
    EXPECT_EQ(DragOnto(data, 5, 12, [&] { return data.queries > 0; }), DWORD(DROPEFFECT_NONE));
    EXPECT_GT(data.queries, 0) << "the view never asked for text";
    // A drop is typed before the drag ends: nothing was.
    EXPECT_EQ(SentScanCodes(CallLog()).size(), before);
    CloseProgram(m_main);
}

TEST_F(DragDrop, ASelectionDraggedOutDeliversItsText)
{
    UseScreen("select", "screen 24 80\r\nplain 2 2 \"A B\"\r\nplain 3 2 \"CDE\"\r\ncursor 20 7\r\n");
    ASSERT_TRUE(m_ole);
    // The window first: the program takes the focus from it when it starts.
    m_window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "Drop here", WS_POPUP | WS_VISIBLE | WS_BORDER, 1060, 840,
                               200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    ASSERT_TRUE(StartOnMenu("ShowHotSpots=0\r\n"));
    RECT frame, drop, both;
    GetWindowRect(m_main, &frame);
    GetWindowRect(m_window, &drop);
    ASSERT_FALSE(IntersectRect(&both, &frame, &drop)) << "the program covers the window";
    const POINT beside = {(drop.left + drop.right) / 2, (drop.top + drop.bottom) / 2};
    ASSERT_EQ(RegisterDragDrop(m_window, &m_target), S_OK);

    // The rubber band over "A B" / "CDE", as Copy shows.
    ASSERT_TRUE(DrawBand(2, 2, 3, 4));
    PostMessageA(m_main, WM_COMMAND, 0xE122, 0);   // Copy
    ASSERT_EQ(WaitForClipboard(Text("A B\r\nCDE\r\n")), Text("A B\r\nCDE\r\n"));

    // From inside the selection onto the window: the drag is under way
    // once the window hears of it.
    const POINT inside = CellPoint(2, 3);
    ASSERT_TRUE(Xdo(MoveTo(inside) + " mousedown 1"));
    ASSERT_TRUE(Xdo(MoveTo({inside.x + 3, inside.y})));
    ASSERT_TRUE(Xdo(MoveTo(beside)));
    const DWORD start = GetTickCount();
    for (int step = 1; m_target.overs == 0 && GetTickCount() - start < kWaitMs; ++step) {
        Xdo(MoveTo({beside.x + step % 2, beside.y}));
        PumpMessagesFor(30);
    }
    ASSERT_GT(m_target.overs, 0) << "the drag never came over the window";
    ASSERT_TRUE(Xdo("mouseup 1"));
    while (m_target.dropped.empty() && GetTickCount() - start < kWaitMs)
        PumpMessagesFor(30);
    EXPECT_EQ(m_target.dropped, "A B\r\nCDE\r\n");
    CloseProgram(m_main);
}

}  // namespace
}  // namespace kolvarintest
