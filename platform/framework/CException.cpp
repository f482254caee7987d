/*
 * Supplies the fallback message and name for exceptions whose class brings none, cut to the
 * caller's buffer size.
 */
#include "platform/framework/CException.h"

BOOL CException::GetErrorMessage(LPSTR error, UINT maxError, PUINT helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (error && maxError)
        lstrcpynA(error, what(), static_cast<int>(maxError));
    return TRUE;
}

const char* CException::what() const noexcept
{
    return "framework exception";
}
