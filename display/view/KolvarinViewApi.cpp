// The view's answers to the programming interface's screen messages: the
// conversions between rows, columns and offsets, the host cursor, a screen
// plane, the indicators, the screen size and a refresh. An address comes
// only from this thread's API servers; another process's is refused.
#include "display/view/KolvarinView.h"

#include "display/api/ApiHandlers.h"

ApiScreen CKolvarinView::ApiView() const
{
    return ApiScreen{Device() != 0, &m_planes, m_refresh.Status().CursorOffset};
}

LRESULT CKolvarinView::OnHostUpdate(WPARAM full, LPARAM)
{
    if (!Device())
        return ApiResult::NoSession;
    RefreshScreen(full != 0);
    return ApiResult::Ok;
}

LRESULT CKolvarinView::OnRC2Off(WPARAM, LPARAM rowColumn)
{
    return ApiRC2Off(ApiView(), rowColumn);
}

LRESULT CKolvarinView::OnOff2RC(WPARAM, LPARAM offset)
{
    return ApiOff2RC(ApiView(), offset);
}

LRESULT CKolvarinView::OnGetCursor(WPARAM, LPARAM)
{
    return ApiGetCursor(ApiView());
}

LRESULT CKolvarinView::OnApiSetCursor(WPARAM, LPARAM rowColumn)
{
    return ApiSetCursor(ApiView(), rowColumn, [this](int row, int column) {
        TakeKeyboardBuffering();
        m_keys.MoveHostCursor(row, column, m_refresh.Status(), m_planes.Rows(), m_planes.Columns());
    });
}

LRESULT CKolvarinView::OnGetScreen(WPARAM lengthPlane, LPARAM destination)
{
    return ApiGetScreen(ApiView(), lengthPlane, destination, ApiMessageOrigin() == ApiOrigin::ThisThread);
}

LRESULT CKolvarinView::OnGetSI(WPARAM, LPARAM)
{
    return ApiGetSI(m_indicators.State());
}

LRESULT CKolvarinView::OnGetDim(WPARAM, LPARAM)
{
    return ApiGetDim(ApiView());
}

LRESULT CKolvarinView::OnGetBlock(WPARAM, LPARAM)
{
    return ApiResult::NoSession;
}

LRESULT CKolvarinView::OnSetBlock(WPARAM, LPARAM)
{
    return ApiResult::NoSession;
}
