/*
 * Small helpers that work directly on the controls passed to them. The one piece of shared state
 * is a callback pointer, which has to be registered before an open session's device can be
 * recognised. Table values become list lines, and list lines become values again, through
 * ValueNameTable; the model caption relies on that same way back.
 */
#include "config/sheet/PageSupport.h"

#include <cstring>
#include <string>

#include "common/DriverLookups.h"
#include "config/manager/AdapterResources.h"
#include "config/manager/ConfigControls.h"
#include "config/manager/ConfigTables.h"
#include "config/manager/WindowsRestart.h"
#include "platform/framework/CDC.h"

namespace {

SessionDeviceQuery g_sessionDevice = nullptr;

}  // namespace

void SetSessionDeviceQuery(SessionDeviceQuery query)
{
    g_sessionDevice = query;
}

BOOL IsCurrentSessionDevice(const CString& name)
{
    CString current;
    // A missing query, a query that returns FALSE and an empty name all end in FALSE, so two empty
    // names never count as a match.
    if (!g_sessionDevice || !g_sessionDevice(current) || current.IsEmpty())
        return FALSE;
    return std::strcmp(current, name) == 0;
}

void StripNameCharacters(CEdit& edit)
{
    if (!edit.GetSafeHwnd())
        return;
    CString text;
    edit.GetWindowText(text);
    std::string kept;
    for (const char* p = text; *p; ++p)
        if (!std::strchr("\\/:*?\"<>|", *p))
            kept += *p;
    // Equal length means nothing was dropped; returning here leaves the caret alone and keeps
    // clean text from being set again.
    if (kept.size() == static_cast<size_t>(text.GetLength()))
        return;
    // The selection is read before SetWindowText resets it. Typing ':' after AB leaves the caret
    // at 3; the text becomes AB again and the caret goes to 2.
    int start = 0, end = 0;
    edit.GetSel(start, end);
    edit.SetWindowText(kept.c_str());
    edit.SetSel(start > 0 ? start - 1 : 0, end > 0 ? end - 1 : 0);
    MessageBeep(MB_ICONEXCLAMATION);
}

void FillFromTable(CComboBox& combo, const ValueNameRow* rows, int value)
{
    if (combo.GetSafeHwnd())
        ValueNameTable(rows).FillComboBox(combo.GetSafeHwnd(), value);
}

int TableValue(const CComboBox& combo, const ValueNameRow* rows)
{
    return ValueNameTable(rows).ValueOfWindowText(combo.GetSafeHwnd());
}

void SetChosenModelCaption(CWnd& group, const CComboBox& model, bool printer)
{
    // A printer's model is the second argument, a display's the third, after the fixed base id.
    if (printer)
        SetDeviceGroupCaption(&group, static_cast<uint8_t>(TableValue(model, TwinaxPrinterModelTable)), 0);
    else
        SetDeviceGroupCaption(&group, kBaseIdDisplay, static_cast<uint8_t>(TableValue(model, TwinaxDisplayModelTable)));
}

HBRUSH EditableLookColor(CDC* dc, HBRUSH windowBrush)
{
    SetBkColor(dc->GetSafeHdc(), GetSysColor(COLOR_WINDOW));
    SetTextColor(dc->GetSafeHdc(), GetSysColor(COLOR_WINDOWTEXT));
    return windowBrush;
}

void FinishAdapterChange(int deviceType)
{
    if (UsesRegistryConfig(deviceType))
        StopAdapterService(deviceType);
    else
        PromptWindowsRestart();
}
