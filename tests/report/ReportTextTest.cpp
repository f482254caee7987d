/*
 * Checks the small text builders of the report, for numbers, account names and access entries, and
 * then the security dump that puts such texts together. Security descriptors are written as SDDL
 * strings and converted by Windows, so each case states its rights in one short line. The
 * comparisons are exact, down to the blank that ends a list of flags or rights.
 */
#include "config/report/ReportText.h"
#include "config/report/ServiceSecurityDump.h"
#include "tests/report/RecordingSink.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <cstdint>
#include <memory>

TEST(NumberText, GroupsDigitsInThreesAndPrintsSixtyFourBitValuesWhole)
{
    const struct {
        std::uint64_t n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1234567, "1,234,567"},
                 {4294967296ull, "4,294,967,296"},
                 {25273028608ull, "25,273,028,608"},
                 {18446744073709551615ull, "18,446,744,073,709,551,615"}};
    // 4294967296 is 2^32, the first value that does not fit in 32 bits, and the last case is the
    // largest 64-bit value. Together they catch a number cut to 32 bits or printed as signed.
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.n).str(), c.text) << c.n;
}

namespace {

// The conversion functions allocate with LocalAlloc, so the descriptor has to go back through
// LocalFree and not through delete.
struct LocalFreer {
    void operator()(void* p) const { LocalFree(p); }
};
using Descriptor = std::unique_ptr<void, LocalFreer>;

Descriptor FromSddl(const char* sddl)
{
    PSECURITY_DESCRIPTOR sd = nullptr;
    EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd, nullptr))
        << sddl;
    // After a failed conversion this holds null, and the expectation above has already named the
    // string.
    return Descriptor(sd);
}

const ACE_HEADER* FirstDaclAce(PSECURITY_DESCRIPTOR sd)
{
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    void* ace = nullptr;
    // Null stands for four cases: the call fails, there is no DACL, the DACL is null, or it has no
    // entries. The entry returned lies inside the descriptor, so the caller must keep that alive
    // while using it.
    if (!GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted) || !acl || !GetAce(acl, 0, &ace))
        return nullptr;
    return static_cast<const ACE_HEADER*>(ace);
}

} // namespace

TEST(SidText, NamesAWellKnownGroupAndSaysWhenTheSidIsUnknown)
{
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone));
    EXPECT_EQ(SidText(everyone).str(), "SID Name: Everyone, Domain:  Type: WellKnownGroup");
    // Each SID goes back the way it came: this one through FreeSid, the one converted from a
    // string through LocalFree.
    FreeSid(everyone);

    PSID unknown = nullptr;
    // A well-formed SID from a made-up domain, so that the lookup finds no account for it.
    ASSERT_TRUE(ConvertStringSidToSidA("S-1-5-21-1-2-3-987654", &unknown));
    EXPECT_EQ(SidText(unknown).str(), "Cannot find account for SID");
    LocalFree(unknown);
}

TEST(AceText, TypesFlagsAndRightsComeInTheirFixedOrder)
{
    // The rights are bits: 0x30 is 0x10 and 0x20, so SrvStart and SrvStop. The mask is printed in
    // upper-case hexadecimal without "0x". The two blanks after "InheritOnly" belong to the
    // expected text.
    const struct {
        const char* sddl;
        const char* type;
        const char* mask;
    } cases[] = {
        {"D:(A;;0x10;;;WD)", "Type: Access Allowed Flags: ", "Mask: (10) SrvStart "},
        {"D:(D;CIOI;0x30;;;WD)", "Type: Access Denied Flags: ContainerInherit ObjectInherit ",
         "Mask: (30) SrvStart SrvStop "},
        {"D:(A;CIIONP;0xF01FF;;;WD)", "Type: Access Allowed Flags: ContainerInherit InheritOnly  NoPropagate ",
         "Mask: (F01FF) SrvQConf SrvCConf SrvQStat SrvEnum SrvStart SrvStop SrvPause SrvInt SrvUser Delete "
         "ReadControl WriteDAC WriteOwner "},
        {"D:(A;;0xF0000000;;;WD)", "Type: Access Allowed Flags: ", "Mask: (F0000000) GRead GWrite GExecute GAll "},
        {"D:(A;;0x3100000;;;WD)", "Type: Access Allowed Flags: ", "Mask: (3100000) Sync AccSysSec MaxAllowed "},
    };
    for (const auto& c : cases) {
        // `sd` has to live through the whole round, because `ace` points into it.
        Descriptor sd = FromSddl(c.sddl);
        const ACE_HEADER* ace = FirstDaclAce(sd.get());
        ASSERT_NE(ace, nullptr) << c.sddl;
        EXPECT_EQ(AceTypeText(ace).str(), c.type) << c.sddl;
        EXPECT_EQ(AccessMaskText(ace).str(), c.mask) << c.sddl;
    }

    // Audit entries stand in the SACL, which FirstDaclAce does not read. The string gives success
    // before failure, but the text has them the other way round, so the order is the function's
    // own.
    Descriptor audit = FromSddl("S:(AU;SAFA;0x10;;;WD)");
    BOOL present = FALSE, defaulted = FALSE;
    PACL sacl = nullptr;
    void* ace = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorSacl(audit.get(), &present, &sacl, &defaulted));
    ASSERT_TRUE(sacl && GetAce(sacl, 0, &ace));
    EXPECT_EQ(AceTypeText(static_cast<ACE_HEADER*>(ace)).str(),
              "Type: System Audit Flags: FailedAccess SuccessfulAccess ");

    // Type 9 has no name in the text, so its number is shown. Only a header exists here, so
    // AceTypeText must not read beyond it.
    ACE_HEADER odd = {9, 0, sizeof(ACE_HEADER)};
    EXPECT_EQ(AceTypeText(&odd).str(), "Type: UNKNOWN (9) Flags: ");
}

TEST(ServiceSecurityDump, AnEveryoneEntryIsMarkedAndANullDaclAllowsAll)
{
    // "O:WD" makes Everyone the owner and the entry in the DACL grants it 0x10. The star in the
    // expected entry marks Everyone; the owner line has none.
    Descriptor sd = FromSddl("O:WDD:(A;;0x10;;;WD)");
    RecordingSink sink;
    int counter = 0;
    DumpSecurityDescriptor(sd.get(), &sink, &counter, FALSE);
    const std::vector<std::string> expected = {
        "Owner: SID Name: Everyone, Domain:  Type: WellKnownGroup",
        "DACL present: 1, DACL defaulted 0",
        "ACE: 0, * SID Name: Everyone, Domain:  Type: WellKnownGroup",
        "Type: Access Allowed Flags: ",
        "Mask: (10) SrvStart ",
    };
    EXPECT_EQ(sink.Texts(), expected);
    EXPECT_EQ(counter, 5);

    RecordingSink nullDacl;
    counter = 0;
    SECURITY_DESCRIPTOR absolute;
    ASSERT_TRUE(InitializeSecurityDescriptor(&absolute, SECURITY_DESCRIPTOR_REVISION));
    // Present but null, which Windows takes as full access for everybody, unlike an empty list,
    // which grants nothing. No owner was set, so no owner line is expected.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&absolute, TRUE, nullptr, FALSE));
    DumpSecurityDescriptor(&absolute, &nullDacl, &counter, FALSE);
    const std::vector<std::string> allowed = {"DACL present: 1, DACL defaulted 0", "All access allowed"};
    EXPECT_EQ(nullDacl.Texts(), allowed);

    // Counting gives the same number of lines and writes none.
    RecordingSink counted;
    int lines = 0;
    DumpSecurityDescriptor(sd.get(), &counted, &lines, TRUE);
    EXPECT_EQ(lines, 5);
    EXPECT_TRUE(counted.lines.empty());
}

TEST(ServiceSecurityDump, AnUnknownServiceWritesNoLines)
{
    RecordingSink sink;
    int counter = 0;
    // The service cannot be opened, so the counter has to stay at 0 as well. Otherwise the line
    // numbers after it would shift.
    DispServInfo("no-such-service-here", &sink, &counter, FALSE);
    EXPECT_EQ(counter, 0);
}
