// The demo host's character set: the US host code page, the same that the
// display emulator's US table shows.
#pragma once

#include <cstdint>

// The host byte that shows the ANSI character c; 0 when there is none.
uint8_t AnsiToHost(uint8_t c);
uint8_t HostToAnsi(uint8_t host);
