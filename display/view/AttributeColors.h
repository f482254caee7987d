// The colours of the 32 attribute values, from the session's ten colour pairs.
#pragma once
#include <windows.h>

#include "common/SessionConfig.h"
#include "display/view/AttributeValue.h"

// out[v] is the text colour of attribute value v, out[v + 32] its background.
void BuildColorTable(const SessionConfig& config, COLORREF out[AttributeColorCount]);
