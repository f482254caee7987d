/*
 * Keeps the throw of CUserException in one ordinary function.
 */
#include "platform/framework/CUserException.h"

void AfxThrowUserException()
{
    throw CUserException();
}
