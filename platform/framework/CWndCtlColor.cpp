// The colour default of every window: the default processing's brush.
#include "platform/framework/CWnd.h"

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}
