/*
 * Turns numbers, account SIDs and access control entries into report text. Flags and rights are
 * spelled out by walking tables that pair a bit with a name, where each name brings its own
 * trailing space. An account that cannot be looked up yields a fixed sentence and a trace, so the
 * caller still gets a line to print.
 */
#include "config/report/ReportText.h"

#include "common/TraceClient.h"

#include <string>

namespace {

struct FlagName {
    DWORD flag;
    const char* name;
};

// The order of both tables is the order a support reader expects.
const FlagName AceFlagNames[] = {
    {CONTAINER_INHERIT_ACE, "ContainerInherit "}, {INHERIT_ONLY_ACE, "InheritOnly  "},
    {NO_PROPAGATE_INHERIT_ACE, "NoPropagate "},   {OBJECT_INHERIT_ACE, "ObjectInherit "},
    {FAILED_ACCESS_ACE_FLAG, "FailedAccess "},    {SUCCESSFUL_ACCESS_ACE_FLAG, "SuccessfulAccess "},
};

const FlagName ServiceRightNames[] = {
    {0x1, "SrvQConf "},          {0x2, "SrvCConf "},       {0x4, "SrvQStat "},     {0x8, "SrvEnum "},
    {0x10, "SrvStart "},         {0x20, "SrvStop "},       {0x40, "SrvPause "},    {0x80, "SrvInt "},
    {0x100, "SrvUser "},         {0x10000, "Delete "},     {0x20000, "ReadControl "}, {0x40000, "WriteDAC "},
    {0x80000, "WriteOwner "},    {0x100000, "Sync "},      {0x1000000, "AccSysSec "}, {0x2000000, "MaxAllowed "},
    {0x80000000, "GRead "},      {0x40000000, "GWrite "},  {0x20000000, "GExecute "}, {0x10000000, "GAll "},
};

const char* const AccountTypeNames[] = {"User",           "Group",   "Domain", "Alias",
                                        "WellKnownGroup", "DeletedAccount", "Invalid", "Unknown"};

// Allow, deny and audit entries all carry their mask and SID at the same
// place after the header.
const ACCESS_ALLOWED_ACE* AsMaskAce(const ACE_HEADER* ace)
{
    return reinterpret_cast<const ACCESS_ALLOWED_ACE*>(ace);
}

} // namespace

CString NumberText(std::uint64_t n)
{
    const std::string digits = std::to_string(n);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: in 1234567 at i = 1 (6 left) and i = 4 (3 left). The test on i keeps 123456 from
        // starting with a comma.
        if (i != 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return CString(text);
}

CString SidText(PSID sid)
{
    char name[261] = {};
    char domain[261] = {};
    DWORD nameLength = sizeof name - 1;
    DWORD domainLength = sizeof domain - 1;
    SID_NAME_USE use = SidTypeUnknown;
    if (!sid || !LookupAccountSidA(nullptr, sid, name, &nameLength, domain, &domainLength, &use)) {
        ReportSystemError("DispServInfo: LookupAccount", GetLastError(), FALSE, TRUE);
        return CString("Cannot find account for SID");
    }
    CString text;
    text.Format("SID Name: %s, Domain: %s Type: ", name, domain);
    const int type = static_cast<int>(use);
    // SID_NAME_USE starts at 1, so a group, type 2, takes index 1. Values past the table, such as
    // 9 for a computer, are printed as numbers.
    if (type >= 1 && type <= 8) {
        text += AccountTypeNames[type - 1];
    } else {
        CString other;
        other.Format("Really Unknown (%d)", type);
        text += other;
    }
    return text;
}

CString AceTypeText(const ACE_HEADER* ace)
{
    CString text("Type: ");
    switch (ace->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE: text += "Access Allowed"; break;
    case ACCESS_DENIED_ACE_TYPE: text += "Access Denied"; break;
    case SYSTEM_AUDIT_ACE_TYPE: text += "System Audit"; break;
    default: {
        CString unknown;
        unknown.Format("UNKNOWN (%d)", ace->AceType);
        text += unknown;
    }
    }
    text += " Flags: ";
    // Names come out in table order, not bit order: flags 0x3 give "ContainerInherit ObjectInherit
    // ".
    for (const FlagName& f : AceFlagNames)
        if (ace->AceFlags & f.flag)
            text += f.name;
    return text;
}

CString AccessMaskText(const ACE_HEADER* ace)
{
    const DWORD mask = AsMaskAce(ace)->Mask;
    CString text;
    text.Format("Mask: (%lX) ", static_cast<unsigned long>(mask));
    // A mask of 0x14 gives "Mask: (14) SrvQStat SrvStart ". A bit without a table entry shows only
    // in the hex value.
    for (const FlagName& f : ServiceRightNames)
        if (mask & f.flag)
            text += f.name;
    return text;
}

PSID AceSid(const ACE_HEADER* ace)
{
    // The SID is stored inside the entry, beginning at SidStart, so the result points into the
    // ACL: it is valid only as long as the ACL and must not be freed.
    return const_cast<DWORD*>(&AsMaskAce(ace)->SidStart);
}
