/*
 * Shows the nodes of a remote node list in an image list box; the items hold pointers into that
 * list, so it must outlive them or the box must be refilled.
 */
#include "config/sheet/RemoteNodeListBox.h"

#include "config/manager/RemoteNodeList.h"

CRemoteNodeListBox::CRemoteNodeListBox() = default;

CRemoteNodeListBox::~CRemoteNodeListBox() = default;

int CRemoteNodeListBox::GetItemImage(int index, DWORD_PTR)
{
    // Compares positions, so items must stay in list order.
    return index == m_DefaultIndex ? 0 : 1;
}

LPCSTR CRemoteNodeListBox::GetItemText(int, DWORD_PTR data)
{
    const auto* node = reinterpret_cast<const RemoteNode*>(data);
    return node ? node->RemoteLU : "";
}

void CRemoteNodeListBox::FillFromList(const CRemoteNodeList& list)
{
    if (!GetSafeHwnd())
        return;
    SendMessage(LB_RESETCONTENT);
    m_DefaultIndex = list.m_DefRemote;
    // The box has no strings: each item's value is its node.
    for (int i = 0; i < list.GetCount(); ++i)
        SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(list.GetAt(i)));
}
