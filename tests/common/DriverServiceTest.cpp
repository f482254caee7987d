// Kernel-driver services through the service control manager, end to end.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <string>

#include "RegistryProbe.h"
#include "TraceLines.h"
#include "common/DriverService.h"
#include "common/LocalGroup.h"
#include "common/NtSecurity.h"
#include "common/RegScript.h"

namespace {

// Clean deletes this service and its keys around each test, so the name must not be that of a
// service in real use.
const char kService[] = "qvsvctest";
const char kDisplay[] = "Quorvin Test Driver";
const char kImage[] = "C:\\windows\\system32\\drivers\\qvsvctest.sys";
// This path and the next spell out the service name, so a change to kService has to be repeated in
// both.
const char kEventKey[] = "System\\CurrentControlSet\\Services\\EventLog\\System\\qvsvctest";
const char kParamKey[] = "System\\CurrentControlSet\\Services\\qvsvctest\\Parameters\\ExtraParameters";

// The service as the manager reports it: exists, type and start.
struct ServiceFacts {
  bool exists = false;
  DWORD type = 0;
  DWORD start = 0;
  std::string image;
};

// Opens its own handles and closes them before returning. A deleted service lives on until its
// last handle is closed, so a handle left open here could make a removed service still seem to
// exist.
ServiceFacts QueryService(const char* name) {
  ServiceFacts facts;
  SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, GENERIC_READ);
  // Without a manager the service handle is null too, and the facts stay at exists = false.
  SC_HANDLE service = manager ? OpenServiceA(manager, name, SERVICE_QUERY_CONFIG) : nullptr;
  if (service) {
    facts.exists = true;
    // The manager puts the strings behind the structure in the same buffer. The union gives them
    // room and keeps the structure aligned.
    union {
      QUERY_SERVICE_CONFIGA config;
      char bytes[8192];
    } buffer;
    DWORD needed = 0;
    if (QueryServiceConfigA(service, &buffer.config, sizeof buffer, &needed)) {
      facts.type = buffer.config.dwServiceType;
      facts.start = buffer.config.dwStartType;
      // The path points into the local buffer, so it is copied into a string before the function
      // returns.
      facts.image = buffer.config.lpBinaryPathName ? buffer.config.lpBinaryPathName : "";
    }
    CloseServiceHandle(service);
  }
  if (manager)
    CloseServiceHandle(manager);
  return facts;
}

// Whether the service manager keeps the descriptor it is given, judged by
// the DACL it hands back after a set: an empty one means it kept nothing.
bool ManagerKeepsDacl(const char* name) {
  PSECURITY_DESCRIPTOR sd = GetServiceSD(name, FALSE);
  if (!sd)
    return false;
  PACL dacl = GetDACL(sd);
  // A missing DACL and one without entries both count as not kept.
  bool kept = dacl && dacl->AceCount > 0;
  // The entry count has to be read before the descriptor goes. FreeAbsoluteSD still needs sd, so
  // LocalFree on sd itself comes last.
  FreeAbsoluteSD(sd);
  LocalFree(sd);
  return kept;
}

// Cleans up on both sides of each test, so that a service or key left by a broken run cannot
// change the next result. If the trace is not ready, SetUp stops before Clean and the test body is
// skipped, but TearDown still runs.
class DriverServiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(trace.Ready());
    Clean();
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    // A service that is not there gives a null handle, which skips the delete.
    if (SC_HANDLE service = OpenServiceA(manager, kService, SERVICE_ALL_ACCESS)) {
      DeleteService(service);
      CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kEventKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kParamKey);
  }
  TraceLines trace;
};

TEST_F(DriverServiceTest, InstallCreatesKernelDriverAndEventSource) {
  ASSERT_TRUE(InstallDriverService(kDisplay, kService, kImage));
  EXPECT_TRUE(trace.Has(std::string("Install Service: ") + kDisplay + ", Name: " + kService + ", Exe: " + kImage +
                        "\n"));
  ServiceFacts facts = QueryService(kService);
  ASSERT_TRUE(facts.exists);
  EXPECT_EQ(static_cast<DWORD>(SERVICE_KERNEL_DRIVER), facts.type);
  EXPECT_EQ(static_cast<DWORD>(SERVICE_DEMAND_START), facts.start);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kEventKey));

  RegValue file = ReadValue(HKEY_LOCAL_MACHINE, kEventKey, "EventMessageFile");
  // The text keeps %SystemRoot% unexpanded, so the type has to be REG_EXPAND_SZ for readers to
  // know that it needs expanding.
  EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), file.type);
  EXPECT_EQ(std::string(kImage) + ";%SystemRoot%\\System32\\IoLogMsg.dll", file.Text());

  trace.Mark();
  // Installing over an existing service counts as success.
  EXPECT_TRUE(InstallDriverService(kDisplay, kService, kImage));
  EXPECT_TRUE(trace.Has("Service already created\n"));
}

TEST_F(DriverServiceTest, InstallRefusesNamesThatAreNotPlain) {
  for (const char* name : {"qv\\svc", "..\\qvsvc", "qv/svc", ""}) {
    EXPECT_FALSE(InstallDriverService(kDisplay, name, kImage)) << name;
    EXPECT_FALSE(QueryService(name).exists) << name;
  }
  // The service name becomes part of this registry path, so accepting qv\svc would have made a key
  // qv with svc below it.
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Services\\EventLog\\System\\qv"));
}

TEST_F(DriverServiceTest, StartRightSetAndReadBack) {
  ASSERT_TRUE(InstallDriverService(kDisplay, kService, kImage));
  trace.Mark();
  ASSERT_TRUE(SetServiceStartRight(kService, StartByEveryone));
  EXPECT_TRUE(trace.Has("Security object updated OK"));
  // Counted here because ManagerKeepsDacl below calls GetServiceSD again and could add another
  // such line.
  EXPECT_EQ(1u, trace.Count("GetServiceSD: Allocated SD Size: "));
  // Where the manager keeps the new DACL, Everyone may start the service;
  // where it keeps nothing, the service's DACL still grants nobody.
  EXPECT_EQ(ManagerKeepsDacl(kService) ? StartByEveryone : StartByNobody, ServiceStartRight(kService));
  EXPECT_TRUE(SetServiceStartRight(kService, StartByNobody));
  EXPECT_FALSE(SetServiceStartRight(kService, 0));
}

TEST_F(DriverServiceTest, UnknownServiceHasNoStartRight) {
  EXPECT_EQ(StartByNobody, ServiceStartRight("qvnosuchservice"));
  // The return value is the same for an unknown service and for one that grants nobody. Only the
  // trace tells them apart: 1060 is ERROR_SERVICE_DOES_NOT_EXIST.
  EXPECT_TRUE(trace.Count("GetServiceSD: Open Service: System Error (1060)") == 1);
}

TEST_F(DriverServiceTest, StopOfServiceNotStartedSucceeds) {
  ASSERT_TRUE(InstallDriverService(kDisplay, kService, kImage));
  trace.Mark();
  EXPECT_TRUE(StopDriverService(kService));
  EXPECT_TRUE(trace.Has(std::string("Stop Service: ") + kService + "\n"));
  EXPECT_TRUE(trace.Has("Service not started\n"));
  // A service that is not running counts as stopped, but one that does not exist is a failure.
  EXPECT_FALSE(StopDriverService("qvnosuchservice"));
}

TEST_F(DriverServiceTest, RemoveDeletesServiceAndKeys) {
  ASSERT_TRUE(InstallDriverService(kDisplay, kService, kImage));
  ASSERT_TRUE(SetDriverParameter(TRUE, kService, "IRQLevel0", "5"));
  trace.Mark();
  ASSERT_TRUE(RemoveDriverService(kService));
  EXPECT_TRUE(trace.Has(std::string("Remove Service: ") + kService + "\n"));
  EXPECT_TRUE(trace.Has("Service not started\n"));
  EXPECT_FALSE(QueryService(kService).exists);
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kEventKey));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kParamKey));
  // Unlike a second install, a second removal fails, because the service is gone.
  EXPECT_FALSE(RemoveDriverService(kService));
}

TEST_F(DriverServiceTest, LinkServiceKeepsSharedService) {
  ASSERT_TRUE(InstallDriverService(kDisplay, kService, kImage));
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyA(HKEY_LOCAL_MACHINE, kParamKey, &key));
  // The 9 bytes are the 8 letters of SnaServr and the closing null, which REG_SZ data must
  // include.
  RegSetValueExA(key, "LinkService1", 0, REG_SZ, reinterpret_cast<const BYTE*>("SnaServr"), 9);
  RegCloseKey(key);
  EXPECT_TRUE(HasLinkServices(kService));
  // True does not mean that the service was deleted: with LinkService1 present, the service and
  // both keys have to stay.
  EXPECT_TRUE(RemoveDriverService(kService));
  EXPECT_TRUE(QueryService(kService).exists);
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kEventKey));
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kParamKey));
  EXPECT_FALSE(HasLinkServices("qvnosuchservice"));
}

TEST_F(DriverServiceTest, LocalGroupCreatedTwice) {
  EXPECT_TRUE(CreateLocalGroup(QV_LOCAL_GROUP_NAME, QV_LOCAL_GROUP_COMMENT));
  // The second call meets the group made by the first and must still succeed. Clean does not
  // remove the group, so the first call may find it too.
  EXPECT_TRUE(CreateLocalGroup(QV_LOCAL_GROUP_NAME, QV_LOCAL_GROUP_COMMENT));
  EXPECT_EQ(2u, trace.Count("Local Group ")) << "one outcome line per call";
}

}  // namespace
