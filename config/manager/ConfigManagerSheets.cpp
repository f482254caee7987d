// The manager's commands that open other dialogs: the driver manager, the
// session property sheet for new and changed methods and devices, and the
// program options.
#include "config/manager/ConfigManagerDlg.h"

#include "common/DriverLookups.h"
#include "common/NewRecords.h"
#include "common/ResourceMessageBox.h"
#include "config/manager/ConfigManagerServices.h"
#include "config/manager/DriverManagerDlg.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "config/sheet/SessProps.h"
#include "display/document/SessionPath.h"
#include "display/document/SessionSave.h"
#include "resources/kolvarin/ConfigManagerIds.h"
#include "resources/kolvarin/KolvarinIds.h"

namespace {

// Set while a sheet of the manager runs; the refresh message waits.
class SheetOpen {
public:
    // Two guards must not overlap on one flag: the inner destructor would set it to 0 while the
    // outer sheet still runs. OnProperties therefore hands over to NewMethodWithDevice before
    // creating a guard of its own. Clearing in the destructor also covers the early returns after
    // a cancelled sheet.
    explicit SheetOpen(int& flag) : m_flag(flag) { m_flag = 1; }
    ~SheetOpen() { m_flag = 0; }
    SheetOpen(const SheetOpen&) = delete;
    SheetOpen& operator=(const SheetOpen&) = delete;

private:
    int& m_flag;
};

// The method item's text for a method name: the text of the first used
// card of any driver with that name.
std::string MethodItemText(const CString& methodName)
{
    for (GantrellDriver driver = GantrellNextDriver(0); driver; driver = GantrellNextDriver(driver)) {
        const int kind = DeviceTypeOfDriver(driver);
        for (int slot = 0; slot < CardsPerType(kind); ++slot) {
            CardRecord card;
            // IoBase 0 marks an unused slot, so a name left in one cannot match. A card named ETH1
            // with the text Adapter gives "Adapter : ETH1"; if no card matches, the separator and
            // the name remain.
            if (ReadCardRecord(driver, slot, card) && card.IoBase != 0 &&
                FieldText(card.MethodName) == methodName.str())
                return FieldText(card.MethodText) + " : " + methodName.str();
        }
    }
    return " : " + methodName.str();
}

// Uses the same "text : name" form as the method items: host HOST1 and device DSP01 give "HOST1 :
// DSP01".
std::string DescribedDeviceText(const CString& deviceName)
{
    return DescribeDevice(deviceName).Host + " : " + deviceName.str();
}

}  // namespace

// Refuses to open the driver manager while another emulator runs or a device is in use. Without
// the installed callback, AnyDeviceInUse alone decides.
void CConfigManagerDlg::OnAddRemoveMethod()
{
    const ConfigManagerServices& services = GetConfigManagerServices();
    if ((services.IsAnotherEmulatorRunning && services.IsAnotherEmulatorRunning()) || AnyDeviceInUse()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
        return;
    }
    CDriverManagerDlg drivers(this);
    drivers.DoModal();
    // The dialog's result is not looked at: drivers may have changed however it was closed, so the
    // tree is filled again in any case.
    FillTree();
}

// Needs a method item (image 5 or more) as the selection. The sheet delivers the new device's
// names, kind and handle; what remains here is to add its tree item and write a first session file
// of the matching kind.
void CConfigManagerDlg::OnNewDevice()
{
    HTREEITEM method = m_tree.GetSelectedItem();
    if (ItemImage(method) < 5)
        return;
    const GantrellDriver driver = static_cast<GantrellDriver>(m_tree.GetItemData(method));
    const CString methodName = ItemName(method);
    CardRecord card;
    const int slot = FindCardSlot(driver, methodName, card);
    // Asked before the sheet opens, so the user does not fill in a whole device only to learn that
    // no host link is left; -1 means none is free.
    if (FreeHostLinkId(driver, slot) == -1) {
        ResourceMessageBox(MB_OK, IDS_CFG_NO_FREE_HOST_LINK);
        return;
    }
    SheetOpen open(m_bSheetOpen);
    CSessProps sheet(IDS_PROPERTIES_TITLE, nullptr, 0, driver, SessPropsMode::Device, TRUE);
    sheet.SetConnectionContext(driver, 0, methodName);
    if (sheet.DoModal() != IDOK)
        return;
    CString deviceName;
    CString resultMethod;
    sheet.GetResultNames(deviceName, resultMethod);
    const BOOL display = sheet.IsDisplayDevice();
    // OnRemove and OnProperties read these same numbers back to tell a display from a printer, so
    // all three places must change together.
    const int image = display ? 1 : 3;
    HTREEITEM item = m_tree.InsertItem(DescribedDeviceText(deviceName).c_str(), image, image, method, TVI_LAST);
    m_tree.SetItemData(item, sheet.GetDevice());
    m_tree.Expand(method, TVE_EXPAND);
    if (display)
        NewDisplaySessionFile(deviceName);
    else
        NewPrinterSessionFile(deviceName);
}

// Edits a method, or a device together with its method. When a device is selected, its handle,
// name and image are put aside and item moves up to the parent; from there on item and image
// describe the method, while deviceItem stays null if a method was selected.
void CConfigManagerDlg::OnProperties()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    int image = ItemImage(item);
    if (image <= 0)
        return;
    HTREEITEM deviceItem = nullptr;
    GantrellDevice device = 0;
    CString oldName;
    int oldImage = 0;
    int mode = SessPropsMode::ConnectionMethod;
    if (image <= 4) {
        deviceItem = item;
        device = static_cast<GantrellDevice>(m_tree.GetItemData(item));
        oldImage = image;
        oldName = ItemName(item);
        mode = SessPropsMode::DeviceAndMethod;
        item = m_tree.GetParentItem(item);
        if (!item)
            return;
        image = ItemImage(item);
    }
    const GantrellDriver driver = static_cast<GantrellDriver>(m_tree.GetItemData(item));
    // Method images run in groups of three from 5, and the third of each group leads to a new
    // method. Image 7 gives (7 - 5) % 3 = 2 and goes that way; image 6 gives 1 and is edited as an
    // existing method.
    if (image >= 5 && (image - 5) % 3 == 2) {
        if (!driver)
            return;
        NewMethodWithDevice(driver);
        return;
    }
    SheetOpen open(m_bSheetOpen);
    CSessProps sheet(IDS_PROPERTIES_TITLE, nullptr, 0, driver, mode, FALSE);
    sheet.SetConnectionContext(driver, device, ItemName(item));
    if (sheet.DoModal() != IDOK)
        return;
    CString deviceName;
    CString methodName;
    sheet.GetResultNames(deviceName, methodName);
    if (deviceItem && !deviceName.IsEmpty()) {
        const int newImage = sheet.IsDisplayDevice() ? 1 : 3;
        // The session path depends on the name and on the kind, so a change of either moves the
        // file: DSP01 turned from display to printer moves although its name is the same.
        if (deviceName.Compare(oldName) != 0 || newImage != oldImage)
            MoveCustomizationFile(oldName, oldImage == 1, deviceName, newImage == 1);
        m_tree.SetItemText(deviceItem, DescribedDeviceText(deviceName).c_str());
        m_tree.SetItemImage(deviceItem, newImage, newImage);
        // Stored again because RemoveDevice and the next OnProperties take the handle from the
        // item, and the sheet may hand back another one than it was given.
        m_tree.SetItemData(deviceItem, sheet.GetDevice());
    }
    // The method's name can change in the sheet too. Its item text is built from the card now
    // stored under the new name, not from the old text.
    if (!methodName.IsEmpty())
        m_tree.SetItemText(item, MethodItemText(methodName).c_str());
    const ConfigManagerServices& services = GetConfigManagerServices();
    if (services.RefreshActiveDocument)
        services.RefreshActiveDocument();
}

// Runs two sheets in turn under one guard, the method first and then a device on it; the method
// name from the first sheet is what connects them. Cancelling the second undoes nothing here, so
// the tree is filled again in both cases.
void CConfigManagerDlg::NewMethodWithDevice(GantrellDriver driver)
{
    SheetOpen open(m_bSheetOpen);
    CSessProps method(IDS_PROPERTIES_TITLE, nullptr, 0, driver, SessPropsMode::ConnectionMethod, TRUE);
    method.SetConnectionContext(driver, 0, "");
    if (method.DoModal() != IDOK)
        return;
    CString deviceName;
    CString methodName;
    method.GetResultNames(deviceName, methodName);
    CSessProps device(IDS_PROPERTIES_TITLE, nullptr, 0, driver, SessPropsMode::Device, TRUE);
    device.SetConnectionContext(driver, 0, methodName);
    if (device.DoModal() == IDOK) {
        device.GetResultNames(deviceName, methodName);
        // The first customization is a display session whatever the device.
        SessionConfig config = DisplayConfigFor(deviceName);
        const std::string path = SessionPathOf(deviceName, TRUE);
        SaveSessionConfig(path.c_str(), &config, ManagerSettingsFile().c_str());
        // The file is not opened here; its path is only left in this member.
        m_strOpenFile = path.c_str();
    }
    FillTree();
}

// The notice follows the sheet's flag and not the DoModal result, so it also appears when the
// language changed and the sheet ended without OK. MainWindow is tested twice because the callback
// may be missing or may return null.
void CConfigManagerDlg::OnOptions()
{
    CSessProps sheet(AFX_IDS_APP_TITLE, nullptr, 0, 0, SessPropsMode::GeneralOptions, FALSE);
    sheet.DoModal();
    const ConfigManagerServices& services = GetConfigManagerServices();
    if (sheet.m_bLanguageChanged && services.MainWindow && services.MainWindow() && services.ShowLanguageChanged)
        services.ShowLanguageChanged();
}

// Follows the state of the Properties button, so a double-click cannot open properties where the
// button is disabled.
void CConfigManagerDlg::OnDblClk(NMHDR*, LRESULT* result)
{
    CWnd* properties = GetDlgItem(IDC_CFG_PROPERTIES);
    if (properties && properties->IsWindowEnabled())
        OnProperties();
    *result = 0;
}
