// Registry scripts and single values, checked in the registry itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "RegistryProbe.h"
#include "TraceLines.h"
#include "common/RegScript.h"
#include "common/RegValues.h"
#include "tests/sessionserver/GantrellTestStore.h"

namespace {

// Takes each character as unsigned char because tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(tolower(c)); });
  return text;
}

// Keeps the trailing backslash, so file names can be appended directly: C:\T\a.exe gives c:\t\.
// The lower case matches the paths the tests expect in the registry.
std::string ProgramDir() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  dir.erase(dir.rfind('\\') + 1);
  return Lower(dir);
}

// RegDeleteKeyA refuses a key that still has subkeys, so the children go first. A key that does
// not exist is no problem: the open and the delete both fail and the results are ignored.
void DeleteTree(HKEY root, const std::string& subKey) {
  HKEY key;
  if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
    char child[256];
    // Index 0 every time, because deleting a child moves the next one down to its place; counting
    // upwards would skip every other child.
    while (RegEnumKeyA(key, 0, child, sizeof child) == ERROR_SUCCESS)
      DeleteTree(root, subKey + "\\" + child);
    RegCloseKey(key);
  }
  RegDeleteKeyA(root, subKey.c_str());
}

const char* const kTypes[] = {".QZD", ".QZP", ".QZT", ".QZM", "QzdFile", "QzpFile", "QztFile", "QzmFile"};

// Cleans before each test as well as after it, so that keys left by an aborted run cannot make a
// check pass or fail. These are the real HKEY_CLASSES_ROOT keys, not a copy.
class ShellScriptTest : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  static void Clean() {
    for (const char* key : kTypes)
      DeleteTree(HKEY_CLASSES_ROOT, key);
    DeleteTree(HKEY_CLASSES_ROOT, std::string("CLSID\\") + ShellExtensionClassId);
  }
  static std::string Clsid() { return std::string("CLSID\\") + ShellExtensionClassId; }
};

TEST_F(ShellScriptTest, RegistersFileTypesAndShellExtension) {
  GantrellTestStore store;
  ASSERT_TRUE(SetExplorerExtension(TRUE));

  // A null name stands for the key's default value, as it does in RegQueryValueExA.
  struct Expect {
    std::string key;
    const char* name;
    std::string text;
  };
  const std::string dir = ProgramDir();
  // The server DLL is expected in the store's folder, while the open commands point to the folder
  // of the test program, so the two paths have different sources.
  const std::string server = Clsid() + "\\InProcServer32";
  const Expect expected[] = {
      {"QzdFile\\shell\\open\\command", nullptr, "\"" + dir + "kolvarin.exe\" \"%1\""},
      {"QzpFile\\shell\\open\\command", nullptr, "\"" + dir + "brimoran.exe\" \"%1\""},
      {"QztFile\\shell\\open\\command", nullptr, "notepad.exe %1"},
      {"QzmFile\\shell\\open\\command", nullptr, "notepad.exe %1"},
      {".QZD", nullptr, "QzdFile"},
      {".QZM", nullptr, "QzmFile"},
      {"QzdFile", nullptr, "AS/400 Display Emulator Customisation"},
      {"QztFile", nullptr, "Quorvin Client Trace Log"},
      {"QzpFile\\DefaultIcon", nullptr, "%1"},
      {"QzpFile\\shellex\\IconHandler", nullptr, ShellExtensionClassId},
      {"QzdFile\\shellex\\PropertySheetHandlers\\DevicePage", nullptr, ShellExtensionClassId},
      {"QzdFile\\shell", nullptr, ""},
      {Clsid(), nullptr, "Quorvin Client Shell Extension"},
      {server, nullptr, Lower(store.Dir()) + "tolvane.dll"},
      {server, "ThreadingModel", "Apartment"},
  };
  for (const Expect& e : expected) {
    RegValue v = ReadValue(HKEY_CLASSES_ROOT, e.key, e.name);
    // Stops at the first missing value, since type and text of a value not found would only add
    // misleading failures.
    ASSERT_TRUE(v.found) << e.key;
    EXPECT_EQ(REG_SZ, v.type) << e.key;
    // Text() stops at the first zero byte and so cannot tell whether the terminator was stored.
    // The size check after it can: QzdFile has 7 characters and must take 8 bytes.
    EXPECT_EQ(e.text, v.Text()) << e.key;
    // Stored with the terminator.
    EXPECT_EQ(e.text.size() + 1, v.bytes.size()) << e.key;
  }
  // The trace and macro-like types get an open command but not every extra key, so these two
  // checks catch a script that treats all four types alike.
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "QztFile\\DefaultIcon"));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, "QzmFile\\shellex"));
}

TEST_F(ShellScriptTest, UndoDeletesOnlyFlaggedKeys) {
  GantrellTestStore store;
  ASSERT_TRUE(SetExplorerExtension(TRUE));
  ASSERT_TRUE(SetExplorerExtension(FALSE));
  // Each of these keys must go together with whatever lies below it; for shell\open that includes
  // the command key.
  for (const char* gone : {"QzdFile\\DefaultIcon", "QzdFile\\shellex\\IconHandler",
                           "QzdFile\\shellex\\PropertySheetHandlers", "QzdFile\\shell\\open", "QztFile\\shell\\open",
                           "QzpFile\\shell\\open"})
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, gone)) << gone;
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, Clsid()));
  // The parents stay although their children are gone: QzdFile\shell survives the removal of
  // QzdFile\shell\open. The extension also keeps its default value, so .QZD still points to
  // QzdFile.
  for (const char* kept : {".QZD", ".QZP", ".QZT", ".QZM", "QzdFile", "QzmFile", "QzdFile\\shell", "QzdFile\\shellex"})
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, kept)) << kept;
  EXPECT_EQ("QzdFile", ReadValue(HKEY_CLASSES_ROOT, ".QZD", nullptr).Text());
  // Undoing again finds nothing to delete and succeeds.
  EXPECT_TRUE(SetExplorerExtension(FALSE));
}

TEST_F(ShellScriptTest, WithoutServerPathStopsAtTheShellExtensionPath) {
  GantrellTestStore store;
  // The hook file names GantrellGetServerPath as the call to fail. It has to be written before
  // SetExplorerExtension runs.
  store.WriteFile("testhooks.ini", "[Hooks]\r\nFailCall=GantrellGetServerPath\r\n");
  EXPECT_FALSE(SetExplorerExtension(TRUE));
  // The key exists but has no default value, and .QZD was never created. So the class id is
  // written before the file types, the script stops at the first failure, and what was already
  // created is not rolled back.
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, Clsid() + "\\InProcServer32"));
  EXPECT_FALSE(ReadValue(HKEY_CLASSES_ROOT, Clsid() + "\\InProcServer32", nullptr).found);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".QZD"));
}

const char kProductKey[] = "Software\\Quorvin Client\\CurrentVersion";
const char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quorvin Client";

class ProductScriptTest : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  // Starts one level above kProductKey, because the undo leaves Software\Quorvin Client in place
  // and it would otherwise outlive the test.
  static void Clean() {
    DeleteTree(HKEY_LOCAL_MACHINE, "Software\\Quorvin Client");
    DeleteTree(HKEY_LOCAL_MACHINE, kUninstallKey);
  }
};

TEST_F(ProductScriptTest, WritesVersionAndUninstallEntry) {
  ASSERT_TRUE(RegisterProduct(TRUE, "kolvarin.exe", "4.0.4.1"));
  // A second program adds its own value under the same key; the checks below find both, so the
  // first must not be replaced.
  ASSERT_TRUE(RegisterProduct(TRUE, "quillmar.exe", "4.0.4.1"));
  RegValue version = ReadValue(HKEY_LOCAL_MACHINE, kProductKey, "kolvarin.exe");
  EXPECT_EQ(REG_SZ, version.type);
  // The explicit length of 8 takes in the literal's terminator after the 7 characters, so the raw
  // bytes are compared with the terminator included.
  EXPECT_EQ(std::string("4.0.4.1", 8), version.bytes);
  EXPECT_EQ("4.0.4.1", ReadValue(HKEY_LOCAL_MACHINE, kProductKey, "quillmar.exe").Text());
  EXPECT_EQ("Quorvin Client", ReadValue(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName").Text());
  EXPECT_EQ("\"" + ProgramDir() + "uninstal.exe\"", ReadValue(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString").Text());

  // An undo needs neither program name nor version, so both may be null. It removes the last key
  // of each path and leaves the parent, which for the uninstall entry is shared with other
  // programs.
  ASSERT_TRUE(RegisterProduct(FALSE, nullptr, nullptr));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kProductKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Quorvin Client"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
}

// The null name is noticed only when the value is to be written, after the product key was
// created. The uninstall entry comes later in the script and is therefore absent.
TEST_F(ProductScriptTest, MissingNameStopsAfterTheProductKey) {
  EXPECT_FALSE(RegisterProduct(TRUE, nullptr, "4.0.4.1"));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kProductKey));
  EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kProductKey, "").found);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

const char kService[] = "qvregtest";
const char kEventKey[] = "System\\CurrentControlSet\\Services\\EventLog\\System\\qvregtest";
const char kParamKey[] = "System\\CurrentControlSet\\Services\\qvregtest\\Parameters\\ExtraParameters";

class ServiceScriptTest : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  // Both paths end in the test's own service name, so real services and event sources are left
  // alone. The second tree contains kParamKey.
  static void Clean() {
    DeleteTree(HKEY_LOCAL_MACHINE, kEventKey);
    DeleteTree(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\qvregtest");
  }
};

TEST_F(ServiceScriptTest, EventLogSourceIsExpandableWithDwordTypes) {
  const char file[] = "c:\\drv\\qv.sys;%SystemRoot%\\System32\\IoLogMsg.dll";
  ASSERT_TRUE(SetEventLogSource(TRUE, kService, file));
  RegValue message = ReadValue(HKEY_LOCAL_MACHINE, kEventKey, "EventMessageFile");
  EXPECT_EQ(REG_EXPAND_SZ, message.type);
  // The bytes must equal the input with %SystemRoot% still in it: REG_EXPAND_SZ leaves the
  // expansion to the reader. The sizeof counts the terminator, which has to be stored as well.
  EXPECT_EQ(std::string(file, sizeof file), message.bytes);
  RegValue types = ReadValue(HKEY_LOCAL_MACHINE, kEventKey, "TypesSupported");
  EXPECT_EQ(REG_DWORD, types.type);
  EXPECT_EQ(7u, types.Number());

  ASSERT_TRUE(SetEventLogSource(FALSE, kService, nullptr));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEventKey));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\EventLog\\System"));
}

TEST_F(ServiceScriptTest, DriverParameterIsDword) {
  ASSERT_TRUE(SetDriverParameter(TRUE, kService, "LinkService1", "12"));
  // The largest DWORD, passed as text. A conversion through a signed 32-bit number could not hold
  // it, as that ends at 2147483647.
  ASSERT_TRUE(SetDriverParameter(TRUE, kService, "IOAddress0", "4294967295"));
  RegValue link = ReadValue(HKEY_LOCAL_MACHINE, kParamKey, "LinkService1");
  EXPECT_EQ(REG_DWORD, link.type);
  EXPECT_EQ(12u, link.Number());
  EXPECT_EQ(0xFFFFFFFFu, ReadValue(HKEY_LOCAL_MACHINE, kParamKey, "IOAddress0").Number());
  EXPECT_EQ(12u, GetRegVal(HKEY_LOCAL_MACHINE, kParamKey, "LinkService1"));

  ASSERT_TRUE(SetDriverParameter(FALSE, kService, nullptr, nullptr));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kParamKey));
  // The value name may be null for an undo, as in the call above, but not when a parameter is to
  // be set.
  EXPECT_FALSE(SetDriverParameter(TRUE, kService, nullptr, "12"));
}

// A service name from a driver disk never reaches the registry unless it is
// one plain key name: an empty one would aim an undo at the parent key.
TEST_F(ServiceScriptTest, RefusesServiceNamesThatAreNotPlain) {
  // The cast gives the null the same type as the literals; a bare nullptr would keep the compiler
  // from deducing the list's element type.
  for (const char* name : {"..\\EventLog", "a/b", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "(null)");
    EXPECT_FALSE(SetEventLogSource(TRUE, name, "x.sys"));
    EXPECT_FALSE(SetEventLogSource(FALSE, name, nullptr));
    EXPECT_FALSE(SetDriverParameter(TRUE, name, "LinkService1", "1"));
    EXPECT_FALSE(SetDriverParameter(FALSE, name, nullptr, nullptr));
  }
  // The first name climbs out of the Services key and back into EventLog, so this key is what an
  // unchecked undo could have damaged.
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\EventLog\\System"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\EventLog\\a"));
}

TEST_F(ServiceScriptTest, SingleValues) {
  // Set up before the registry calls, because the end of the test looks for the lines they trace.
  TraceLines trace;
  ASSERT_TRUE(trace.Ready());
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_LOCAL_MACHINE, kParamKey, &key));
  // Eight bytes are the 7 characters and the terminator; the next value passes 7 and so leaves the
  // terminator out.
  RegSetValueExA(key, "Link", 0, REG_SZ, reinterpret_cast<const BYTE*>("QELSNAS"), 8);
  // Written by hand without a terminator.
  RegSetValueExA(key, "Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>("QELSNAS"), 7);
  DWORD five = 5;
  RegSetValueExA(key, "Five", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), sizeof five);
  RegCloseKey(key);

  // One byte more than the size of 9 passed below, so buffer[9] is a guard: it must still hold '#'
  // after the read. Both values have to come back as the same terminated text.
  char buffer[10];
  for (const char* name : {"Link", "Raw"}) {
    memset(buffer, '#', sizeof buffer);
    ASSERT_TRUE(GetRegString(HKEY_LOCAL_MACHINE, kParamKey, name, buffer, 9)) << name;
    EXPECT_STREQ("QELSNAS", buffer);
    EXPECT_EQ('#', buffer[9]);
  }
  // The size counts the terminator, so eight bytes cannot hold the text and
  // its terminator: refused, nothing written past the size.
  memset(buffer, '#', sizeof buffer);
  EXPECT_FALSE(GetRegString(HKEY_LOCAL_MACHINE, kParamKey, "Link", buffer, 8));
  EXPECT_EQ('#', buffer[8]);
  EXPECT_FALSE(GetRegString(HKEY_LOCAL_MACHINE, kParamKey, "Missing", buffer, 9));

  EXPECT_EQ(5u, GetRegVal(HKEY_LOCAL_MACHINE, kParamKey, "Five"));
  // A missing value and a missing key both give 0, so a caller cannot tell them from a stored 0.
  EXPECT_EQ(0u, GetRegVal(HKEY_LOCAL_MACHINE, kParamKey, "Missing"));
  EXPECT_EQ(0u, GetRegVal(HKEY_LOCAL_MACHINE, "Software\\NoSuchQuorvinKey", "Five"));

  EXPECT_TRUE(DeleteRegVal(HKEY_LOCAL_MACHINE, kParamKey, "Five"));
  EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kParamKey, "Five").found);
  // Deleting is a success when the value, or even its key, is already gone; only the trace shows
  // the difference.
  EXPECT_TRUE(DeleteRegVal(HKEY_LOCAL_MACHINE, kParamKey, "Five"));
  EXPECT_TRUE(DeleteRegVal(HKEY_LOCAL_MACHINE, "Software\\NoSuchQuorvinKey", "Five"));

  // The codes are Windows errors: 234 is ERROR_MORE_DATA, from the read with size 8, and 2 is
  // ERROR_FILE_NOT_FOUND, from the missing names.
  for (const char* line : {"GetRegString: QueryReg error = 234\n", "GetRegString: QueryReg error = 2\n",
                           "GetRegVal: QueryReg error = 2\n", "GetRegVal: OpenReg (Software\\NoSuchQuorvinKey) error = 2\n",
                           "DeleteRegVal: Retval 0\n", "DeleteRegVal: Retval 2\n",
                           "DeleteRegVal: OpenReg (Software\\NoSuchQuorvinKey) error = 2\n"})
    EXPECT_TRUE(trace.Has(line)) << line;
}

}  // namespace
