// Sets the current directory for one test and puts the old one back.
#pragma once

#include <windows.h>

#include <string>

class ScopedCurrentDirectory
{
public:
    explicit ScopedCurrentDirectory(const std::string& dir)
    {
        char old[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, old);
        old_ = old;
        // The old path is saved before this call, and a failure shows only through Ok(). The
        // destructor sets the saved path either way.
        ok_ = SetCurrentDirectoryA(dir.c_str()) != FALSE;
    }
    ~ScopedCurrentDirectory() { SetCurrentDirectoryA(old_.c_str()); }
    ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
    ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;
    bool Ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};

inline std::string TempDirectory()
{
    char dir[MAX_PATH] = {};
    DWORD n = GetTempPathA(MAX_PATH, dir);
    std::string s(dir, n);
    if (!s.empty() && s.back() == '\\')
        s.pop_back();
    return s;
}
