/*
 * Reads a service's security descriptor and writes its owner, group, SACL and DACL as report
 * lines. DispServInfo fetches the descriptor, asking again without the SACL when access is
 * refused, and hands it to DumpSecurityDescriptor, which brings a self-relative one into absolute
 * form for DumpAbsolute to walk. Lines go out through a DumpWriter, so counting and writing take
 * the same path. After the fetch, a part of the descriptor that cannot be read ends the dump with
 * a trace, and the lines already written stay.
 */
#include "config/report/ServiceSecurityDump.h"

#include "common/NtSecurity.h"
#include "common/TraceClient.h"
#include "config/report/ReportText.h"

#include <memory>
#include <vector>

namespace {

// Reads the thread's last error, so it must run straight after the failing call, before another
// API call replaces the value.
void TraceError(const char* context)
{
    ReportSystemError(context, GetLastError(), FALSE, TRUE);
}

// A unique_ptr skips its deleter for null, so a failed open closes nothing. In DispServInfo the
// service is declared after the manager and therefore closes first.
struct ScHandleCloser {
    void operator()(SC_HANDLE h) const { CloseServiceHandle(h); }
};
using ScHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ScHandleCloser>;

struct AbsoluteSdFree {
    void operator()(void* sd) const
    {
        // FreeAbsoluteSD takes the descriptor itself, so the block holding it has to be freed
        // last.
        FreeAbsoluteSD(sd);
        LocalFree(sd);
    }
};

struct SidFree {
    void operator()(void* sid) const { LocalFree(sid); }
};
// FreeSid is the counterpart of AllocateAndInitializeSid and does not mix with LocalFree, hence a
// deleter apart from SidFree.
struct WorldSidFree {
    void operator()(void* sid) const { FreeSid(sid); }
};

// Keeps a pointer to the caller's counter, so the dump continues the report's numbering.
class DumpWriter {
public:
    DumpWriter(CReportSink* sink, int* counter, BOOL countOnly) : m_sink(sink), m_counter(counter), m_count(countOnly) {}
    void Line(const CString& text) { ReportLine(m_sink, m_counter, 0, text, m_count); }

private:
    CReportSink* m_sink;
    int* m_counter;
    BOOL m_count;
};

CString PresentText(const char* which, BOOL present, BOOL defaulted)
{
    CString text;
    text.Format("%s present: %d, %s defaulted %d", which, present, which, defaulted);
    return text;
}

// FALSE when an entry cannot be had: the dump ends there.
BOOL DumpAces(PACL acl, const char* getAceError, DumpWriter& out, BOOL markGroups)
{
    // Only the DACL pass asks for marks. A null SID here just drops its mark; the entries are
    // still listed.
    std::unique_ptr<void, SidFree> quorvin(markGroups ? GetSID("Quorvin Series User") : nullptr);
    std::unique_ptr<void, WorldSidFree> world(markGroups ? GetWorldSID() : nullptr);
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(acl, i, &entry)) {
            TraceError(getAceError);
            return FALSE;
        }
        const auto* ace = static_cast<const ACE_HEADER*>(entry);
        PSID sid = AceSid(ace);
        CString text;
        text.Format("ACE: %lu, ", static_cast<unsigned long>(i));
        // The star stands between the entry's number and its account, as in "ACE: 0, * SID Name:
        // ...", and looks the same for either SID.
        if (quorvin && EqualSid(sid, quorvin.get()))
            text += "* ";
        if (world && EqualSid(sid, world.get()))
            text += "* ";
        // Each entry takes three lines, so an ACL with 4 entries moves the counter by 12.
        out.Line(text + SidText(sid));
        out.Line(AceTypeText(ace));
        out.Line(AccessMaskText(ace));
    }
    return TRUE;
}

void DumpAbsolute(PSECURITY_DESCRIPTOR sd, DumpWriter& out)
{
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    if (!GetSecurityDescriptorOwner(sd, &owner, &defaulted))
        return TraceError("DispServInfo: Get Owner");
    // The call can succeed with a null owner, which means the descriptor has none; the line is
    // then left out.
    if (owner)
        out.Line("Owner: " + SidText(owner));
    PSID group = nullptr;
    if (!GetSecurityDescriptorGroup(sd, &group, &defaulted))
        return TraceError("DispServInfo: Get Group");
    if (group)
        out.Line("Group: " + SidText(group));

    BOOL present = FALSE;
    PACL acl = nullptr;
    if (!GetSecurityDescriptorSacl(sd, &present, &acl, &defaulted))
        return TraceError("DispServInfo: Get SACL");
    if (present) {
        out.Line(PresentText("SACL", present, defaulted));
        if (acl) {
            if (!IsValidAcl(acl))
                return TraceError("DispServInfo: ValidAcl S");
            // An entry that cannot be read here ends the whole dump, so the DACL is not listed
            // either.
            if (!DumpAces(acl, "DispServInfo: GetACE S", out, FALSE))
                return;
        } else {
            out.Line("NO SACL");
        }
    }

    // Cleared so that nothing left from the SACL can be taken for the DACL.
    present = FALSE;
    acl = nullptr;
    if (!GetSecurityDescriptorDacl(sd, &present, &acl, &defaulted))
        return TraceError("DispServInfo: Get DACL");
    if (present) {
        out.Line(PresentText("DACL", present, defaulted));
        if (acl) {
            if (!IsValidAcl(acl))
                return TraceError("DispServInfo: ValidAcl D");
            DumpAces(acl, "DispServInfo: GetACE D", out, TRUE);
        } else {
            // A DACL that is present but null lets everyone in, while one with no entries lets
            // nobody in. The empty one goes through DumpAces and adds no lines after the "present"
            // line.
            out.Line("All access allowed");
        }
    }
}

} // namespace

void DumpSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor, CReportSink* sink, int* lineCounter, BOOL countOnly)
{
    DumpWriter out(sink, lineCounter, countOnly);
    if (!IsValidSecurityDescriptor(descriptor))
        return TraceError("DispServInfo: Invalid SD");
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision))
        return TraceError("DispServInfo: Get SDCtrl");
    if (!(control & SE_SELF_RELATIVE)) {
        Trace("DispServInfo: Absolute SD returned ??");
        // A descriptor that is already absolute is used in place and stays the caller's; only the
        // converted copy below is freed here.
        return DumpAbsolute(descriptor, out);
    }
    std::unique_ptr<void, AbsoluteSdFree> absolute(RelativeSD2Absolute(descriptor));
    if (!absolute)
        return TraceError("DispServInfo: Make absolute SD");
    DumpAbsolute(absolute.get(), out);
}

void DispServInfo(const char* serviceName, CReportSink* sink, int* lineCounter, BOOL countOnly)
{
    ScHandle manager(OpenSCManagerA(nullptr, nullptr, GENERIC_READ));
    if (!manager)
        return TraceError("DispServInfo: Open SCManager");
    ScHandle service(OpenServiceA(manager.get(), serviceName, GENERIC_READ));
    if (!service)
        return TraceError("DispServInfo: Open Service");

    // Reading a SACL needs a right that GENERIC_READ does not include, so the other three parts
    // can also be asked for alone.
    const SECURITY_INFORMATION withoutSacl =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    std::vector<BYTE> block(4096, 0);
    DWORD needed = 0;
    if (!QueryServiceObjectSecurity(service.get(), withoutSacl | SACL_SECURITY_INFORMATION, block.data(),
                                    static_cast<DWORD>(block.size()), &needed)) {
        DWORD error = GetLastError();
        if (error == ERROR_ACCESS_DENIED || error == ERROR_PRIVILEGE_NOT_HELD) {
            Trace("DispServInfo: Access Denied getting SACL");
            if (!QueryServiceObjectSecurity(service.get(), withoutSacl, block.data(),
                                            static_cast<DWORD>(block.size()), &needed)) {
                error = GetLastError();
                if (error != ERROR_INSUFFICIENT_BUFFER)
                    return TraceError("DispServInfo: Get SD2");
            }
        }
        // Reached from the first query or from the one without the SACL, whose failure has
        // replaced the error code. If that second query succeeded, the code still says access
        // denied or privilege not held, and the branch below lets it pass.
        if (error == ERROR_INSUFFICIENT_BUFFER) {
            TracePrintf("DispServInfo: Memory Needed for SD: %lu", static_cast<unsigned long>(needed));
            // The failed call left the required size in needed: a descriptor of 6000 bytes gets a
            // block of 6000 and one more try.
            block.assign(needed, 0);
            if (!QueryServiceObjectSecurity(service.get(), withoutSacl, block.data(),
                                            static_cast<DWORD>(block.size()), &needed))
                return TraceError("DispServInfo: Get SD3");
        } else if (error != ERROR_ACCESS_DENIED && error != ERROR_PRIVILEGE_NOT_HELD) {
            // TraceError asks for the last error itself, so the saved code is put back first.
            SetLastError(error);
            return TraceError("DispServInfo: Get SD");
        }
    }
    TracePrintf("DispServInfo: Allocated SD Size: %lu", static_cast<unsigned long>(block.size()));
    DumpSecurityDescriptor(block.data(), sink, lineCounter, countOnly);
}
