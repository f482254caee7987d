/*
 * Throws the exception by value, so handlers can catch it by reference.
 */
#include "platform/framework/CMemoryException.h"

void AfxThrowMemoryException()
{
    throw CMemoryException();
}
