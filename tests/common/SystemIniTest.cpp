// The system.ini device editor, on files of its own and on Wine's system.ini.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/SystemIniEditor.h"

namespace {

// Binary mode keeps \r\n as it is, so comparisons are byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream is a temporary, so the file is closed when the statement
// ends and can be renamed or read right away.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Drops the \r before each line end, so Windows and Unix files compare equal. A last line without
// a line end still counts: "a\r\nb" gives a and b.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
  return text;
}

// The section under test sits between two others and already holds another driver's device line,
// so an edit that touches too much shows up.
const char kIni[] =
    "[boot]\r\n"
    "shell=Explorer.exe\r\n"
    "[386Enh]\r\n"
    "device=c:\\old\\notmydrv.386\r\n"
    "woafont=dosapp.fon\r\n"
    "[mci]\r\n";

class SystemIniTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir = std::string(temp) + "qvini" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    // A driver in a folder with a long name, so its short path differs.
    std::string folder = dir + "Quorvin Driver Files";
    CreateDirectoryA(folder.c_str(), nullptr);
    driver = folder + "\\MyDrv.386";
    // The driver must exist before its short path is asked for, because GetShortPathNameA fails
    // for a missing file.
    WriteFile(driver, "vxd");
    char shortPath[MAX_PATH];
    GetShortPathNameA(driver.c_str(), shortPath, MAX_PATH);
    deviceLine = "device=" + Lower(shortPath);
    ini = dir + "system.ini";
    WriteFile(ini, kIni);
  }
  void TearDown() override {
    WIN32_FIND_DATAA found;
    // The pattern covers system.ini and every numbered backup. All files have to go before the
    // folders, since RemoveDirectoryA only removes an empty one.
    HANDLE find = FindFirstFileA((dir + "system.*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do
        DeleteFileA((dir + found.cFileName).c_str());
      while (FindNextFileA(find, &found));
      FindClose(find);
    }
    DeleteFileA(driver.c_str());
    RemoveDirectoryA((dir + "Quorvin Driver Files").c_str());
    RemoveDirectoryA(dir.c_str());
  }
  // Pads to three digits: 7 gives system.007.
  std::string Backup(int n) const {
    char name[16];
    snprintf(name, sizeof name, "system.%03d", n);
    return dir + name;
  }

  std::string dir, ini, driver, deviceLine;
};

TEST_F(SystemIniTest, AddingTwiceLeavesOneLineAfterTheHeader) {
  // Without a tilde the short and long paths would be the same, and the test could not show which
  // of them was written.
  ASSERT_NE(std::string::npos, deviceLine.find('~')) << "the driver's folder has a short name";
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, TRUE));
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, TRUE));
  std::vector<std::string> expected = {"[boot]", "shell=Explorer.exe", "[386Enh]", deviceLine,
                                       "device=c:\\old\\notmydrv.386", "woafont=dosapp.fon", "[mci]"};
  EXPECT_EQ(expected, Lines(ReadFile(ini)));
  // Each edit keeps the file it replaces under the next free number. Backup 0 is the original;
  // backup 1 is the result of the first edit, which equals the final file because the second add
  // changed nothing.
  EXPECT_EQ(kIni, ReadFile(Backup(0)));
  EXPECT_EQ(Lines(ReadFile(ini)), Lines(ReadFile(Backup(1))));
  EXPECT_FALSE(Exists(Backup(2)));
}

TEST_F(SystemIniTest, RemovingKeepsEveryOtherLine) {
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, TRUE));
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, FALSE));
  // Compared as raw text, not as lines, so the line ends must survive both edits too.
  EXPECT_EQ(kIni, ReadFile(ini));
  EXPECT_TRUE(Exists(Backup(1)));
  // Removing what is not there still rewrites, and keeps one more backup.
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, FALSE));
  EXPECT_EQ(kIni, ReadFile(ini));
  EXPECT_TRUE(Exists(Backup(2)));
}

TEST_F(SystemIniTest, LinesOfOtherShapes) {
  // The line goes after every [386Enh] header, even one that ends the file without a line end.
  // Section and key match in any case, and the old line in C:\DRV is replaced although its folder
  // differs, so the file name decides. Without the section nothing is added, yet the call
  // succeeds.
  struct Case {
    const char* name;
    std::string before;
    std::vector<std::string> after;
  } cases[] = {
      {"two sections", "[386Enh]\r\nA=1\r\n[386Enh]\r\n", {"[386Enh]", deviceLine, "A=1", "[386Enh]", deviceLine}},
      {"header on the last line", "[boot]\r\n[386Enh]", {"[boot]", "[386Enh]", deviceLine}},
      {"old line written by hand", "[386enh]\r\nDEVICE=C:\\DRV\\MYDRV.386\r\n", {"[386enh]", deviceLine}},
      {"unix line ends", "[386Enh]\nx=1\n", {"[386Enh]", deviceLine, "x=1"}},
      {"no section", "[boot]\r\nx=1\r\n", {"[boot]", "x=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(ini, c.before);
    ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, TRUE));
    EXPECT_EQ(c.after, Lines(ReadFile(ini)));
  }
  // A line longer than one read goes through in pieces, unchanged.
  std::string longLine = "[386Enh]\r\nfonts=" + std::string(600, 'f') + "\r\n";
  WriteFile(ini, longLine);
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, FALSE));
  EXPECT_EQ(longLine, ReadFile(ini));
}

TEST_F(SystemIniTest, AllBackupNamesTakenReusesTheLast) {
  // Fills all 999 names, system.000 to system.998. The edit then overwrites number 998 and must
  // leave 997 alone.
  for (int n = 0; n < 999; ++n)
    WriteFile(Backup(n), "old");
  ASSERT_TRUE(EditSystemIniDeviceIn(dir, driver, TRUE));
  EXPECT_EQ(kIni, ReadFile(Backup(998)));
  EXPECT_EQ("old", ReadFile(Backup(997)));
}

TEST_F(SystemIniTest, DriverWithoutFileNameChangesNothing) {
  // The folder path ends in a backslash and so has no file name. The call reports success but
  // makes neither an edit nor a backup.
  EXPECT_TRUE(EditSystemIniDeviceIn(dir, dir, TRUE));
  EXPECT_EQ(kIni, ReadFile(ini));
  EXPECT_FALSE(Exists(Backup(0)));
}

// Whatever fails, system.ini stays whole and in place.
TEST_F(SystemIniTest, FailuresLeaveSystemIniInPlace) {
  // Held open without delete sharing: it cannot be renamed to the backup.
  HANDLE held = CreateFileA(ini.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_FALSE(EditSystemIniDeviceIn(dir, driver, TRUE));
  CloseHandle(held);
  EXPECT_EQ(kIni, ReadFile(ini));
  EXPECT_FALSE(Exists(Backup(0)));

  // No temporary file can be made: the new file cannot be written.
  char tmp[MAX_PATH];
  // A length of 0 means TMP was not set; passing null further down then removes the variable again
  // instead of leaving it empty.
  DWORD n = GetEnvironmentVariableA("TMP", tmp, MAX_PATH);
  SetEnvironmentVariableA("TMP", (dir + "no such folder\\").c_str());
  EXPECT_FALSE(EditSystemIniDeviceIn(dir, driver, TRUE));
  SetEnvironmentVariableA("TMP", n ? tmp : nullptr);
  EXPECT_EQ(kIni, ReadFile(ini));
  // No backup appears, so the new text has to be written before system.ini is renamed; the other
  // order would leave the folder without the file when writing fails.
  EXPECT_FALSE(Exists(Backup(0)));

  DeleteFileA(ini.c_str());
  // A missing system.ini is a failure and is not created.
  EXPECT_FALSE(EditSystemIniDeviceIn(dir, driver, TRUE));
  EXPECT_FALSE(Exists(ini));
  EXPECT_FALSE(Exists(Backup(0)));
}

// The Windows directory's own system.ini, put back as it was afterwards.
class WindowsSystemIniTest : public SystemIniTest {
protected:
  void SetUp() override {
    // The base class goes first because it makes the driver file and deviceLine, which this
    // fixture uses as well.
    SystemIniTest::SetUp();
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    windowsDir = std::string(windows) + "\\";
    original = ReadFile(windowsDir + "system.ini");
    ASSERT_FALSE(original.empty());
    // Records which backup names were taken beforehand, so that TearDown() deletes only those the
    // test added.
    for (int n = 0; n < 999; ++n)
      hadBackup.push_back(Exists(WindowsBackup(n)));
  }
  void TearDown() override {
    WriteFile(windowsDir + "system.ini", original);
    for (int n = 0; n < 999; ++n)
      if (!hadBackup[n])
        DeleteFileA(WindowsBackup(n).c_str());
    SystemIniTest::TearDown();
  }
  std::string WindowsBackup(int n) const {
    char name[16];
    snprintf(name, sizeof name, "system.%03d", n);
    return windowsDir + name;
  }
  int NewBackups() const {
    int count = 0;
    for (int n = 0; n < 999; ++n)
      count += !hadBackup[n] && Exists(WindowsBackup(n));
    return count;
  }

  std::string windowsDir, original;
  std::vector<bool> hadBackup;
};

TEST_F(WindowsSystemIniTest, AddsAndRemovesTheDeviceLine) {
  // Appends a section because the device line is only added below a [386Enh] header.
  const std::string withSection = original + "[386Enh]\r\nwoafont=dosapp.fon\r\n";
  WriteFile(windowsDir + "system.ini", withSection);
  ASSERT_TRUE(EditSystemIniDevice(driver, TRUE));
  ASSERT_TRUE(EditSystemIniDevice(driver, TRUE));
  std::vector<std::string> lines = Lines(ReadFile(windowsDir + "system.ini"));
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(), deviceLine));
  auto header = std::find(lines.begin(), lines.end(), "[386Enh]");
  ASSERT_NE(lines.end(), header);
  // Makes sure a line follows the header before header[1] reads it.
  ASSERT_NE(lines.end(), header + 1);
  EXPECT_EQ(deviceLine, header[1]);
  // Two adds make two backups, and the removal below makes the third.
  EXPECT_EQ(2, NewBackups());

  ASSERT_TRUE(EditSystemIniDevice(driver, FALSE));
  EXPECT_EQ(withSection, ReadFile(windowsDir + "system.ini"));
  EXPECT_EQ(3, NewBackups());
}

}  // namespace
