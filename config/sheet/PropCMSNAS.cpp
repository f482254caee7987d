/*
 * Edits a list of remote systems in memory and writes it to the node configuration together with
 * the local LU name. The dialogs and buttons change m_Nodes, and m_Dirty records that there is
 * something to save. Saving happens on apply, before the card is handled, or on leaving the page
 * after the user agrees. The list box mirrors m_Nodes: its rows carry node pointers and their
 * positions serve as node indexes, so both must change together.
 */
#include "config/sheet/PropCMSNAS.h"

#include <cstring>

#include "common/ResourceMessageBox.h"
#include "config/manager/SnaSignonDlg.h"
#include "platform/framework/DataExchange.h"
#include "resources/kolvarin/ConfigPagesIds.h"

namespace {

// The array size is deduced from the field, so the copy cannot run past it: lstrcpynA stores at
// most N - 1 characters and a terminating zero, cutting longer text.
template <size_t N>
void CopyText(char (&field)[N], const CString& text)
{
    lstrcpynA(field, text, static_cast<int>(N));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropCMSNAS, CMethodPage)
    ON_BN_CLICKED(IDC_ADD_SYSTEM, OnAddSystem)
    ON_BN_CLICKED(IDC_EDIT_SYSTEM, OnEditSystem)
    ON_LBN_DBLCLK(IDC_NODE_LIST, OnEditSystem)
    ON_BN_CLICKED(IDC_REMOVE_SYSTEM, OnRemoveSystem)
    ON_BN_CLICKED(IDC_DEFAULT_SYSTEM_BUTTON, OnSetDefaultSystem)
    ON_LBN_SELCHANGE(IDC_NODE_LIST, OnSelchangeSystems)
END_MESSAGE_MAP()

CPropCMSNAS::CPropCMSNAS() : CMethodPage(IDD_PROP_CM_SNAS, "SNA Server") {}

CPropCMSNAS::~CPropCMSNAS() = default;

void CPropCMSNAS::DoDataExchange(CDataExchange* pDX)
{
    CMethodPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NODE_LIST, m_NodeList);
    DDX_Text(pDX, IDC_METHOD_LOCAL_LU, m_LocalLU);
    DDV_MaxChars(pDX, m_LocalLU, 9);
}

void CPropCMSNAS::FillKind()
{
    m_Nodes.ReadConfig(m_LocalLU);
    // An empty stored name means that no local LU was read, which ApplyFirst treats as a change to
    // be saved.
    if (!m_LocalLU.IsEmpty())
        m_StoredLocalLU = m_LocalLU;
    m_NodeList.LoadImages(IDB_REMOTE_NODES, 16);
    m_NodeList.FillFromList(m_Nodes);
    // These buttons act on a selected row, so they stay off until OnSelchangeSystems finds one.
    EnableNodeButtons(FALSE);
}

void CPropCMSNAS::EnableNodeButtons(BOOL enable)
{
    for (int id : {IDC_EDIT_SYSTEM, IDC_REMOVE_SYSTEM, IDC_DEFAULT_SYSTEM_BUTTON})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
}

BOOL CPropCMSNAS::ApplyFirst()
{
    // Both checks come before the write, so an empty list or a missing local LU never reaches the
    // node file from here.
    if (m_Nodes.GetCount() == 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_NO_SYSTEMS);
        return FALSE;
    }
    if (m_LocalLU.IsEmpty()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_NO_LOCAL_LU);
        return FALSE;
    }
    // The editing handlers mark changed nodes themselves; a changed local LU name is noticed only
    // by this comparison.
    if (m_StoredLocalLU.IsEmpty() || std::strcmp(m_LocalLU, m_StoredLocalLU) != 0)
        m_Nodes.m_Dirty = 1;
    if (!m_Nodes.WriteConfig(m_LocalLU)) {
        m_Nodes.RestoreConfig();
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_NODES_NOT_WRITTEN);
        return FALSE;
    }
    // Updated only after a successful write, so that a retry after a failure still sees the name
    // as changed.
    m_StoredLocalLU = m_LocalLU;
    return TRUE;
}

void CPropCMSNAS::OnAddSystem()
{
    // The dialog object lives outside the loop, so after a duplicate name it opens again with what
    // the user typed. Cancel leaves the list untouched.
    CSnaSignonDlg dialog(this);
    dialog.m_Prompt = 1;
    while (dialog.DoModal() == IDOK) {
        if (m_Nodes.FindNode(dialog.m_SystemName)) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SYSTEM_NOT_UNIQUE,
                               static_cast<const char*>(dialog.m_SystemName));
            continue;
        }
        m_Nodes.AddNode(dialog.m_SystemName, dialog.m_UserID, dialog.m_Password, dialog.m_Prompt);
        m_NodeList.FillFromList(m_Nodes);
        EnableNodeButtons(FALSE);
        return;
    }
}

void CPropCMSNAS::OnEditSystem()
{
    const int selected = m_NodeList.GetCurSel();
    // With no row selected the pointer is null; a double click on empty space can lead here as
    // well as the button.
    auto* node = reinterpret_cast<RemoteNode*>(selected >= 0 ? m_NodeList.GetItemData(selected) : 0);
    if (!node)
        return;
    CSnaSignonDlg dialog(this);
    dialog.m_SystemName = node->RemoteLU;
    dialog.m_UserID = node->UserID;
    dialog.m_Password = node->Password;
    dialog.m_Prompt = node->ShowSignon;
    while (dialog.DoModal() == IDOK) {
        const RemoteNode* same = m_Nodes.FindNode(dialog.m_SystemName);
        // Finding the node itself is fine: the user may keep the name and change only the other
        // fields.
        if (same && same != node) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_SYSTEM_NOT_UNIQUE,
                               static_cast<const char*>(dialog.m_SystemName));
            continue;
        }
        CopyText(node->RemoteLU, dialog.m_SystemName);
        CopyText(node->UserID, dialog.m_UserID);
        CopyText(node->Password, dialog.m_Password);
        node->ShowSignon = dialog.m_Prompt;
        m_Nodes.m_Dirty = 1;
        // The node was changed in place and its row still points to it, so a repaint is enough and
        // the selection stays.
        m_NodeList.Invalidate();
        return;
    }
}

void CPropCMSNAS::OnRemoveSystem()
{
    const int selected = m_NodeList.GetCurSel();
    // The row number is used as the node index, which holds only while the list box shows the
    // nodes in the order of m_Nodes.
    if (selected < 0 || !m_Nodes.RemoveNode(selected))
        return;
    // The refill also discards the row whose item data pointed to the removed node.
    m_NodeList.FillFromList(m_Nodes);
    EnableNodeButtons(FALSE);
}

void CPropCMSNAS::OnSetDefaultSystem()
{
    const int selected = m_NodeList.GetCurSel();
    if (selected < 0)
        return;
    // The default is held twice, in the node list for saving and in the list box for display; both
    // take the same index.
    m_Nodes.m_DefRemote = selected;
    m_NodeList.m_DefaultIndex = selected;
    m_Nodes.m_Dirty = 1;
    m_NodeList.Invalidate();
}

void CPropCMSNAS::OnSelchangeSystems()
{
    EnableNodeButtons(m_NodeList.GetCurSel() >= 0);
}

BOOL CPropCMSNAS::OnKillActive()
{
    if (m_Nodes.m_Dirty) {
        // Returning FALSE keeps this page active, so neither declining to save nor a failed write
        // lets the user move on with unsaved systems.
        if (ResourceMessageBox(MB_OKCANCEL | MB_ICONQUESTION, IDS_CFG_SAVE_SYSTEMS) != IDOK)
            return FALSE;
        if (!m_Nodes.WriteConfig(m_LocalLU)) {
            m_Nodes.RestoreConfig();
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_NODES_NOT_WRITTEN);
            return FALSE;
        }
    }
    return CMethodPage::OnKillActive();
}
