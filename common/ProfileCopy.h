// Writes keys into a copy of a profile file made in the same folder and puts
// the copy in place of the original only when every write succeeded, so a
// failure part-way never leaves a truncated or half-written file behind.
// Sections and keys the writes do not touch stay as they were, in order.
#pragma once
#include <windows.h>
#include <string>

class ProfileCopy {
public:
    explicit ProfileCopy(const char* target);
    ~ProfileCopy();
    ProfileCopy(const ProfileCopy&) = delete;
    ProfileCopy& operator=(const ProfileCopy&) = delete;

    // FALSE once any step failed; Error() then holds the system error code.
    bool Ok() const { return m_error == ERROR_SUCCESS; }
    DWORD Error() const { return m_error; }
    // The copy to write into.
    const char* Path() const { return m_copy.c_str(); }

    // A null value removes the key. Nothing is written after a failure.
    bool Write(const char* section, const char* key, const char* value);
    bool Write(const char* section, const char* key, const std::string& value)
    {
        return Write(section, key, value.c_str());
    }
    // A structure in the encoding of WritePrivateProfileStruct.
    bool WriteStruct(const char* section, const char* key, const void* data, UINT size);
    // Records a failure of a write made through Path() by someone else.
    void Fail(DWORD error);

    // Replaces the original with the copy; FALSE (and the original kept)
    // when a write or the replacement failed.
    bool Commit();

private:
    std::string m_target;
    std::string m_copy;
    DWORD m_error = ERROR_SUCCESS;
    bool m_committed = false;
};
