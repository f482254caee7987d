// The list fillers and caption setters of the method and device pages.
#pragma once

#include <windows.h>

#include <cstdint>

class CComboBox;
class CSpinButtonCtrl;
class CWnd;

// The window text as a decimal number (atoi) or as hex digits (strtol).
int GetWindowInt(CWnd* window);
int GetWindowHex(CWnd* window);

// Fills the model list of a device (display when baseId is 0xC2) from the
// twinax or the TN5250/APPC tables and selects its model; returns the type
// radio's value, 0 display or 1 printer.
int FillModelList(CComboBox* combo, uint8_t baseId, uint8_t modelId, BOOL twinax);
// "Device: " and the twinax model's description; "Device: " alone for a
// model the tables do not have and, through the second, for other kinds.
void SetDeviceGroupCaption(CWnd* group, uint8_t baseId, uint8_t modelId);
void ClearDeviceGroupCaption(CWnd* group);
// "Connection Method: " and the name.
void SetMethodGroupCaption(CWnd* group, const char* methodName);
// A twinax device's model list after its type changed: "3197-C" for a
// display, "5219-D / 3812-1" for a printer.
void ResetModelForType(BOOL printer, CComboBox* model, CWnd* group);

// Every display device of every driver, the given one selected.
void FillDisplayDeviceList(CComboBox* combo, const char* name);
// Twinax station addresses "0" to "6", the host link id's selected.
void FillHostAddressList(CComboBox* combo, uint8_t hostLinkId);
// The system names the driver's devices use, each once.
void FillSystemNameList(CComboBox* combo, uint32_t driver);

// IRQ from 2 to highestIrq (5 Vondra, 7 IBM); the template's auto-buddy
// style attaches the edit.
void SetupIrqSpin(CSpinButtonCtrl* spin, int highestIrq, CWnd* buddy, int value);
// "240A" to "27FA" and "200" to "3E0": the value's entry is selected, and
// none when the list lacks it.
void FillIbmIoAddressList(CComboBox* combo, int value);
void FillVondraPortList(CComboBox* combo, int value);
