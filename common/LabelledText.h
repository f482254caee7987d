#pragma once
// A labelled line of an about box: the label string, a blank and the value.
#include "platform/framework/CString.h"

CString LabelledText(UINT labelId, LPCSTR value);
