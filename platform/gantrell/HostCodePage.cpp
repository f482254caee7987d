#include "platform/gantrell/HostCodePage.h"

#include "UsaHostCodePage.h"

namespace {

struct Inverse {
    uint8_t table[256] = {};
    Inverse()
    {
        for (int b = 0xFF; b >= 0x42; --b) {
            uint8_t c = kUsaHostToAnsi[b];
            if (c > 0x20 && c != 0x7F)
                table[c] = static_cast<uint8_t>(b);
        }
        table[0x20] = 0x40;
    }
};

const Inverse& TheInverse()
{
    static const Inverse inverse;
    return inverse;
}

}  // namespace

uint8_t AnsiToHost(uint8_t c)
{
    return TheInverse().table[c];
}

uint8_t HostToAnsi(uint8_t host)
{
    return kUsaHostToAnsi[host];
}
