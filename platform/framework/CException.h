#pragma once
// Base of the framework's exceptions. They are thrown by value and caught by
// reference (catch (CFileException& e)); nothing needs deleting.
#include <windows.h>
#include <exception>

class CException : public std::exception {
public:
    // The text shown to the user; FALSE when the exception has none.
    virtual BOOL GetErrorMessage(LPSTR error, UINT maxError, PUINT helpContext = nullptr) const;
    const char* what() const noexcept override;
};
