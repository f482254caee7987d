/*
 * Opens keys for reading only, so a test can check the stored data without going through the code
 * it tests. ReadValue copies type and raw bytes into a RegValue, whose Text() and Number()
 * interpret them on demand; a missing key or value leaves found false.
 */
#pragma once
// What the registry holds, read straight through the API.
#include <windows.h>

#include <string>

inline bool KeyExists(HKEY root, const std::string& subKey) {
  HKEY key;
  if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

struct RegValue {
  bool found = false;
  DWORD type = 0;
  std::string bytes;  // raw data, terminator included when stored
  std::string Text() const { return std::string(bytes.c_str()); }
  // Data that is not exactly 4 bytes long gives 0xFFFFFFFF, so check the type as well.
  DWORD Number() const { return bytes.size() == 4 ? *reinterpret_cast<const DWORD*>(bytes.data()) : 0xFFFFFFFF; }
};

inline RegValue ReadValue(HKEY root, const std::string& subKey, const char* name) {
  RegValue value;
  // Data over 1024 bytes makes the query fail and is reported as not found.
  char data[1024];
  DWORD size = sizeof data;
  HKEY key;
  if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return value;
  if (RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS) {
    value.found = true;
    value.bytes.assign(data, size);
  }
  RegCloseKey(key);
  return value;
}
