#pragma once
// Thrown by data exchange and validation after the user was told what is
// wrong; UpdateData catches it and returns FALSE.
#include "platform/framework/CException.h"

class CUserException : public CException {
public:
    const char* what() const noexcept override { return "The entry was refused."; }
};

[[noreturn]] void AfxThrowUserException();
