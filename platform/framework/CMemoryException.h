/*
 * An exception whose text is a literal, needing no allocation.
 */
#pragma once
#include "platform/framework/CException.h"

class CMemoryException : public CException {
public:
    const char* what() const noexcept override { return "Out of memory."; }
};
