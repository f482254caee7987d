// A host character set as the demo host uses it: the DSXL table of the
// device's character set (host byte -> ANSI character, the same table the
// display emulator shows with) and its inverse, so the host stores a
// screen's texts in the code page the device's display expects.
#pragma once

#include <cstdint>

class HostCodePage {
public:
    static constexpr int kSize = 256;

    HostCodePage() = default;   // maps nothing
    // dsxl: a DSXL table of 256 bytes.
    explicit HostCodePage(const uint8_t* dsxl);
    // The DSXL resource of that name from the module that holds this code
    // (the session server's DLL, or a test that links the tables); FALSE
    // when it is missing or short.
    static bool Load(const char* resource, HostCodePage& out);

    // The host byte that shows the ANSI character c; 0 when there is none.
    uint8_t ToHost(uint8_t c) const { return toHost_[c]; }
    uint8_t ToAnsi(uint8_t host) const { return toAnsi_[host]; }

private:
    uint8_t toAnsi_[kSize] = {};
    uint8_t toHost_[kSize] = {};
};

// The US page (DSXL_USA): print jobs and the parsers' default.
const HostCodePage& UsaCodePage();
