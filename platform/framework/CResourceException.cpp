/*
 * Throws by value, so a handler can catch it as a CException reference.
 */
#include "platform/framework/CResourceException.h"

void AfxThrowResourceException()
{
    throw CResourceException();
}
