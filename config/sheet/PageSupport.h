// What the method and device pages share: the session device question, the
// name edit's character filter, the value/name lists, the twinax adapter's
// colour of its read-only IRQ edit, and the restart step after an adapter
// change.
#pragma once

#include <windows.h>

#include <cstring>

#include "common/ValueNameTable.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CString.h"

class CDC;

// The device of the display emulator's open session: the main window's
// active document's HostLinkName. The display emulator supplies the query;
// without one (or without a document) there is no session device.
using SessionDeviceQuery = BOOL (*)(CString& hostLinkName);
void SetSessionDeviceQuery(SessionDeviceQuery query);
// TRUE when the open session's non-empty device name is exactly the name.
BOOL IsCurrentSessionDevice(const CString& name);

// Drops \ / : * ? " < > | from the name edit; when any went, the text is put
// back without them, the selection moves one place left and a beep sounds.
void StripNameCharacters(CEdit& edit);

// The table into the list with the value's row selected, and back.
void FillFromTable(CComboBox& combo, const ValueNameRow* rows, int value);
int TableValue(const CComboBox& combo, const ValueNameRow* rows);

// A twinax device's group caption for the model chosen in its list.
void SetChosenModelCaption(CWnd& group, const CComboBox& model, bool printer);

// Whole records compared byte for byte.
template <typename Record>
bool SameRecord(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The read-only IRQ edit painted like an editable field while enabled.
HBRUSH EditableLookColor(CDC* dc, HBRUSH windowBrush);

// After a twinax adapter's values were written: Windows NT's adapter
// service stops, Windows 95 offers a restart.
void FinishAdapterChange(int deviceType);
