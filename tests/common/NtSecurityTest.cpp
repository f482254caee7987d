// Security-descriptor logic on descriptors built from SDDL strings.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <string>

#include "common/DriverService.h"
#include "common/NtSecurity.h"

namespace {

// The product group's SID stands for any local group here.
const char kGroupSid[] = "S-1-5-21-1004336348-1177238915-682003330-1001";

// An absolute descriptor as RelativeSD2Absolute makes it, freed the way its
// callers free it.
class AbsoluteSD {
public:
  // The conversion yields a self-relative block from LocalAlloc. It is freed at once, so the
  // absolute descriptor must own copies of its parts. If either step fails m_sd stays null, which
  // the tests check through Get.
  explicit AbsoluteSD(const char* sddl) {
    PSECURITY_DESCRIPTOR relative = nullptr;
    if (ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &relative, nullptr)) {
      m_sd = RelativeSD2Absolute(relative);
      LocalFree(relative);
    }
  }
  // The parts go first, because the pointers to them are in the descriptor that LocalFree then
  // releases.
  ~AbsoluteSD() {
    if (m_sd) {
      FreeAbsoluteSD(m_sd);
      LocalFree(m_sd);
    }
  }
  // A copy would free the same descriptor twice.
  AbsoluteSD(const AbsoluteSD&) = delete;
  AbsoluteSD& operator=(const AbsoluteSD&) = delete;
  PSECURITY_DESCRIPTOR Get() const { return m_sd; }
  PACL Dacl() const { return GetDACL(m_sd); }

  // Returns null if there is no entry at this index. Deny entries are read through the same type,
  // since their layout matches that of allow entries.
  ACCESS_ALLOWED_ACE* Ace(DWORD index) const {
    void* ace = nullptr;
    return GetAce(Dacl(), index, &ace) ? static_cast<ACCESS_ALLOWED_ACE*>(ace) : nullptr;
  }

  // What the service manager keeps: each entry's generic rights replaced by
  // the service rights they stand for (the documented service mapping).
  void StoreAsServiceManager() const {
    // The four masks stand for generic read, write, execute and all, in that order. An entry with
    // generic execute, for example, becomes 0x20000 + 0x10 + 0x20 + 0x40 + 0x100 = 0x20170, which
    // contains SERVICE_START (0x10).
    GENERIC_MAPPING mapping = {
        STANDARD_RIGHTS_READ | SERVICE_QUERY_CONFIG | SERVICE_QUERY_STATUS | SERVICE_INTERROGATE |
            SERVICE_ENUMERATE_DEPENDENTS,
        STANDARD_RIGHTS_WRITE | SERVICE_CHANGE_CONFIG,
        STANDARD_RIGHTS_EXECUTE | SERVICE_START | SERVICE_STOP | SERVICE_PAUSE_CONTINUE |
            SERVICE_USER_DEFINED_CONTROL,
        SERVICE_ALL_ACCESS,
    };
    // Ace points into the list itself, so the masks change in place and the list keeps its size.
    for (DWORD i = 0; i < Dacl()->AceCount; ++i)
      MapGenericMask(&Ace(i)->Mask, &mapping);
  }

private:
  PSECURITY_DESCRIPTOR m_sd = nullptr;
};

class Sid {
public:
  // A string that cannot be converted leaves m_sid null. The SID comes from LocalAlloc, hence
  // LocalFree in the destructor.
  explicit Sid(const char* text) { ConvertStringSidToSidA(text, &m_sid); }
  ~Sid() { LocalFree(m_sid); }
  Sid(const Sid&) = delete;
  Sid& operator=(const Sid&) = delete;
  PSID Get() const { return m_sid; }

private:
  PSID m_sid = nullptr;
};

// Supplies the two SIDs whose rights decide the start level. They are released differently, world
// with FreeSid and group with LocalFree through Sid, and the two ways must not be swapped.
class NtSecurityTest : public ::testing::Test {
protected:
  void SetUp() override {
    world = GetWorldSID();
    ASSERT_NE(nullptr, world);
    ASSERT_NE(nullptr, group.Get());
  }
  void TearDown() override { FreeSid(world); }
  PSID world = nullptr;
  Sid group{kGroupSid};
};

TEST_F(NtSecurityTest, WorldSidIsEveryone) {
  Sid everyone("S-1-1-0");
  EXPECT_TRUE(EqualSid(world, everyone.Get()));
  EXPECT_TRUE(SecurityAvailable());
}

TEST_F(NtSecurityTest, AbsoluteCopyKeepsEveryPart) {
  AbsoluteSD sd("O:BAG:SYD:(A;;GA;;;WD)");
  ASSERT_NE(nullptr, sd.Get());
  SECURITY_DESCRIPTOR_CONTROL control;
  DWORD revision;
  ASSERT_TRUE(GetSecurityDescriptorControl(sd.Get(), &control, &revision));
  // A cleared SE_SELF_RELATIVE flag shows that the descriptor now refers to its parts by pointer.
  EXPECT_FALSE(control & SE_SELF_RELATIVE);
  PSID owner = nullptr;
  BOOL defaulted;
  ASSERT_TRUE(GetSecurityDescriptorOwner(sd.Get(), &owner, &defaulted));
  // This is the Administrators group, written BA in the SDDL string.
  Sid admins("S-1-5-32-544");
  EXPECT_TRUE(EqualSid(owner, admins.Get()));
  EXPECT_EQ(static_cast<DWORD>(GENERIC_ALL), GetAccessRights(sd.Get(), world));
}

// A self-relative descriptor is one block: its parts must not be freed apart.
TEST_F(NtSecurityTest, FreeRefusesSelfRelativeDescriptor) {
  PSECURITY_DESCRIPTOR relative = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("O:BAG:SYD:(A;;GA;;;WD)", SDDL_REVISION_1,
                                                                   &relative, nullptr));
  FreeAbsoluteSD(relative);
  // Reading the list after the refused call shows that the block is still whole; LocalFree then
  // returns null for success.
  EXPECT_EQ(static_cast<DWORD>(GENERIC_ALL), GetAccessRights(relative, world));
  EXPECT_EQ(nullptr, LocalFree(relative));
}

// The level a stored descriptor gives, with deny entries honoured in order.
TEST_F(NtSecurityTest, StartRightOfStoredDescriptors) {
  const std::string g = kGroupSid;
  // Entries are read from the top, and for each SID the first one that mentions the start right
  // decides. In the sixth case Everyone is denied before being allowed, while the group's own
  // entry still grants the right, so the level is StartByGroup. In the seventh the allow comes
  // first and the later deny changes nothing.
  struct Case {
    std::string sddl;
    int level;
  } cases[] = {
      {"D:(A;;RP;;;WD)", StartByEveryone},  // RP is SERVICE_START (0x10)
      {"D:(A;;LCRP;;;" + g + ")", StartByGroup},
      {"D:(A;;CCLC;;;WD)(A;;CC;;;" + g + ")", StartByNobody},
      {"D:(A;;GX;;;WD)", StartByEveryone},  // generic execute includes the start right
      {"D:(D;;RP;;;WD)(A;;CCLCSWRPWPDTLOCRRC;;;WD)", StartByNobody},
      {"D:(D;;RP;;;WD)(A;;RP;;;WD)(A;;RP;;;" + g + ")", StartByGroup},
      {"D:(A;;RP;;;WD)(D;;RP;;;WD)", StartByEveryone},  // granted before the deny
      {"D:(A;;GA;;;BA)", StartByNobody},
      {"D:", StartByNobody},
  };
  for (const Case& c : cases) {
    AbsoluteSD sd(c.sddl.c_str());
    ASSERT_NE(nullptr, sd.Get()) << c.sddl;
    EXPECT_EQ(c.level, StartRightOf(sd.Get(), world, group.Get())) << c.sddl;
  }
}

TEST_F(NtSecurityTest, ReadingRightsWithoutDaclOrArguments) {
  AbsoluteSD noDacl("O:BA");
  ASSERT_NE(nullptr, noDacl.Get());
  EXPECT_EQ(nullptr, noDacl.Dacl());
  // A descriptor can lack a DACL, or have one that is present but null. Windows treats a null DACL
  // as open to everyone, but these functions have no entry to read or change: reading gives 0 and
  // setting fails.
  SECURITY_DESCRIPTOR nullDacl;
  ASSERT_TRUE(InitializeSecurityDescriptor(&nullDacl, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorDacl(&nullDacl, TRUE, nullptr, FALSE));
  EXPECT_EQ(nullptr, GetDACL(&nullDacl));
  EXPECT_EQ(0u, GetAccessRights(&nullDacl, world));
  EXPECT_FALSE(SetAccessRights(&nullDacl, world, GENERIC_READ));
  EXPECT_EQ(0u, GetAccessRights(noDacl.Get(), world));
  EXPECT_EQ(0u, GetAccessRights(nullptr, world));
  EXPECT_EQ(0u, GetAccessRights(noDacl.Get(), nullptr));
  EXPECT_FALSE(SetAccessRights(noDacl.Get(), world, GENERIC_READ));
  EXPECT_FALSE(SetAccessRights(nullptr, world, GENERIC_READ));
}

TEST_F(NtSecurityTest, ExistingAllowEntryChangesInPlace) {
  AbsoluteSD sd("D:(A;;LC;;;WD)(A;;GA;;;BA)");
  ASSERT_NE(nullptr, sd.Get());
  WORD size = sd.Dacl()->AclSize;
  ASSERT_TRUE(SetAccessRights(sd.Get(), world, SERVICE_START));
  EXPECT_EQ(2, sd.Dacl()->AceCount);
  EXPECT_EQ(size, sd.Dacl()->AclSize);
  // The new mask replaces the old one instead of being added to it: LC (0x4) is gone and exactly
  // 0x10 remains.
  EXPECT_EQ(static_cast<DWORD>(SERVICE_START), sd.Ace(0)->Mask);
  EXPECT_EQ(static_cast<DWORD>(GENERIC_ALL), sd.Ace(1)->Mask);
}

// A new SID rebuilds the list: every old entry keeps its type, mask and SID.
TEST_F(NtSecurityTest, NewSidRebuildsListKeepingDenyEntries) {
  AbsoluteSD sd("D:(D;;RP;;;WD)(A;;GA;;;BA)");
  ASSERT_NE(nullptr, sd.Get());
  WORD size = sd.Dacl()->AclSize;
  ASSERT_TRUE(SetAccessRights(sd.Get(), group.Get(), GENERIC_READ | GENERIC_EXECUTE));
  ASSERT_EQ(3, sd.Dacl()->AceCount);
  // An entry is an 8-byte header and mask followed by the SID. The group's SID has five
  // sub-authorities, 8 + 5 * 4 = 28 bytes, so the list grows by 36.
  EXPECT_EQ(size + 8 + GetLengthSid(group.Get()), sd.Dacl()->AclSize);
  EXPECT_EQ(ACCESS_DENIED_ACE_TYPE, sd.Ace(0)->Header.AceType);
  EXPECT_EQ(static_cast<DWORD>(SERVICE_START), sd.Ace(0)->Mask);
  // SidStart is the first word of a SID stored inside the entry, so its address serves as the SID
  // pointer.
  EXPECT_TRUE(EqualSid(&sd.Ace(0)->SidStart, world));
  EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, sd.Ace(1)->Header.AceType);
  EXPECT_EQ(static_cast<DWORD>(GENERIC_ALL), sd.Ace(1)->Mask);
  // The new entry goes to the end, behind the deny entry, so the old order of evaluation holds.
  EXPECT_EQ(ACCESS_ALLOWED_ACE_TYPE, sd.Ace(2)->Header.AceType);
  EXPECT_EQ(static_cast<DWORD>(GENERIC_READ | GENERIC_EXECUTE), sd.Ace(2)->Mask);
  EXPECT_TRUE(EqualSid(&sd.Ace(2)->SidStart, group.Get()));
}

// Each level stored as the service manager stores it and read back.
TEST_F(NtSecurityTest, StartLevelsRoundTrip) {
  // Where applies is false, readBack is not looked at. That happens for the group level without a
  // group SID and for the unknown level 4.
  struct Case {
    const char* sddl;
    int level;
    bool withGroup;
    bool applies;
    int readBack;
  } cases[] = {
      {"D:(A;;GA;;;BA)", StartByEveryone, true, true, StartByEveryone},
      {"D:(A;;GA;;;BA)", StartByGroup, true, true, StartByGroup},
      {"D:(A;;GA;;;BA)", StartByNobody, true, true, StartByNobody},
      {"D:(A;;CCLCSWRPWPDTLOCRRC;;;WD)(A;;GA;;;BA)", StartByNobody, true, true, StartByNobody},
      {"D:(A;;GA;;;BA)", StartByEveryone, false, true, StartByEveryone},
      {"D:(A;;GA;;;BA)", StartByGroup, false, false, 0},
      // An explicit deny of the start right to Everyone stays in force.
      {"D:(D;;RP;;;WD)(A;;GA;;;BA)", StartByEveryone, true, true, StartByNobody},
      {"D:(A;;GA;;;BA)", 4, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sddl) + " level " + std::to_string(c.level));
    AbsoluteSD sd(c.sddl);
    ASSERT_NE(nullptr, sd.Get());
    PSID g = c.withGroup ? group.Get() : nullptr;
    // Applying can succeed and still not give the level asked for. With the deny entry for
    // Everyone, level StartByEveryone is accepted but reads back as StartByNobody.
    ASSERT_EQ(c.applies, ApplyStartRight(sd.Get(), c.level, world, g) != FALSE);
    if (!c.applies)
      continue;
    // Must come before the read-back, so that the level is judged from service rights as it would
    // be for a stored service.
    sd.StoreAsServiceManager();
    EXPECT_EQ(c.readBack, StartRightOf(sd.Get(), world, g));
  }
}

}  // namespace
