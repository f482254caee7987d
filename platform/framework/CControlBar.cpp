/*
 * Ties a bar to its frame: AttachToFrame enters it in the frame's list, and the end of its window
 * or its destructor takes it out.
 */
#include "platform/framework/CControlBar.h"

#include "platform/framework/AfxGlobals.h"
#include "platform/framework/CFrameWnd.h"

namespace {

const UINT g_idleUpdateMessage = AfxIdleUpdateCmdUIMessage();

}  // namespace

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_REGISTERED_MESSAGE(g_idleUpdateMessage, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
}

void CControlBar::AttachToFrame(CWnd* parent)
{
    // Under any other kind of parent this is null, and the bar gets no idle updates.
    m_pFrame = dynamic_cast<CFrameWnd*>(parent);
    if (m_pFrame)
        m_pFrame->AddControlBar(this);
}

void CControlBar::PostNcDestroy()
{
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
    // Keeps the destructor from removing the bar a second time.
    m_pFrame = nullptr;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    if (m_pFrame && IsWindowVisible())
        OnUpdateCmdUI(m_pFrame, static_cast<BOOL>(wParam));
    return 0;
}
