// A fresh folder under %TEMP% for one test, removed with its files after.
#pragma once

#include <windows.h>

#include <string>

class TempFolder
{
public:
    // GetTempFileNameA finds a free name by creating a file. That file has to go before a folder
    // can take the same name.
    TempFolder()
    {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        char name[MAX_PATH] = {};
        GetTempFileNameA(base, "qvt", 0, name);
        DeleteFileA(name);
        path_ = name;
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    // Clears only files directly inside, so a test must remove any subfolder it makes, or the
    // folder stays. The delete also fails for the entries . and .., which does no harm.
    ~TempFolder()
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((path_ + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::string f = path_ + "\\" + fd.cFileName;
                // DeleteFileA refuses read-only files, so the attributes are reset first.
                SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(f.c_str());
            } while (FindNextFileA(h, &fd));
            // An open search would keep the folder from being removed.
            FindClose(h);
        }
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveDirectoryA(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const char* name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Replaces an existing file. A failed open is not reported; the test notices it when the content
// is missing.
inline void WriteTextFile(const std::string& path, const std::string& text)
{
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(h);
}

// Returns an empty string for an empty file, a missing one, and one that a writer still holds
// open, since only read sharing is allowed.
inline std::string ReadTextFile(const std::string& path)
{
    std::string out;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return out;
    char buf[4096];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0)
        out.append(buf, n);
    CloseHandle(h);
    return out;
}
