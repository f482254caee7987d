/*
 * Fills the lists, captions and spin control of the configuration pages and turns window text back
 * into numbers. Entries come either from fixed tables and number ranges or from a walk over the
 * devices that the Gantrell calls report. A filler sends plain control messages and then selects
 * the entry that matches the current value, by text or through the model table. Nothing is
 * remembered between calls: the controls hold the state, and a control that is null or has no
 * window yet is skipped.
 */
#include "config/manager/ConfigControls.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/gantrell/Gantrell.h"
#include "config/manager/ConfigTables.h"
#include "config/manager/RecordText.h"
#include "config/manager/ServerReads.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CSpinButtonCtrl.h"
#include "platform/framework/CWnd.h"
#include "resources/kolvarin/ConfigModelIds.h"

namespace {

CString WindowText(CWnd* window)
{
    // A null window, or one not created yet, leaves this empty, and the number readers then return
    // 0.
    CString text;
    if (window && window->GetSafeHwnd())
        window->GetWindowText(text);
    return text;
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

void AddString(CComboBox* combo, const char* text)
{
    combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// Selects the entry whose text is exactly the given one; none when absent.
void SelectExact(CComboBox* combo, const char* text)
{
    // The search starts at the first entry and ignores case. A failed search passes -1 on, which
    // clears the selection instead of leaving an old one.
    LRESULT index = combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    combo->SendMessage(CB_SETCURSEL, index == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(index));
}

// A case-sensitive search: the list's own exact search ignores case.
bool HoldsText(CComboBox* combo, const std::string& text)
{
    const LRESULT count = combo->SendMessage(CB_GETCOUNT);
    for (LRESULT i = 0; i < count; ++i) {
        // Comparing lengths first avoids fetching texts that cannot match. The buffer has one
        // character more for the terminating null, which the resize removes before the comparison.
        LRESULT length = combo->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
        if (length == CB_ERR || length != static_cast<LRESULT>(text.size()))
            continue;
        std::string item(static_cast<size_t>(length) + 1, '\0');
        combo->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item[0]));
        item.resize(static_cast<size_t>(length));
        if (item == text)
            return true;
    }
    return false;
}

void FillHexList(CComboBox* combo, int first, int step, int count, int value)
{
    if (!combo || !combo->GetSafeHwnd())
        return;
    combo->SendMessage(CB_RESETCONTENT);
    char text[16];
    for (int i = 0; i < count; ++i) {
        std::snprintf(text, sizeof text, "%X", first + i * step);
        AddString(combo, text);
    }
    // The value is formatted exactly like the entries, in upper case without prefix or padding, so
    // 0x240A looks for "240A". A value between two steps matches nothing and clears the selection.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    SelectExact(combo, text);
}

}  // namespace

int GetWindowInt(CWnd* window)
{
    return std::atoi(WindowText(window));
}

int GetWindowHex(CWnd* window)
{
    // Reads back the texts that FillHexList writes: "3E0" gives 992. Reading stops at the first
    // character that is not a hex digit.
    return static_cast<int>(std::strtol(WindowText(window), nullptr, 16));
}

int FillModelList(CComboBox* combo, uint8_t baseId, uint8_t modelId, BOOL twinax)
{
    const bool display = baseId == kBaseIdDisplay;
    // Display tables are keyed by model id and printer tables by base id, so table and key must be
    // chosen by the same test.
    const ValueNameRow* rows = twinax ? (display ? TwinaxDisplayModelTable : TwinaxPrinterModelTable)
                                      : (display ? DisplayModelTable : PrinterModelTable);
    if (combo && combo->GetSafeHwnd())
        ValueNameTable(rows).FillComboBox(combo->GetSafeHwnd(), display ? modelId : baseId);
    return display ? 0 : 1;
}

void SetDeviceGroupCaption(CWnd* group, uint8_t baseId, uint8_t modelId)
{
    if (!group || !group->GetSafeHwnd())
        return;
    const bool display = baseId == kBaseIdDisplay;
    ValueNameTable table(display ? TwinaxDisplayModelTable : TwinaxPrinterModelTable);
    CString caption = LoadText(IDS_CFG_DEVICE_CAPTION);
    caption += table.NameOf(display ? modelId : baseId).c_str();
    group->SetWindowText(caption);
}

void ClearDeviceGroupCaption(CWnd* group)
{
    if (group && group->GetSafeHwnd())
        group->SetWindowText(LoadText(IDS_CFG_DEVICE_CAPTION));
}

void SetMethodGroupCaption(CWnd* group, const char* methodName)
{
    if (!group || !group->GetSafeHwnd())
        return;
    CString caption = LoadText(IDS_CFG_METHOD_CAPTION);
    caption += methodName ? methodName : "";
    group->SetWindowText(caption);
}

void ResetModelForType(BOOL printer, CComboBox* model, CWnd* group)
{
    const uint8_t baseId = printer ? 45 : kBaseIdDisplay;
    const uint8_t modelId = printer ? 0 : 0x50;
    // For a printer both calls look up base id 45 and ignore the model id, so its 0 has no effect;
    // for a display 0x50 is the key.
    FillModelList(model, baseId, modelId, TRUE);
    SetDeviceGroupCaption(group, baseId, modelId);
}

void FillDisplayDeviceList(CComboBox* combo, const char* name)
{
    if (!combo || !combo->GetSafeHwnd())
        return;
    combo->SendMessage(CB_RESETCONTENT);
    // Driver 0 makes the walk cover all drivers. A device whose info call fails is left out.
    for (GantrellDevice device = GantrellNextDevice(0, 0); device; device = GantrellNextDevice(device, 0)) {
        DeviceInfo info;
        std::memset(&info, 0, sizeof info);
        if (GantrellGetDeviceInfo(device, &info) == 0 && info.BaseId == kBaseIdDisplay)
            AddString(combo, FieldText(info.DeviceName).c_str());
    }
    if (name)
        SelectExact(combo, name);
}

void FillHostAddressList(CComboBox* combo, uint8_t hostLinkId)
{
    if (!combo || !combo->GetSafeHwnd())
        return;
    combo->SendMessage(CB_RESETCONTENT);
    for (char digit = '0'; digit <= '6'; ++digit) {
        const char text[2] = {digit, 0};
        AddString(combo, text);
    }
    // The remainder keeps the digit within the seven entries: id 9 selects "2".
    const char selected[2] = {static_cast<char>('0' + hostLinkId % 7), 0};
    SelectExact(combo, selected);
}

void FillSystemNameList(CComboBox* combo, uint32_t driver)
{
    if (!combo || !combo->GetSafeHwnd() || !driver)
        return;
    // The list is not cleared first, so entries already there stay and HoldsText checks against
    // them too. Driver 0 was refused above because it would walk the devices of all drivers.
    for (GantrellDevice device = GantrellNextDevice(0, driver); device;
         device = GantrellNextDevice(device, driver)) {
        DeviceRecord record;
        HostRecord host;
        if (!ReadDeviceRecord(device, record) || !ReadHostRecord(driver, record.HostLinkId, host))
            continue;
        const std::string text = FieldText(host.HostText);
        if (!text.empty() && !HoldsText(combo, text))
            AddString(combo, text.c_str());
    }
}

void SetupIrqSpin(CSpinButtonCtrl* spin, int highestIrq, CWnd* buddy, int value)
{
    if (!spin || !spin->GetSafeHwnd())
        return;
    spin->SendMessage(UDM_SETBASE, 10);
    // The range has to be set before the position, because the control limits a new position to
    // its current range.
    spin->SendMessage(UDM_SETRANGE32, 2, static_cast<LPARAM>(highestIrq));
    spin->SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(value));
}

void FillIbmIoAddressList(CComboBox* combo, int value)
{
    // 64 entries in steps of 0x10: the last is 0x240A + 63 * 0x10 = 0x27FA.
    FillHexList(combo, 0x240A, 0x10, 64, value);
}

void FillVondraPortList(CComboBox* combo, int value)
{
    // 16 entries in steps of 0x20: the last is 0x200 + 15 * 0x20 = 0x3E0.
    FillHexList(combo, 0x200, 0x20, 16, value);
}
