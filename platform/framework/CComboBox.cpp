/*
 * Gives the owner-draw operations their empty defaults and hands messages passed on by the parent
 * to DispatchOwnerDraw together with this box.
 */
#include "platform/framework/CComboBox.h"

#include "platform/framework/OwnerDraw.h"

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT)
{
    return 0;
}

void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    return DispatchOwnerDraw(*this, message, lParam, result);
}
