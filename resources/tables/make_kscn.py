#!/usr/bin/env python3
"""Builds the KSCN scan-code tables and the US host code page at build time.

Usage: make_kscn.py <output directory>

Writes one kscn_<name>.bin per keyboard (329 rows of 6 bytes), kscn_tables.rc
(custom resource type KSCN, one resource per table) and KscnPages.h (the
display page each table types, which the table tests type through).

Every national table keeps the scan codes of the US 5250 keyboard for the
key positions both keyboards have, and gives a key the US keyboard lacks a
code the US keyboard never sends. Each key carries the two characters the
public national layout prints on it (unshifted and shifted); every other
character of the table's display page (make_dsxl.py) is typed with the Hex
key and the two hexadecimal digits of its host byte. The host-key rows are the same in all
tables apart from the few keyboards that differ.

Fails loudly on anything it cannot map: a character on two keys, a hex digit
that is not an unshifted key, a row that must not change but did.
"""
import os
import sys

sys.dont_write_bytecode = True   # nothing of the build lands in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_dsxl  # noqa: E402  (the display pages the tables type)

SHIFT_MAKE = 0x57
SHIFT_BREAK = 0xD7
CMD = 0x6F          # command prefix: Cmd keys, CONTROL letters, Hex
HEX_KEY = 0x3E      # CMD followed by this is the Hex key

ROWS = 329
TABLE_SIZE = ROWS * 6

# (scan code, unshifted character, shifted character) of every key of the US
# 5250 typewriter keyboard that types.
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

# Scan codes of the key positions of a national keyboard, row by row from
# the digit row down. The US keyboard has no key left of 1 (0x30), no
# twelfth key in the Q row (0x2C) and no key beside the left shift (0x0E):
# those get codes that no US key sends.
GRID = [
    [0x30] + list(range(0x31, 0x3D)),     # key left of 1, then 1 ... the key left of backspace
    list(range(0x21, 0x2D)),              # Q ... the two keys right of P
    list(range(0x11, 0x1D)),              # A ... the key left of Enter
    [0x0E] + list(range(0x01, 0x0B)),     # key beside the left shift, then Z ... /
]
SPACE = 0x0B

# The public national layouts: per grid row, one token per key, its
# unshifted character followed by its shifted one (a single character: the
# key has no shifted character). Dead accents are taken as their spacing
# characters; characters of the third level (AltGr) are typed with Hex.
LAYOUTS = {
    'german': [
        '^\xb0 1! 2" 3\xa7 4$ 5% 6& 7/ 8( 9) 0= \xdf? \xb4`',
        'qQ wW eE rR tT zZ uU iI oO pP \xfc\xdc +*',
        "aA sS dD fF gG hH jJ kK lL \xf6\xd6 \xe4\xc4 #'",
        '<> yY xX cC vV bB nN mM ,; .: -_',
    ],
    'swiss_german': [
        "\xa7\xb0 1+ 2\" 3* 4\xe7 5% 6& 7/ 8( 9) 0= '? ^`",
        'qQ wW eE rR tT zZ uU iI oO pP \xfc\xe8 \xa8!',
        'aA sS dD fF gG hH jJ kK lL \xf6\xe9 \xe4\xe0 $\xa3',
        '<> yY xX cC vV bB nN mM ,; .: -_',
    ],
    'swiss_french': [
        "\xa7\xb0 1+ 2\" 3* 4\xe7 5% 6& 7/ 8( 9) 0= '? ^`",
        'qQ wW eE rR tT zZ uU iI oO pP \xe8\xfc \xa8!',
        'aA sS dD fF gG hH jJ kK lL \xe9\xf6 \xe0\xe4 $\xa3',
        '<> yY xX cC vV bB nN mM ,; .: -_',
    ],
    'french': [
        "\xb2 &1 \xe92 \"3 '4 (5 -6 \xe87 _8 \xe79 \xe00 )\xb0 =+",
        'aA zZ eE rR tT yY uU iI oO pP ^\xa8 $\xa3',
        'qQ sS dD fF gG hH jJ kK lL mM \xf9% *\xb5',
        '<> wW xX cC vV bB nN ,? ;. :/ !\xa7',
    ],
    'belgian': [
        "\xb2\xb3 &1 \xe92 \"3 '4 (5 \xa76 \xe87 !8 \xe79 \xe00 )\xb0 -_",
        'aA zZ eE rR tT yY uU iI oO pP ^\xa8 $*',
        'qQ sS dD fF gG hH jJ kK lL mM \xf9% \xb5\xa3',
        '<> wW xX cC vV bB nN ,? ;. :/ =+',
    ],
    'italian': [
        "\\| 1! 2\" 3\xa3 4$ 5% 6& 7/ 8( 9) 0= '? \xec^",
        'qQ wW eE rR tT yY uU iI oO pP \xe8\xe9 +*',
        'aA sS dD fF gG hH jJ kK lL \xf2\xe7 \xe0\xb0 \xf9\xa7',
        '<> zZ xX cC vV bB nN mM ,; .: -_',
    ],
    'spanish': [
        "\xba\xaa 1! 2\" 3\xb7 4$ 5% 6& 7/ 8( 9) 0= '? \xa1\xbf",
        'qQ wW eE rR tT yY uU iI oO pP `^ +*',
        'aA sS dD fF gG hH jJ kK lL \xf1\xd1 \xb4\xa8 \xe7\xc7',
        '<> zZ xX cC vV bB nN mM ,; .: -_',
    ],
    'portuguese': [
        "\\| 1! 2\" 3# 4$ 5% 6& 7/ 8( 9) 0= '? \xab\xbb",
        'qQ wW eE rR tT yY uU iI oO pP +* \xb4`',
        'aA sS dD fF gG hH jJ kK lL \xe7\xc7 \xba\xaa ~^',
        '<> zZ xX cC vV bB nN mM ,; .: -_',
    ],
    'danish': [
        '\xbd\xa7 1! 2" 3# 4\xa4 5% 6& 7/ 8( 9) 0= +? \xb4`',
        'qQ wW eE rR tT yY uU iI oO pP \xe5\xc5 \xa8^',
        "aA sS dD fF gG hH jJ kK lL \xe6\xc6 \xf8\xd8 '*",
        '<> zZ xX cC vV bB nN mM ,; .: -_',
    ],
    'norwegian': [
        '|\xa7 1! 2" 3# 4\xa4 5% 6& 7/ 8( 9) 0= +? \\`',
        'qQ wW eE rR tT yY uU iI oO pP \xe5\xc5 \xa8^',
        "aA sS dD fF gG hH jJ kK lL \xf8\xd8 \xe6\xc6 '*",
        '<> zZ xX cC vV bB nN mM ,; .: -_',
    ],
    'swedish': [
        '\xa7\xbd 1! 2" 3# 4\xa4 5% 6& 7/ 8( 9) 0= +? \xb4`',
        'qQ wW eE rR tT yY uU iI oO pP \xe5\xc5 \xa8^',
        "aA sS dD fF gG hH jJ kK lL \xf6\xd6 \xe4\xc4 '*",
        '<> zZ xX cC vV bB nN mM ,; .: -_',
    ],
    'uk': [
        '`\xac 1! 2" 3\xa3 4$ 5% 6^ 7& 8* 9( 0) -_ =+',
        'qQ wW eE rR tT yY uU iI oO pP [{ ]}',
        "aA sS dD fF gG hH jJ kK lL ;: '@ #~",
        '\\| zZ xX cC vV bB nN mM ,< .> /?',
    ],
    'dutch': [
        "@\xa7 1! 2\" 3# 4$ 5% 6& 7_ 8( 9) 0' /? \xb0~",
        'qQ wW eE rR tT yY uU iI oO pP \xa8^ *|',
        'aA sS dD fF gG hH jJ kK lL +\xb1 \xb4` <>',
        '][ zZ xX cC vV bB nN mM ,; .: -=',
    ],
    'canadian_french': [
        '#| 1! 2" 3/ 4$ 5% 6? 7& 8* 9( 0) -_ =+',
        'qQ wW eE rR tT yY uU iI oO pP ^ \xb8\xa8',
        'aA sS dD fF gG hH jJ kK lL ;: ` <>',
        "\xab\xbb zZ xX cC vV bB nN mM ,' . \xe9\xc9",
    ],
}

# Host keys: code -> (flags, scan codes), the same on every keyboard.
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

# Rows in which a keyboard departs from the host-key rows of the US table.
KEYPAD_COMMA = {0x10A: (0x00, [D, 0x09])}        # Keypad Period on the '.'/';' key
MN_FRN3_UP = {0x146: (0x00, [0x71, 0xFE, 0x4D])}

# name -> (layout: 'us' or a LAYOUTS key, display page, host-key rows that differ)
TABLES = {
    'KSCN_USA': ('us', 'DSXL_USA', {}),
    'KSCN_DAN': ('danish', 'DSXL_DAN', {}),
    'KSCN_DUT': ('dutch', 'DSXL_DUT', {}),
    'KSCN_ENG': ('uk', 'DSXL_ENG', {}),
    'KSCN_ENG3': ('uk', 'DSXL_ENG', {}),
    'KSCN_FCF': ('canadian_french', 'DSXL_FCF', {}),
    'KSCN_FIN': ('swedish', 'DSXL_FIN', {}),
    'KSCN_FRN': ('french', 'DSXL_FRN', {}),
    'KSCN_FRN3': ('french', 'DSXL_FRN', {}),
    'KSCN_FRN_BELGIAN': ('belgian', 'DSXL_MULTINATIONAL', KEYPAD_COMMA),
    'KSCN_FRN_SWISS': ('swiss_french', 'DSXL_FRN_SWISS', {}),
    'KSCN_GER': ('german', 'DSXL_GER', {}),
    'KSCN_GER_SWISS': ('swiss_german', 'DSXL_GER_SWISS', {}),
    'KSCN_ITN': ('italian', 'DSXL_ITN', KEYPAD_COMMA),
    'KSCN_MN_FRN': ('french', 'DSXL_MULTINATIONAL', {}),
    'KSCN_MN_FRN3': ('french', 'DSXL_MULTINATIONAL', MN_FRN3_UP),
    'KSCN_MN_GER': ('german', 'DSXL_MULTINATIONAL', {}),
    'KSCN_MN_ITN': ('italian', 'DSXL_MULTINATIONAL', KEYPAD_COMMA),
    'KSCN_MN_SPA': ('spanish', 'DSXL_MULTINATIONAL', KEYPAD_COMMA),
    'KSCN_MN_SPA3': ('spanish', 'DSXL_MULTINATIONAL', KEYPAD_COMMA),
    'KSCN_MN_USA': ('us', 'DSXL_MULTINATIONAL', {}),
    'KSCN_NOR': ('norwegian', 'DSXL_NOR', {}),
    'KSCN_POR': ('portuguese', 'DSXL_POR', {}),
    'KSCN_SPA': ('spanish', 'DSXL_SPA', KEYPAD_COMMA),
    'KSCN_SPA3': ('spanish', 'DSXL_SPA', KEYPAD_COMMA),
    'KSCN_SWE': ('swedish', 'DSXL_SWE', {}),
}


def fail(message):
    sys.stderr.write("make_kscn: " + message + "\n")
    sys.exit(1)


def dsxl_page(resource):
    """Host byte -> ANSI character of the display page a DSXL resource carries."""
    if resource not in make_dsxl.RESOURCES:
        fail("no display page %s" % resource)
    return list(make_dsxl.build(make_dsxl.RESOURCES[resource]))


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


def layout_keys(layout):
    """(scan code, unshifted, shifted) of every key of a layout."""
    if layout == 'us':
        return US_KEYS
    rows = LAYOUTS[layout]
    keys = []
    for codes, text in zip(GRID, rows):
        tokens = text.split(' ')
        if len(tokens) != len(codes):
            fail("layout %s: %d keys in a row of %d" % (layout, len(tokens), len(codes)))
        for scan, token in zip(codes, tokens):
            if not 1 <= len(token) <= 2:
                fail("layout %s: key token %r" % (layout, token))
            keys.append((scan, token[0], token[1] if len(token) == 2 else None))
    keys.append((SPACE, ' ', None))
    return keys


def build_kscn(name, keys, inverse, overrides):
    on_key = {}
    for scan, plain, shifted in keys:
        for ch, shift in ((plain, SHIFT_BREAK), (shifted, SHIFT_MAKE)):
            if ch is None:
                continue
            code = ch.encode('cp1252')[0]
            if code in on_key:
                fail("%s: character %r is on two keys" % (name, ch))
            on_key[code] = [shift, scan]
    # The host can only hold the characters of its page: a key character
    # the page lacks gets no row.
    on_key = {c: row for c, row in on_key.items() if c in inverse}

    hex_digit = {}
    for d in '0123456789abcdef':
        row = on_key.get(ord(d))
        if row is not None and row[0] == SHIFT_BREAK:
            hex_digit[int(d, 16)] = row[1]
        elif d.isdigit():
            hex_digit[int(d)] = KEYPAD[int(d)]   # digits shifted on the main keys: the numeric pad
        else:
            fail("%s: hex digit %s is not an unshifted key" % (name, d))

    rows = [(0, [])] * ROWS
    for i in range(1, 27):                       # CONTROL+A .. CONTROL+Z
        letter = on_key.get(ord('a') + i - 1)
        if letter is None or letter[0] != SHIFT_BREAK:
            fail("%s: letter %s is not an unshifted key" % (name, chr(ord('a') + i - 1)))
        rows[i] = (0, [SHIFT_BREAK, CMD, letter[1]])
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
    for row, (flags, scans) in overrides.items():
        rows[row] = (flags, scans)

    out = bytearray()
    for flags, scans in rows:
        if len(scans) > 5:
            fail("%s: a row holds more than five scan codes" % name)
        out.append(flags)
        out.extend(scans + [0] * (5 - len(scans)))
    if len(out) != TABLE_SIZE:
        fail("%s: table is %d bytes, not %d" % (name, len(out), TABLE_SIZE))
    return bytes(out)


def row_bytes(table, r):
    return list(table[6 * r:6 * r + 6])


def check_usa_rows(table):
    """The US rows the rest of the system relies on, host keys and characters."""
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
        got = row_bytes(table, r)
        if got != want + [0] * (6 - len(want)):
            fail("KSCN_USA: row 0x%X is %s" % (r, got))


def check_key_codes(name, keys):
    """A character key must not send a code that a host key sends alone."""
    host_codes = set()
    for _, scans in HOST_KEYS.values():
        codes = [c for c in scans if c not in (SHIFT_MAKE, SHIFT_BREAK)]
        if len(codes) == 1:
            host_codes.add(codes[0])
    host_codes.update(KEYPAD + [KEYPAD_PERIOD])
    for scan, _, _ in keys:
        if scan in host_codes:
            fail("%s: scan code 0x%02X is both a character key and a host key" % (name, scan))


def check_host_key_rows(name, table, usa, overrides):
    """Every host-key row of a national table is the US one unless listed."""
    for r in range(0x100, ROWS):
        want = usa if r not in overrides else None
        if want is not None and row_bytes(table, r) != row_bytes(usa, r):
            fail("%s: host-key row 0x%X is %s, not as KSCN_USA" % (name, r, row_bytes(table, r)))
    if row_bytes(table, 0) != [0] * 6:
        fail("%s: row 0 is used" % name)


def build_all():
    """name -> table bytes, every table checked."""
    pages = {}
    tables = {}
    for name, (layout, page, overrides) in TABLES.items():
        if page not in pages:
            pages[page] = dsxl_page(page)
        keys = layout_keys(layout)
        check_key_codes(name, keys)
        tables[name] = build_kscn(name, keys, ansi_to_host(pages[page]), overrides)
    check_usa_rows(tables['KSCN_USA'])
    for name, (_, _, overrides) in TABLES.items():
        check_host_key_rows(name, tables[name], tables['KSCN_USA'], overrides)
    return tables, pages


def main():
    if len(sys.argv) != 2:
        fail("usage: make_kscn.py <output directory>")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    tables, _ = build_all()
    rc_lines = ["// Generated by make_kscn.py: scan-code tables by keyboard.\n"]
    for name, table in tables.items():
        path = os.path.abspath(os.path.join(out_dir, name.lower() + ".bin"))
        with open(path, "wb") as f:
            f.write(table)
        rc_lines.append('%s KSCN "%s"\n' % (name, path.replace("\\", "/")))
    with open(os.path.join(out_dir, "kscn_tables.rc"), "w") as f:
        f.writelines(rc_lines)
    with open(os.path.join(out_dir, "KscnPages.h"), "w") as f:
        f.write("// Generated by make_kscn.py: each scan-code table with the display page\n")
        f.write("// (DSXL resource) whose characters it types.\n")
        f.write("#pragma once\n\nstruct KscnPage {\n    const char* Kscn;\n    const char* Dsxl;\n};\n\n")
        f.write("static const KscnPage kKscnPages[%d] = {\n" % len(TABLES))
        for name, (_, page, _) in TABLES.items():
            f.write('    {"%s", "%s"},\n' % (name, page))
        f.write("};\n")


if __name__ == "__main__":
    main()
