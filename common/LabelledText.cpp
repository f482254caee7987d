/*
 * Loads the label from the string resources and formats the value after it.
 */
#include "common/LabelledText.h"

CString LabelledText(UINT labelId, LPCSTR value)
{
    CString label;
    label.LoadString(labelId);
    CString line;
    line.Format("%s %s", static_cast<LPCSTR>(label), value);
    return line;
}
