// A whole ini file held in memory: read at once, changed, written back at
// once. The store reads every file afresh on each call so that every process
// sees the others' changes; StoreLock serialises the read-modify-write.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Handles.h"

class IniFile {
public:
    struct Entry { std::string key, value; };
    struct Section { std::string name; std::vector<Entry> entries; };

    // FALSE when the file cannot be read; a missing file leaves it empty.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;

    bool HasSection(const std::string& section) const;
    std::string Get(const std::string& section, const std::string& key, const std::string& fallback = "") const;
    long GetNumber(const std::string& section, const std::string& key, long fallback = 0) const;
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void SetNumber(const std::string& section, const std::string& key, long value);
    void RemoveSection(const std::string& section);
    std::vector<std::string> SectionNames() const;

private:
    Section* Find(const std::string& section);
    const Section* Find(const std::string& section) const;
    std::vector<Section> sections_;
};

// A named mutex shared by every process that uses the store.
class StoreLock {
public:
    StoreLock();
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    // FALSE when the lock could not be had in time: the call must not write.
    bool Held() const { return owned_; }
private:
    KernelHandle mutex_;
    bool owned_;
};

bool SameText(const std::string& a, const std::string& b);

// The whole file, read with every kind of sharing so that a store write can
// replace it meanwhile; FALSE when it cannot be read (missing, when given, is
// set for a file that does not exist).
bool ReadSharedFile(const std::string& path, std::string& text, bool* missing = nullptr);
