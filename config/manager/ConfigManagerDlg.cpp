/*
 * Shows the configuration as a tree of computer, methods and devices, and enables the command
 * buttons to suit the selected item. FillTree reads the records afresh and stores the driver or
 * device handle as item data, while the image number of an item encodes its type and whether it is
 * in use. SetItemButtons decides from that image, so the numbers given while filling and the tests
 * made on selection must stay in step. A registered refresh message rebuilds the whole tree unless
 * a sheet is open. The print command is passed on to the main window, and the defaults of a new
 * printer session are built here as well.
 */
#include "config/manager/ConfigManagerDlg.h"

#include <cstdio>
#include <cstring>

#include "common/DriverLookups.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "config/manager/ConfigManagerServices.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "display/view/PrintDestinationDlg.h"
#include "platform/framework/AfxGlobals.h"
#include "platform/gantrell/DriverKinds.h"
#include "printer/app/PrinterSettings.h"
#include "platform/gantrell/Gantrell.h"
#include "resources/kolvarin/ConfigManagerIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

// "QMRStr:QuorvinGantrellRefresh": the configuration changed elsewhere.
const UINT g_refreshMessage = RegisterWindowMessageA("QMRStr:QuorvinGantrellRefresh");

// Image numbers carry meaning. A device in use has the number after its idle one (1 and 2 for
// displays, 3 and 4 for printers). From 5 on, each driver kind has three in a row: configured, in
// use, not configured. 11 to 13 belong to unknown kinds.
constexpr int kImageComputer = 0;
constexpr int kImageDisplay = 1;
constexpr int kImagePrinter = 3;
constexpr int kImageFirstMethod = 5;
constexpr int kImageUnknownKind = 11;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The order must match the on[] array in SetItemButtons, which is applied by index.
const int kItemButtons[] = {IDC_CFG_NEW_DEVICE, IDC_CFG_NEW_CUSTOMIZATION, IDC_CFG_PROPERTIES, IDC_CFG_REMOVE};

// The host identification of a device as the first fill shows it.
std::string HostIdentification(GantrellDriver driver, int family, const DeviceRecord& record)
{
    switch (family) {
    case kFamilyTwinax:
        // The remainder keeps the address a single digit from 0 to 6: id 8 shows as "1".
        return std::string(1, static_cast<char>('0' + record.HostLinkId % 7));
    case kFamilyTn5250:
    case kFamilyAppc: {
        HostRecord host;
        if (ReadHostRecord(driver, record.HostLinkId, host) && host.HostText[0])
            return FieldText(host.HostText);
        // Reached when the host record cannot be read or its text is empty; only APPC then shows a
        // placeholder.
        return family == kFamilyAppc ? "<Default>" : "";
    }
    default:
        return "";
    }
}

std::string DeviceItemText(const std::string& host, const char* name)
{
    // NameFromItemText depends on this separator to get the name back out of the item text.
    return host + " : " + name;
}

}  // namespace

BEGIN_MESSAGE_MAP(CConfigManagerDlg, CHelpDialog)
    ON_BN_CLICKED(IDC_CFG_ADD_REMOVE_METHOD, OnAddRemoveMethod)
    ON_BN_CLICKED(IDC_CFG_NEW_DEVICE, OnNewDevice)
    ON_BN_CLICKED(IDC_CFG_NEW_CUSTOMIZATION, OnNewCustomization)
    ON_BN_CLICKED(IDC_CFG_PROPERTIES, OnProperties)
    ON_BN_CLICKED(IDC_CFG_REMOVE, OnRemove)
    ON_BN_CLICKED(IDC_CFG_PRINT, OnPrint)
    ON_BN_CLICKED(IDC_CFG_OPTIONS, OnOptions)
    ON_NOTIFY(NM_DBLCLK, IDC_CFG_TREE, OnDblClk)
    // The tree tells in the character set its parent asked for.
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_CFG_TREE, OnSelChanged)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_CFG_TREE, OnSelChanged)
    ON_REGISTERED_MESSAGE(g_refreshMessage, OnGantrellRefresh)
END_MESSAGE_MAP()

CConfigManagerDlg::CConfigManagerDlg(CWnd* parent) : CHelpDialog(IDD_CONFIG_MANAGER, parent)
{
    // Images are 16 pixels wide, and magenta pixels become transparent.
    m_imageList.Create(IDB_CONFIG_TREE, 16, 10, kMagenta);
}

CConfigManagerDlg::~CConfigManagerDlg() = default;

int CConfigManagerDlg::ImageBaseOfKind(int kind)
{
    // Returns the first of a kind's three images. The bases must lie a multiple of 3 above 5,
    // because SetItemButtons finds the state by a remainder.
    switch (kind) {
    case kDriverVondraTwinax: return 5;
    case kDriverIbmTwinax: return 8;
    case kDriverTn5250: return 14;
    case kDriverAppc: return 17;
    case kDriverAppcRouter: return 20;
    default: return kImageUnknownKind;
    }
}

CString CConfigManagerDlg::NameFromItemText(const CString& text)
{
    const int colon = text.Find(':');
    // Skips the colon and the blank after it: in "0 : DSP1" the colon is at 2 and the name starts
    // at 4. With nothing behind the separator the whole text is returned.
    if (colon >= 0 && text.GetLength() > colon + 2)
        return text.Mid(colon + 2);
    return text;
}

BOOL CConfigManagerDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    SetWindowText(LoadResourceString(IDS_CONFIG_MANAGER_TITLE).c_str());
    m_tree.SubclassDlgItem(IDC_CFG_TREE, this);
    // The tree control does not own the image list, so m_imageList has to live as long as the tree
    // shows it.
    m_tree.SetImageList(&m_imageList, TVSIL_NORMAL);
    FillTree();
    return TRUE;
}

void CConfigManagerDlg::EnableButton(int id, BOOL enable)
{
    if (CWnd* button = GetDlgItem(id))
        button->EnableWindow(enable);
}

void CConfigManagerDlg::FillTree()
{
    // Deleting the items invalidates every HTREEITEM obtained before, and the selection returns to
    // the root at the end.
    m_tree.DeleteAllItems();
    HTREEITEM root = m_tree.InsertItem(LoadResourceString(IDS_CFG_THIS_COMPUTER).c_str(), kImageComputer,
                                       kImageComputer, TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(root, 0);
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
        const int kind = DeviceTypeOfDriver(driver);
        const int family = DeviceFamily(driver);
        const int base = ImageBaseOfKind(kind);
        BOOL configured = FALSE;
        for (int slot = 0; slot < CardsPerType(kind); ++slot) {
            CardRecord card;
            // A slot whose record cannot be read or whose IoBase is 0 counts as empty. If all
            // slots are empty, the driver gets a single "not configured" item below.
            if (!ReadCardRecord(driver, slot, card) || card.IoBase == 0)
                continue;
            configured = TRUE;
            const std::string text = FieldText(card.MethodText) + " : " + FieldText(card.MethodName);
            const int image = card.InUse ? base + 1 : base;
            HTREEITEM method = m_tree.InsertItem(text.c_str(), image, image, root, TVI_LAST);
            m_tree.SetItemData(method, driver);
            FillDevices(method, driver, slot, family);
        }
        if (!configured) {
            HTREEITEM item = m_tree.InsertItem(LoadResourceString(IDS_CFG_NOT_CONFIGURED).c_str(), base + 2,
                                               base + 2, root, TVI_LAST);
            m_tree.SetItemData(item, driver);
        }
    }
    m_tree.Expand(root, TVE_EXPAND);
    m_tree.SelectItem(root);
    for (int id : kItemButtons)
        EnableButton(id, FALSE);
}

void CConfigManagerDlg::FillDevices(HTREEITEM methodItem, GantrellDriver driver, int slot, int family)
{
    for (GantrellDevice device = GantrellNextDevice(0, driver); device; device = GantrellNextDevice(device, driver)) {
        DeviceRecord record;
        // The walk yields the devices of the whole driver, so those on another slot are skipped
        // here and appear under their own method.
        if (!ReadDeviceRecord(device, record) || record.CardNo != slot)
            continue;
        const std::string name = FieldText(record.DeviceName);
        const std::string text = DeviceItemText(HostIdentification(driver, family, record), name.c_str());
        int image = record.BaseId == kBaseIdDisplay ? kImageDisplay : kImagePrinter;
        if (record.InUse)
            ++image;
        HTREEITEM item = m_tree.InsertItem(text.c_str(), image, image, methodItem, TVI_LAST);
        m_tree.SetItemData(item, device);
    }
}

int CConfigManagerDlg::ItemImage(HTREEITEM item) const
{
    int image = 0;
    int selected = 0;
    // -1 stands for no item or a failed query; it matches no case in SetItemButtons, so all
    // buttons go off.
    return item && m_tree.GetItemImage(item, image, selected) ? image : -1;
}

CString CConfigManagerDlg::ItemName(HTREEITEM item) const
{
    return NameFromItemText(m_tree.GetItemText(item));
}

void CConfigManagerDlg::SetItemButtons(HTREEITEM item)
{
    const int image = ItemImage(item);
    // For a method the data is its driver handle; without one a configured method gets no buttons.
    const BOOL data = item && m_tree.GetItemData(item) != 0;
    BOOL on[4] = {FALSE, FALSE, FALSE, FALSE};  // New Device, New Customization, Properties, Remove
    if (image == 1 || image == 3) {
        on[1] = on[2] = on[3] = TRUE;
    } else if (image == 2 || image == 4) {
        on[2] = TRUE;
    } else if (image >= kImageFirstMethod && (image < kImageUnknownKind || image > kImageUnknownKind + 2)) {
        // The remainder gives the state within the three images. Image 15 is a TN5250 method in
        // use: (15 - 5) % 3 = 1, so it allows New Device and Properties but not Remove.
        switch ((image - kImageFirstMethod) % 3) {
        case 0: on[0] = on[2] = on[3] = data; break;
        case 1: on[0] = on[2] = data; break;
        default: on[2] = TRUE; break;
        }
    }
    for (int i = 0; i < 4; ++i)
        EnableButton(kItemButtons[i], on[i]);
}

void CConfigManagerDlg::OnSelChanged(NMHDR* header, LRESULT* result)
{
    // The new item's handle sits at the same place in both forms.
    const NMTREEVIEWA* change = reinterpret_cast<const NMTREEVIEWA*>(header);
    SetItemButtons(change->itemNew.hItem);
    *result = 0;
}

LRESULT CConfigManagerDlg::OnGantrellRefresh(WPARAM, LPARAM)
{
    // A refresh that arrives while a sheet is open is dropped, not postponed. Rebuilding then
    // would invalidate item handles still held by the running command.
    if (!m_bSheetOpen)
        FillTree();
    return 0;
}

void CConfigManagerDlg::OnPrint()
{
    CPrintDestinationDlg destination;
    if (destination.DoModal() != IDOK)
        return;
    const ConfigManagerServices& services = GetConfigManagerServices();
    HWND main = services.MainWindow ? services.MainWindow() : nullptr;
    if (!main)
        return;
    // The view's configuration-report command of each destination.
    static const UINT kCommands[] = {ID_FILE_PRINT_CONFIG, ID_CONFIG_SAVE_TEXT, ID_CONFIG_MAIL, ID_CONFIG_CLIPBOARD};
    // The destination is the index into kCommands, so it is checked against the four entries
    // first. SendMessage returns only after the main window has handled the command.
    if (destination.Destination >= 0 && destination.Destination < 4)
        ::SendMessageA(main, WM_COMMAND, kCommands[destination.Destination], 0);
}

void DefaultPrinterSessionConfig(SessionConfig* session, PrinterSettings* printer)
{
    // Both records are cleared before any field is set, so whatever is not named below stays zero
    // or empty. The printer settings are stored as texts, numbers included.
    std::memset(session, 0, sizeof *session);
    session->Left = session->Width = session->Top = session->Height = static_cast<std::int32_t>(0x80000000u);
    session->Size = 1;
    std::memset(printer, 0, sizeof *printer);
    SetFieldText(printer->HostDefault, "1");
    SetFieldText(printer->AutoRotate, "1");
    SetFieldText(printer->Orientation, "2");
    SetFieldText(printer->CPI, "10");
    SetFieldText(printer->LPI, "6");
    SetFieldText(printer->Test, "0");
    SetFieldText(printer->Font, "TT Courier New");
    SetFieldText(printer->TimeOut, "10");
}
