// The rules that judge a connection method (card) or a device alike on
// every page. On FALSE the reason holds the text of the refusing message,
// which the caller shows through ShowConfigError.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/gantrell/GantrellRecords.h"
#include "platform/framework/CString.h"

// oldName: the method's stored name, or NULL. A name must be unique over all
// drivers, and a driver holds at most CardsPerType(deviceType) methods.
BOOL CheckConnectionMethod(const char* oldName, const CardRecord* card, BOOL isNew, int deviceType,
                           CString& reason);
// hostText: the start of the page's HostRecord (its HostText), or NULL.
// Device names are unique over all drivers, host link ids within a driver.
BOOL CheckDevice(const char* oldName, const DeviceRecord* record, const char* hostText, uint32_t driver,
                 BOOL isNew, CString& reason);
// Message 6142 (a method) or 6143 (a device) with the reason.
void ShowConfigError(const CString& reason, BOOL method);
