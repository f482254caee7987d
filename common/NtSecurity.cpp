/*
 * Builds SIDs, converts self-relative security descriptors to absolute ones, and reads or changes
 * the rights a DACL gives one SID. To change rights, a caller makes an absolute descriptor with
 * RelativeSD2Absolute, gets a SID, calls SetAccessRights, then FreeAbsoluteSD and finally
 * LocalFree on the descriptor itself. GetAccessRights and SetAccessRights both reach the list
 * through GetDACL, which validates it. Failed system calls are reported with the last error and
 * come back as NULL, FALSE or 0.
 */
#include "common/NtSecurity.h"

#include <algorithm>

#include "common/TraceClient.h"

namespace {

// Trace-only report of the failed step with the error taken at once.
void ReportStep(const char* context, BOOL box = FALSE)
{
    DWORD error = GetLastError();
    ReportSystemError(context, error, box, TRUE);
}

// The cast fits the %lX of the traces. Windows has a 32-bit unsigned long, so a 64-bit address
// shows only its low half; use it for trace text alone.
unsigned long TraceAddress(const void* p)
{
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(p));
}

// Allowed and denied entries share one layout: header, mask, SID.
bool IsAllowOrDeny(const ACE_HEADER* header)
{
    return header->AceType == ACCESS_ALLOWED_ACE_TYPE || header->AceType == ACCESS_DENIED_ACE_TYPE;
}

PSID AceSid(ACE_HEADER* header)
{
    // SidStart is the first DWORD of a SID of variable length, so its address is the SID's
    // address. The result points into the ACL and must not be freed.
    return &reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->SidStart;
}

}  // namespace

BOOL SecurityAvailable()
{
    PSID world = GetWorldSID();
    if (!world)
        return FALSE;
    FreeSid(world);
    return TRUE;
}

PSID GetWorldSID()
{
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_WORLD_SID_AUTHORITY;
    PSID sid = nullptr;
    // One subauthority under the world authority gives S-1-1-0; the seven zeros after it fill
    // unused places.
    if (!AllocateAndInitializeSid(&authority, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &sid)) {
        ReportStep("GetWorldSID");
        return nullptr;
    }
    return sid;
}

PSID GetSID(const char* accountName)
{
    if (!accountName)
        return nullptr;
    char domain[260];
    DWORD domainSize = sizeof domain;
    DWORD sidSize = 0;
    SID_NAME_USE use;
    // This call only asks for the SID size. With no SID buffer it has to fail with
    // ERROR_INSUFFICIENT_BUFFER; success or another error means there is no size to work with.
    if (LookupAccountNameA(nullptr, accountName, nullptr, &sidSize, domain, &domainSize, &use) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        ReportStep("GetSID LookupAccountName");
        return nullptr;
    }
    PSID sid = LocalAlloc(LPTR, sidSize);
    if (!sid) {
        TracePrintf("GetSID: Out of memory");
        return nullptr;
    }
    // The first call may have changed the size, so it is set back to the full buffer.
    domainSize = sizeof domain;
    if (!LookupAccountNameA(nullptr, accountName, sid, &sidSize, domain, &domainSize, &use)) {
        ReportStep("GetSID LookupAccountName2");
        LocalFree(sid);
        return nullptr;
    }
    return sid;
}

PSECURITY_DESCRIPTOR RelativeSD2Absolute(PSECURITY_DESCRIPTOR relative)
{
    if (!relative)
        return nullptr;
    DWORD sdSize = 0, daclSize = 0, saclSize = 0, ownerSize = 0, groupSize = 0;
    // The sizing call: with no buffers it fails and fills in the five sizes. A part the descriptor
    // lacks has size 0.
    if (!MakeAbsoluteSD(relative, nullptr, &sdSize, nullptr, &daclSize, nullptr, &saclSize, nullptr, &ownerSize,
                        nullptr, &groupSize) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        ReportStep("RelativeSD2Absolute: MakeAbsoluteSD");
        return nullptr;
    }
    TracePrintf("Absolute sizes: sd: %d, dacl: %d, sacl %d, owner %d, group %d", static_cast<int>(sdSize),
                static_cast<int>(daclSize), static_cast<int>(saclSize), static_cast<int>(ownerSize),
                static_cast<int>(groupSize));

    // A part of size 0 stays a null pointer without an allocation. The check below therefore tests
    // each pointer together with its size, to tell an absent part from a failed allocation.
    auto take = [](DWORD size) -> void* { return size ? LocalAlloc(LPTR, size) : nullptr; };
    void* sd = take(sdSize);
    void* dacl = take(daclSize);
    void* sacl = take(saclSize);
    void* owner = take(ownerSize);
    void* group = take(groupSize);
    auto freeAll = [&] {
        for (void* p : {sd, dacl, sacl, owner, group})
            if (p)
                LocalFree(p);
    };
    if (!sd || (daclSize && !dacl) || (saclSize && !sacl) || (ownerSize && !owner) || (groupSize && !group)) {
        freeAll();
        TracePrintf("RelativeSD2Absolute: Out of memory");
        return nullptr;
    }
    if (!MakeAbsoluteSD(relative, sd, &sdSize, static_cast<PACL>(dacl), &daclSize, static_cast<PACL>(sacl), &saclSize,
                        owner, &ownerSize, group, &groupSize)) {
        ReportStep("RelativeSD2Absolute: MakeAbsoluteSD2");
        freeAll();
        return nullptr;
    }
    if (owner)
        TracePrintf("absSD allocate owner %lX", TraceAddress(owner));
    if (group)
        TracePrintf("absSD allocate group %lX", TraceAddress(group));
    if (sacl)
        TracePrintf("absSD allocate sacl %lX", TraceAddress(sacl));
    if (dacl)
        TracePrintf("absSD allocate dacl %lX", TraceAddress(dacl));
    // Only the descriptor is returned. It now holds the pointers to the other blocks, and
    // FreeAbsoluteSD finds them there.
    return sd;
}

// Collects all four pointers before it frees anything, so a failing query leaves the descriptor
// whole. Afterwards the descriptor still holds the old addresses and is fit only for LocalFree.
void FreeAbsoluteSD(PSECURITY_DESCRIPTOR absolute)
{
    if (!absolute || !IsValidSecurityDescriptor(absolute)) {
        ReportStep("FreeAbsoluteSD: Not Valid");
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control;
    DWORD revision;
    if (!GetSecurityDescriptorControl(absolute, &control, &revision)) {
        ReportStep("FreeAbsoluteSD: Get SDCtrl");
        return;
    }
    // In a self-relative descriptor the parts lie inside one block, so their addresses cannot go
    // to LocalFree.
    if (control & SE_SELF_RELATIVE) {
        TracePrintf("FreeAbsoluteSD called with relative SD");
        return;
    }
    PSID owner = nullptr, group = nullptr;
    BOOL defaulted, present;
    if (!GetSecurityDescriptorOwner(absolute, &owner, &defaulted)) {
        ReportStep("FreeAbsoluteSD: Get Owner");
        return;
    }
    if (!GetSecurityDescriptorGroup(absolute, &group, &defaulted)) {
        ReportStep("FreeAbsoluteSD: Get Group");
        return;
    }
    PACL sacl = nullptr, dacl = nullptr;
    if ((control & SE_SACL_PRESENT) && !GetSecurityDescriptorSacl(absolute, &present, &sacl, &defaulted)) {
        ReportStep("FreeAbsoluteSD: Get SACL");
        return;
    }
    if ((control & SE_DACL_PRESENT) && !GetSecurityDescriptorDacl(absolute, &present, &dacl, &defaulted)) {
        ReportStep("FreeAbsoluteSD: Get DACL");
        return;
    }
    if (owner) {
        TracePrintf("absSD free owner %lX", TraceAddress(owner));
        LocalFree(owner);
    }
    if (group) {
        TracePrintf("absSD free group %lX", TraceAddress(group));
        LocalFree(group);
    }
    if (sacl) {
        TracePrintf("absSD free sacl %lX", TraceAddress(sacl));
        LocalFree(sacl);
    }
    if (dacl) {
        TracePrintf("absSD free dacl %lX", TraceAddress(dacl));
        LocalFree(dacl);
    }
}

PACL GetDACL(PSECURITY_DESCRIPTOR descriptor)
{
    if (!descriptor || !IsValidSecurityDescriptor(descriptor)) {
        ReportStep("GetDACL: Invalid SD");
        return nullptr;
    }
    SECURITY_DESCRIPTOR_CONTROL control;
    DWORD revision;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) {
        ReportStep("GetDACL: Get SDCtrl");
        return nullptr;
    }
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) {
        ReportStep("GetDACL: Get DACL");
        return nullptr;
    }
    // A missing DACL and a present but NULL one look the same to the caller, although Windows
    // treats a NULL DACL as full access for everyone.
    if (!present || !dacl)
        return nullptr;
    if (!IsValidAcl(dacl)) {
        ReportStep("GetDACL: ValidAcl D");
        return nullptr;
    }
    // The list still belongs to the descriptor and lives no longer than it does.
    return dacl;
}

// Compares SIDs exactly and does not look up group membership: rights given to Everyone count only
// when the Everyone SID is passed.
DWORD GetAccessRights(PSECURITY_DESCRIPTOR descriptor, PSID sid, const GENERIC_MAPPING* mapping)
{
    if (!descriptor || !sid)
        return 0;
    PACL dacl = GetDACL(descriptor);
    if (!dacl)
        return 0;
    DWORD granted = 0;
    DWORD denied = 0;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) {
            ReportStep("GetAccessRights: GetACE");
            return 0;
        }
        auto* header = static_cast<ACE_HEADER*>(ace);
        // The type is tested first because AceSid relies on the shared layout, which other entry
        // types need not have.
        if (!IsAllowOrDeny(header) || !EqualSid(AceSid(header), sid))
            continue;
        DWORD mask = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header)->Mask;
        // Mapping comes before the masks are combined, so that a generic right in one entry and
        // the matching specific rights in another meet as the same bits. Only the local copy
        // changes.
        if (mapping)
            MapGenericMask(&mask, const_cast<GENERIC_MAPPING*>(mapping));
        // The first entry to mention a bit decides it. Deny 0x2 followed by allow 0x3 grants 0x1;
        // allow 0x3 followed by deny 0x2 grants 0x3.
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE)
            granted |= mask & ~denied;
        else
            denied |= mask & ~granted;
    }
    return granted;
}

// The mask replaces the rights of the first matching allowed entry and is not added to them. A new
// entry needs an absolute descriptor whose DACL is a LocalAlloc block of its own, because the old
// list is freed here.
BOOL SetAccessRights(PSECURITY_DESCRIPTOR absolute, PSID sid, DWORD mask)
{
    if (!absolute || !sid)
        return FALSE;
    PACL dacl = GetDACL(absolute);
    if (!dacl)
        return FALSE;

    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (GetAce(dacl, i, &ace) && static_cast<ACE_HEADER*>(ace)->AceType == ACCESS_ALLOWED_ACE_TYPE &&
            EqualSid(AceSid(static_cast<ACE_HEADER*>(ace)), sid)) {
            static_cast<ACCESS_ALLOWED_ACE*>(ace)->Mask = mask;
            TracePrintf("SetAccessRights Update access mask");
            return TRUE;
        }
    }

    DWORD oldSize = dacl->AclSize;
    // ACCESS_ALLOWED_ACE already counts the first DWORD of the SID, so that DWORD is taken off.
    // For the 12-byte Everyone SID the list grows by 12 - 4 + 12 = 20 bytes.
    DWORD newSize = oldSize + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(sid);
    TracePrintf("Extending dacl from %ld to %ld", static_cast<long>(oldSize), static_cast<long>(newSize));
    auto* newDacl = static_cast<PACL>(LocalAlloc(LPTR, newSize));
    if (!newDacl) {
        TracePrintf("SetAccessRights: Out of memory");
        return FALSE;
    }
    // Object entries need the newer revision; keep whatever the old list had.
    DWORD revision = std::max<DWORD>(ACL_REVISION, dacl->AclRevision);
    const char* failed = nullptr;
    BOOL box = FALSE;
    if (!InitializeAcl(newDacl, newSize, revision)) {
        failed = "SetAccessRights: InitACL";
    } else {
        // MAXDWORD appends each entry at the end, which keeps the order and with it the outcome of
        // allow and deny.
        for (DWORD i = 0; i < dacl->AceCount && !failed; ++i) {
            void* ace = nullptr;
            if (!GetAce(dacl, i, &ace))
                failed = "SetAccessRights: GetACE2";
            else if (!AddAce(newDacl, revision, MAXDWORD, ace, static_cast<ACE_HEADER*>(ace)->AceSize))
                failed = "SetAccessRights: AddACE";
        }
    }
    // The new entry goes last, so an earlier deny entry for the same SID still wins.
    if (!failed && !AddAccessAllowedAce(newDacl, revision, mask, sid))
        failed = "SetAccessRights: AddACE2";
    if (!failed && !IsValidAcl(newDacl))
        failed = "SetAccessRights: ValidAcl";
    // The descriptor changes only here; a failure up to this point leaves the old DACL in force.
    // An absolute descriptor stores the pointer itself, so the new list must stay allocated after
    // success.
    if (!failed && !SetSecurityDescriptorDacl(absolute, TRUE, newDacl, FALSE)) {
        failed = "SetAccessRights: SetSecDacl";
        box = TRUE;
    }
    if (failed) {
        // Reported before LocalFree, which could change the last error.
        ReportStep(failed, box);
        LocalFree(newDacl);
        return FALSE;
    }
    // The descriptor owns its DACL block; the replaced one would leak.
    LocalFree(dacl);
    TracePrintf("SetAccessRights newdacl added OK");
    return TRUE;
}
