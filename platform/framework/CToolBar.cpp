#include "platform/framework/CToolBar.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CCmdUI.h"
#include "platform/framework/CFrameWnd.h"

#include <commctrl.h>

#include <vector>

namespace {

// A toolbar button's state for a command.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override
    {
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? TRUE : FALSE, 0));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCSTR) override {}
};

}  // namespace

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    RECT none = {0, 0, 0, 0};
    const DWORD toolbarStyle = style | TBSTYLE_TOOLTIPS | TBSTYLE_FLAT | CCS_NOPARENTALIGN | CCS_NORESIZE |
                               CCS_NODIVIDER;
    if (!CWnd::Create(TOOLBARCLASSNAMEA, nullptr, toolbarStyle, none, parent, id))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    AttachToFrame(parent);
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT bitmapId, int imageWidth, int imageHeight)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(bitmapId), reinterpret_cast<LPCSTR>(RT_BITMAP));
    if (!FindResourceA(module, MAKEINTRESOURCEA(bitmapId), reinterpret_cast<LPCSTR>(RT_BITMAP)))
        return FALSE;
    m_bitmapId = bitmapId;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(imageWidth, imageHeight));
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    int images = 0;
    for (int i = 0; i < count; ++i)
        images += ids[i] != ID_SEPARATOR ? 1 : 0;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(m_bitmapId), reinterpret_cast<LPCSTR>(RT_BITMAP));
    TBADDBITMAP bitmap = {module, m_bitmapId};
    if (!m_bitmapId ||
        SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&bitmap)) == -1)
        return FALSE;
    std::vector<TBBUTTON> items(static_cast<size_t>(count));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& item = items[static_cast<size_t>(i)];
        item = {};
        item.idCommand = static_cast<int>(ids[i]);
        if (ids[i] == ID_SEPARATOR) {
            item.fsStyle = TBSTYLE_SEP;
        } else {
            item.iBitmap = image++;
            item.fsState = TBSTATE_ENABLED;
            item.fsStyle = TBSTYLE_BUTTON;
        }
    }
    if (!SendMessage(TB_ADDBUTTONSA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(items.data())))
        return FALSE;
    if (m_pFrame)
        m_pFrame->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON item = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
        return ID_SEPARATOR;
    return (item.fsStyle & TBSTYLE_SEP) ? ID_SEPARATOR : static_cast<UINT>(item.idCommand);
}

void CToolBar::PlaceIn(RECT& remaining)
{
    const DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    const int height = HIWORD(size) + 4;
    MoveWindow(remaining.left, remaining.top, remaining.right - remaining.left, height);
    remaining.top += height;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(target, disableIfNoHandler);
    }
}
