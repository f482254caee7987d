#pragma once
// The data exchange and validation helpers a DoDataExchange calls, in the
// direction pDX->m_bSaveAndValidate gives. A refused value shows the
// framework's message and ends the exchange through pDX->Fail().
#include "platform/framework/CDataExchange.h"
#include "platform/framework/CString.h"

class CWnd;

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);       // 0, 1 or 2
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);  // index in the group, -1 none
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, CString& value);  // selects by prefix when loading
void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value);
void DDX_LBString(CDataExchange* pDX, int id, CString& value);
// Binds the control to an object (once).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minValue, UINT maxValue);
// Limits the last control's length when loading; refuses longer text when saving.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

// The text-to-number rules of DDX_Text: optional blanks and sign, decimal
// digits only, in range. FALSE for anything else.
BOOL AfxParseInt(LPCSTR text, int& value);
BOOL AfxParseUInt(LPCSTR text, UINT& value);
