#!/usr/bin/env python3
"""Builds the KSCN scan-code tables and the US host code page at build time.

Usage: make_kscn.py <output directory>

Writes kscn_usa.bin (329 rows of 6 bytes), kscn_tables.rc (custom resource
type KSCN) and UsaHostCodePage.h (host byte -> ANSI display character of the
US table, which the demo host uses to store and decode its screens).

One scan-code layout describes the US 5250 typewriter keyboard; every row
comes from it, so the display emulator and the demo host decode alike.
Fails loudly on anything it cannot map.
"""
import os
import sys

SHIFT_MAKE = 0x57
SHIFT_BREAK = 0xD7
CMD = 0x6F          # command prefix: Cmd keys, CONTROL letters, Hex
HEX_KEY = 0x3E      # CMD followed by this is the Hex key

# (scan code, unshifted character, shifted character) of every key that types.
US_KEYS = [
    (0x31, '1', '!'), (0x32, '2', '@'), (0x33, '3', '#'), (0x34, '4', '$'),
    (0x35, '5', '%'), (0x36, '6', '\xac'), (0x37, '7', '&'), (0x38, '8', '*'),
    (0x39, '9', '('), (0x3A, '0', ')'), (0x3B, '-', '_'), (0x3C, '=', '+'),
    (0x21, 'q', 'Q'), (0x22, 'w', 'W'), (0x23, 'e', 'E'), (0x24, 'r', 'R'),
    (0x25, 't', 'T'), (0x26, 'y', 'Y'), (0x27, 'u', 'U'), (0x28, 'i', 'I'),
    (0x29, 'o', 'O'), (0x2A, 'p', 'P'), (0x2B, '\xa2', '`'),
    (0x11, 'a', 'A'), (0x12, 's', 'S'), (0x13, 'd', 'D'), (0x14, 'f', 'F'),
    (0x15, 'g', 'G'), (0x16, 'h', 'H'), (0x17, 'j', 'J'), (0x18, 'k', 'K'),
    (0x19, 'l', 'L'), (0x1A, ';', ':'), (0x1B, "'", '"'), (0x1C, '\\', '|'),
    (0x01, 'z', 'Z'), (0x02, 'x', 'X'), (0x03, 'c', 'C'), (0x04, 'v', 'V'),
    (0x05, 'b', 'B'), (0x06, 'n', 'N'), (0x07, 'm', 'M'), (0x08, ',', '<'),
    (0x09, '.', '>'), (0x0A, '/', '?'),
    (0x0B, ' ', None),
]

# Host keys: code -> (flags, scan codes).
D, S = SHIFT_BREAK, SHIFT_MAKE
HOST_KEYS = {
    0x1123: (0x00, [D, 0x73]),        # Right
    0x1124: (0x00, [D, 0x72]),        # Left
    0x1125: (0x00, [D, 0x71]),        # Up
    0x1126: (0x00, [D, 0x70]),        # Down
    0x1127: (0x12, [D, 0x68]),        # Enter
    0x1128: (0x00, [D, 0x20]),        # Tab
    0x1129: (0x11, [D, 0x7E]),        # Error Reset
    0x112A: (0x13, [D, 0x7D]),        # Help
    0x112B: (0x11, [S, 0x7C]),        # System Request
    0x112C: (0x12, [S, 0x7D]),        # Print
    0x112D: (0x10, [D, 0x6A]),        # Home
    0x112E: (0x10, [D, 0x69]),        # Insert Mode
    0x112F: (0x10, [D, 0x6D]),        # Field Minus
    0x1130: (0x10, [D, 0x6C]),        # Field Plus
    0x1131: (0x10, [D, 0x6E]),        # Dup
    0x1132: (0x00, [D, 0x66]),        # Backspace
    0x1133: (0x10, [D, 0x6B]),        # Field Exit
    0x1134: (0x00, [D, 0x2D]),        # Newline
    0x1135: (0x02, [S, 0x71]),        # Roll Up
    0x1136: (0x02, [S, 0x70]),        # Roll Down
    0x1137: (0x11, [D, 0x7C]),        # Attention
    0x1138: (0x10, [S, 0x67]),        # Erase All Input
    0x1139: (0x00, [D, 0x67]),        # Delete
    0x113A: (0x00, [S, 0x20]),        # Backtab
    0x113B: (0x00, [S, 0x73]),        # Fast Right
    0x113C: (0x00, [S, 0x72]),        # Fast Left
    0x113D: (0x12, [S, 0x7E]),        # Test Request
    0x113E: (0x10, [D, CMD, HEX_KEY]),  # Hex
    0x113F: (0x10, [S, 0x69]),        # Clear
    0x1140: (0x10, [S, 0x6B]),        # Jump
    0x1141: (0x10, [D, CMD, 0x20]),   # CONTROL+TAB
    0x1142: (0x10, [D, CMD, 0x2D]),
    0x1143: (0x00, [D]),              # shift break alone
    0x1144: (0x00, [S]),              # shift make alone
    0x1145: (0x00, [0x70]),           # down, in the shift state that stands
    0x1146: (0x00, [0x71]),           # up
    0x1147: (0x00, [0x72]),           # left
    0x1148: (0x00, [0x73]),           # right
}
KEYPAD = [0x40 + i for i in range(10)]   # Keypad 0-9
KEYPAD_PERIOD = 0x4A
TOP_ROW = [0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C]

# Positions of the US table that differ from code page 500 (host byte -> ANSI).
USA_POSITIONS = {0x4A: 0xA2, 0x4F: 0x7C, 0x5A: 0x21, 0x5F: 0xAC, 0xB0: 0x5E, 0xB3: 0xD7,
                 0xB4: 0x83, 0xBA: 0x5B, 0xBB: 0x5D, 0xBF: 0x20, 0xCA: 0xB7, 0xE1: 0x20,
                 0xEA: 0xB3, 0xFA: 0xB2, 0xFF: 0x20}

ROWS = 329


def fail(message):
    sys.stderr.write("make_kscn: " + message + "\n")
    sys.exit(1)


def host_to_ansi_usa():
    table = [0] * 256
    for b in range(0x20):
        table[b] = 0x7F
    for b in range(0x20, 0x40):
        table[b] = b - 0x20
    table[0x40] = table[0x41] = 0x20
    for b in range(0x42, 0x100):
        if b in USA_POSITIONS:
            table[b] = USA_POSITIONS[b]
            continue
        ch = bytes([b]).decode('cp500')
        try:
            table[b] = ch.encode('cp1252')[0]
        except UnicodeEncodeError:
            if 0x80 <= ord(ch) <= 0x9F:
                table[b] = ord(ch)      # C1 controls keep their position
            else:
                fail("host byte 0x%02X (U+%04X) has no ANSI character" % (b, ord(ch)))
    return table


def ansi_to_host(table):
    """The lowest host byte that shows each ANSI character (graphic bytes only)."""
    inverse = {}
    for b in range(0x42, 0x100):
        c = table[b]
        if c <= 0x20 or c == 0x7F:
            continue
        inverse.setdefault(c, b)
    inverse[0x20] = 0x40
    return inverse


def build_kscn(keys, inverse):
    on_key = {}
    for scan, plain, shifted in keys:
        for ch, shift in ((plain, SHIFT_BREAK), (shifted, SHIFT_MAKE)):
            if ch is None:
                continue
            code = ch.encode('cp1252')[0]
            if code in on_key:
                fail("character %r is on two keys" % ch)
            on_key[code] = [shift, scan]
    hex_digit = {}
    for d in '0123456789abcdef':
        row = on_key.get(ord(d))
        if row is None or row[0] != SHIFT_BREAK:
            fail("hex digit %s is not an unshifted key" % d)
        hex_digit[int(d, 16)] = row[1]

    rows = [(0, [])] * ROWS
    for i in range(1, 27):                       # CONTROL+A .. CONTROL+Z
        rows[i] = (0, [SHIFT_BREAK, CMD, on_key[ord('a') + i - 1][1]])
    for code in range(0x20, 0x100):
        if code in on_key:
            rows[code] = (0, on_key[code])
        elif code in inverse:
            host = inverse[code]
            rows[code] = (0, [SHIFT_BREAK, CMD, HEX_KEY, hex_digit[host >> 4], hex_digit[host & 15]])
    for i in range(10):
        rows[0x100 + i] = (0, [SHIFT_BREAK, KEYPAD[i]])
    rows[0x10A] = (0, [SHIFT_BREAK, KEYPAD_PERIOD])
    for i in range(24):                          # Cmd 1-24
        shift = SHIFT_BREAK if i < 12 else SHIFT_MAKE
        rows[0x10B + i] = (0x12, [shift, CMD, TOP_ROW[i % 12]])
    for code, (flags, scans) in HOST_KEYS.items():
        rows[code - 0x1000] = (flags, scans)

    out = bytearray()
    for flags, scans in rows:
        if len(scans) > 5:
            fail("a row holds more than five scan codes")
        out.append(flags)
        out.extend(scans + [0] * (5 - len(scans)))
    if len(out) != 1974:
        fail("table is %d bytes, not 1974" % len(out))
    return bytes(out)


def check_fixed_rows(table):
    def row(r):
        return list(table[6 * r:6 * r + 6])
    expect = {
        ord('a'): [0, 0xD7, 0x11], ord('A'): [0, 0x57, 0x11], 1: [0, 0xD7, 0x6F, 0x11],
        ord('['): [0, 0xD7, 0x6F, 0x3E, 0x05, 0x11], 0x127: [0x12, 0xD7, 0x68],
        0x10B: [0x12, 0xD7, 0x6F, 0x31], 0x117: [0x12, 0x57, 0x6F, 0x31],
        0x129: [0x11, 0xD7, 0x7E], 0x12B: [0x11, 0x57, 0x7C], 0x137: [0x11, 0xD7, 0x7C],
        0x12A: [0x13, 0xD7, 0x7D], 0x135: [0x02, 0x57, 0x71], 0x136: [0x02, 0x57, 0x70],
        0x123: [0, 0xD7, 0x73], 0x13B: [0, 0x57, 0x73], 0x141: [0x10, 0xD7, 0x6F, 0x20],
        0x142: [0x10, 0xD7, 0x6F, 0x2D], 0x143: [0, 0xD7], 0x144: [0, 0x57], 0x145: [0, 0x70],
        0x146: [0, 0x71], 0x147: [0, 0x72], 0x148: [0, 0x73],
    }
    for r, want in expect.items():
        got = row(r)[:len(want)]
        rest = row(r)[len(want):]
        if got != want or any(rest):
            fail("row 0x%X is %s" % (r, row(r)))


def main():
    if len(sys.argv) != 2:
        fail("usage: make_kscn.py <output directory>")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    table = host_to_ansi_usa()
    kscn = build_kscn(US_KEYS, ansi_to_host(table))
    check_fixed_rows(kscn)
    with open(os.path.join(out_dir, "kscn_usa.bin"), "wb") as f:
        f.write(kscn)
    with open(os.path.join(out_dir, "kscn_tables.rc"), "w") as f:
        f.write("// Generated by make_kscn.py: scan-code tables by keyboard.\n")
        path = os.path.abspath(os.path.join(out_dir, "kscn_usa.bin")).replace("\\", "/")
        f.write('KSCN_USA KSCN "%s"\n' % path)
    with open(os.path.join(out_dir, "UsaHostCodePage.h"), "w") as f:
        f.write("// Generated by make_kscn.py: host byte -> ANSI character of the US table.\n")
        f.write("#pragma once\n\nstatic const unsigned char kUsaHostToAnsi[256] = {\n")
        for i in range(0, 256, 16):
            f.write("    " + ", ".join("0x%02X" % v for v in table[i:i + 16]) + ",\n")
        f.write("};\n")


if __name__ == "__main__":
    main()
