// The manager's Remove button: a device, or a connection method with its
// devices, its adapter settings and, on request, its driver.
#include "config/manager/ConfigManagerDlg.h"

#include "common/DriverLookups.h"
#include "common/PathName.h"
#include "common/ResourceMessageBox.h"
#include "common/ResourceString.h"
#include "config/manager/AdapterResources.h"
#include "config/manager/ConfigManagerServices.h"
#include "config/manager/RecordText.h"
#include "config/manager/RemoveDialogs.h"
#include "config/manager/ServerReads.h"
#include "config/manager/UninstallDriver.h"
#include "config/manager/WindowsRestart.h"
#include "platform/gantrell/Gantrell.h"
#include "resources/kolvarin/ConfigManagerIds.h"
#include "resources/kolvarin/ConfigModelIds.h"
#include "resources/kolvarin/KolvarinIds.h"

#include <cstdio>
#include <vector>

namespace {

// Measures with a null buffer first and then formats into a vector one byte larger for the
// terminating zero, so a long device name is not cut off. The resource text may hold one string
// placeholder at most, because a single argument is passed.
CString FormatString(UINT id, const char* argument)
{
    const std::string format = LoadResourceString(id);
    const int size = std::snprintf(nullptr, 0, format.c_str(), argument);
    // A negative size means the text could not be formatted. The bare resource text is returned
    // then, and the cast below never turns a negative number into a huge size.
    if (size < 0)
        return CString(format.c_str());
    std::vector<char> text(static_cast<size_t>(size) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), argument);
    return CString(text.data());
}

// Callers come here only after the server has deleted the device, so a device that stays keeps its
// file. The display flag matters because the session path depends on it as well as on the name.
void DeleteCustomization(const std::string& name, BOOL display)
{
    const std::string path = SessionPathOf(name.c_str(), display);
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        DeleteFileA(path.c_str());
}

// The driver's configuration file in the server's directory and the
// Windows directory's ini file of the same name.
void RemoveDriverFiles(GantrellDriver driver)
{
    char config[kGantrellPathSize] = {};
    char server[kGantrellPathSize] = {};
    // Both answers are needed to build the paths; if either call fails, the driver's files stay as
    // they are.
    if (GantrellGetDriverConfigFile(driver, config) != 0 || GantrellGetServerPath(server) != 0)
        return;
    const CPathName configPath(config);
    std::string dir = server;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    CPathName companion;
    companion.SetToWindowsDir();
    std::string windows = companion.GetPath();
    // A backslash is added only where none stands, so a Windows directory that is a drive root
    // does not end in two, and an empty directory stays empty.
    if (!windows.empty() && windows.back() != '\\')
        windows += '\\';
    UninstallDriver(CPathName(dir + configPath.GetNameExt(TRUE)), CPathName(windows + configPath.GetNameExt(FALSE) + ".ini"),
                    ManagerSettingsFile());
}

}  // namespace

// The image number tells what is selected: 1 is a display and 3 a printer, with the device handle
// as item data, and 5 or more is a method, with the driver as item data. Other images, and a
// device item without a handle, do nothing.
void CConfigManagerDlg::OnRemove()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    const int image = ItemImage(item);
    if ((image == 1 || image == 3) && m_tree.GetItemData(item) != 0)
        RemoveDevice(item);
    else if (image >= 5)
        RemoveMethod(item);
}

void CConfigManagerDlg::RemoveDevice(HTREEITEM item)
{
    const GantrellDevice device = static_cast<GantrellDevice>(m_tree.GetItemData(item));
    const BOOL display = ItemImage(item) == 1;
    const CString name = ItemName(item);
    CRemoveDeviceDlg confirm;
    confirm.m_strText = FormatString(IDS_CFG_REMOVE_DEVICE, name);
    if (confirm.DoModal() != IDOK)
        return;
    DeviceRecord record;
    // The handle comes from the tree and may be older than the server's state. If its record is
    // gone or now carries another name, deleting by handle could take a device other than the one
    // the user confirmed.
    if (!ReadDeviceRecord(device, record) || FieldText(record.DeviceName) != name.str()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_REMOVE_DEVICE_FAILED,
                           FieldText(record.DeviceName).c_str());
        return;
    }
    // Makes the refresh message wait, so that item is still valid when DeleteItem uses it after
    // the server call. Both branches below run on to the reset at the end.
    m_bSheetOpen = 1;
    if (GantrellDeleteDevice(device) != 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_REMOVE_DEVICE_FAILED, static_cast<LPCSTR>(name));
    } else {
        m_tree.DeleteItem(item);
        if (confirm.m_bRemoveCustomizations)
            DeleteCustomization(name.str(), display);
    }
    m_bSheetOpen = 0;
}

// Goes from the devices to the card, then to the adapter resources and the driver files. A device
// or card that cannot be deleted stops the sequence, so what remains configured keeps the settings
// and the driver it depends on.
void CConfigManagerDlg::RemoveMethod(HTREEITEM item)
{
    const GantrellDriver driver = static_cast<GantrellDriver>(m_tree.GetItemData(item));
    const CString name = ItemName(item);
    CRemoveMethodDlg confirm;
    confirm.m_strText = FormatString(IDS_CFG_REMOVE_METHOD, name);
    if (confirm.DoModal() != IDOK)
        return;
    // Checked before anything is deleted, so a refusal leaves the method whole. The same test runs
    // again just before the driver files go, because a device may have come into use in the
    // meantime.
    if (confirm.m_bRemoveDriver && AnyDeviceInUse()) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
        return;
    }
    CardRecord card;
    // The tree item knows only the driver and the method name; the slot is what links devices to
    // this card. A negative slot means no such card was found, and nothing is deleted.
    const int slot = FindCardSlot(driver, name, card);
    if (slot < 0)
        return;

    // Every device of the card is tried; one that stays keeps the card.
    BOOL failed = FALSE;
    // The handles are collected first because GantrellNextDevice continues from the handle it is
    // given; deleting inside that walk would remove the handle the next step needs.
    std::vector<GantrellDevice> devices;
    for (GantrellDevice device = GantrellNextDevice(0, driver); device; device = GantrellNextDevice(device, driver))
        devices.push_back(device);
    for (GantrellDevice device : devices) {
        DeviceRecord record;
        // A driver may serve several cards. With slot 1 chosen, a device whose CardNo is 0 is
        // passed over, as is one whose record cannot be read.
        if (!ReadDeviceRecord(device, record) || record.CardNo != slot)
            continue;
        const std::string deviceName = FieldText(record.DeviceName);
        if (GantrellDeleteDevice(device) != 0) {
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_REMOVE_DEVICE_FAILED, deviceName.c_str());
            failed = TRUE;
        } else if (confirm.m_bRemoveCustomizations) {
            DeleteCustomization(deviceName, record.BaseId == kBaseIdDisplay);
        }
    }
    // Some devices may be gone by now while others stayed, so the whole tree is filled again
    // instead of removing single items.
    if (failed) {
        FillTree();
        return;
    }
    // A card the server keeps keeps its adapter settings and its driver.
    if (GantrellDeleteCard(driver, static_cast<uint32_t>(slot)) != 0) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_WRITE_FAILED);
        FillTree();
        return;
    }
    BOOL error = FALSE;
    BOOL inRegistry = FALSE;
    // The call answers through both flags: an error stops the removal only while inRegistry is
    // FALSE, and the same flag decides at the end whether a Windows restart is offered.
    ReleaseAdapterResources(driver, slot, &error, &inRegistry);
    if (!inRegistry && error) {
        ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_CFG_VXD_WRITE_FAILED);
        return;
    }
    if (confirm.m_bRemoveDriver) {
        if (AnyDeviceInUse())
            ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, IDS_ANOTHER_EMULATOR);
        else
            RemoveDriverFiles(driver);
    }
    if (!inRegistry)
        PromptWindowsRestart();
    FillTree();
}
