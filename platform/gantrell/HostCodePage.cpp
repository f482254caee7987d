#include "platform/gantrell/HostCodePage.h"

#include <windows.h>

#include <cstring>

namespace {

// An address inside this module, to find the module the tables are linked into.
const char kModuleAnchor = 0;

}  // namespace

HostCodePage::HostCodePage(const uint8_t* dsxl)
{
    std::memcpy(toAnsi_, dsxl, kSize);
    // Below 0x42 lie controls, attributes and blanks. Where two host bytes
    // show one character the lower one is the host's; every blank-looking
    // byte gives way to 0x40.
    for (int b = 0xFF; b >= 0x42; --b) {
        uint8_t c = toAnsi_[b];
        if (c > 0x20 && c != 0x7F)
            toHost_[c] = static_cast<uint8_t>(b);
    }
    toHost_[0x20] = 0x40;
}

bool HostCodePage::Load(const char* resource, HostCodePage& out)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            &kModuleAnchor, &module))
        return false;
    HRSRC found = FindResourceA(module, resource, "DSXL");
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data || SizeofResource(module, found) < static_cast<DWORD>(kSize))
        return false;
    out = HostCodePage(static_cast<const uint8_t*>(data));
    return true;
}

const HostCodePage& UsaCodePage()
{
    static const HostCodePage page = [] {
        HostCodePage usa;
        HostCodePage::Load("DSXL_USA", usa);
        return usa;
    }();
    return page;
}
