// The members of the control classes and the colour default that need more
// than one message.
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDC.h"

#include <string>

void CComboBox::GetLBText(int index, CString& text) const
{
    text.Empty();
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (length == CB_ERR || length <= 0)
        return;
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    if (SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&buffer[0])) != CB_ERR)
        text = buffer.c_str();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}
