#include "common/SystemIniEditor.h"

#include <io.h>

#include <cstdio>
#include <memory>

#include "common/IniLine.h"
#include "common/PathName.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::string BackupName(const std::string& directory) {
  char name[16];
  for (int n = 0; n < 999; ++n) {
    snprintf(name, sizeof name, "system.%03d", n);
    if (_access((directory + name).c_str(), 0) != 0)
      return directory + name;
  }
  return directory + "system.998";
}

// The line end the file uses after a line, so an added line matches it.
std::string LineEndOf(const std::string& line) {
  if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
    return "\r\n";
  if (!line.empty() && line.back() == '\n')
    return "\n";
  return std::string();
}

// Copies system.ini into the new file without the driver's device lines,
// with one after each [386Enh] header when adding; false on any read or
// write error.
bool CopyWithDeviceLine(FILE* in, FILE* out, const CPathName& driver, BOOL add) {
  const std::string deviceLine = "device=" + driver.GetPath();
  // 258 characters a read; a longer line comes in pieces, each taken as a line.
  char piece[259];
  while (fgets(piece, sizeof piece, in)) {
    std::string line(piece);
    CIniLine ini(line);
    if (!ini.IsDeviceLineFor(driver) && fputs(piece, out) == EOF)
      return false;
    if (add && ini.IsEnhSection()) {
      std::string end = LineEndOf(line);
      // A header on the file's last line still gets its own line break.
      if (end.empty() && fputs("\r\n", out) == EOF)
        return false;
      if (fputs((deviceLine + (end.empty() ? "\r\n" : end)).c_str(), out) == EOF)
        return false;
    }
  }
  return !ferror(in);
}

}  // namespace

BOOL EditSystemIniDeviceIn(const std::string& directory, const std::string& driverPath, BOOL add) {
  const std::string ini = directory + "system.ini";
  const std::string backup = BackupName(directory);

  CPathName driver(CPathName(driverPath).GetShortPath());
  if (driver.GetNameExt(TRUE).empty())
    return TRUE;

  char tempDir[MAX_PATH];
  char temp[MAX_PATH];
  DWORD n = GetTempPathA(sizeof tempDir, tempDir);
  if (n == 0 || n >= sizeof tempDir || !GetTempFileNameA(tempDir, "ini", 0, temp))
    return FALSE;

  bool copied;
  {
    File in(fopen(ini.c_str(), "rb"));
    File out(fopen(temp, "wb"));
    copied = in && out && CopyWithDeviceLine(in.get(), out.get(), driver, add);
    if (out && fclose(out.release()) != 0)
      copied = false;
  }
  if (!copied) {
    DeleteFileA(temp);
    return FALSE;
  }

  if (_access(backup.c_str(), 0) == 0)
    DeleteFileA(backup.c_str());
  if (!MoveFileA(ini.c_str(), backup.c_str())) {
    DeleteFileA(temp);
    return FALSE;
  }
  // The temporary directory may lie on another drive.
  if (!MoveFileExA(temp, ini.c_str(), MOVEFILE_COPY_ALLOWED)) {
    MoveFileExA(backup.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING);
    DeleteFileA(temp);
    return FALSE;
  }
  return TRUE;
}

BOOL EditSystemIniDevice(const std::string& driverPath, BOOL add) {
  CPathName windows;
  windows.SetToWindowsDir();
  return EditSystemIniDeviceIn(windows.GetPath(), driverPath, add);
}
