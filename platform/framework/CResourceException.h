#pragma once
// A Windows resource (a window, a GDI object, a resource template) could not
// be created or loaded.
#include "platform/framework/CException.h"

class CResourceException : public CException {
public:
    const char* what() const noexcept override { return "A required resource was unavailable."; }
};

[[noreturn]] void AfxThrowResourceException();
