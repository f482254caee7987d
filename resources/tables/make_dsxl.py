#!/usr/bin/env python3
"""Builds the DSXL display translation tables at build time.

Usage: make_dsxl.py <output directory>

Writes one dsxl_<name>.bin (256 bytes: host byte -> Windows ANSI display
character) per table and dsxl_tables.rc (custom resource type DSXL) naming
all sixteen resources; tables that are the same (USA and DUT, DAN and NOR,
FIN and SWE) share one file.

Every table: host bytes 0x00-0x1F show as 0x7F, the attribute bytes
0x20-0x3F carry their attribute value 0x00-0x1F, 0x40 and 0x41 are blanks;
0x42-0xFF are EBCDIC code page 500 converted to code page 1252, except at the
positions each national table lists. Fails loudly on any position it cannot
map, a control character included.
"""
import codecs
import os
import sys

# Positions that differ from code page 500, host byte = ANSI byte.
ROWS = {
    "USA": "4A=A2 4F=7C 5A=21 5F=AC B0=5E B3=D7 B4=83 BA=5B BB=5D BF=20 CA=B7 E1=20 EA=B3 FA=B2 FF=20",
    "ENG": "4A=24 4F=7C 5A=21 5B=A3 5F=AC A1=AF B1=5B B3=D7 B4=83 BA=5E BB=5D BC=7E BF=20 CA=B7 E1=20 "
           "EA=B3 FA=B2 FF=20",
    "DAN": "47=7D 4A=23 5A=A4 5B=C5 67=24 6A=F8 70=A6 7B=C6 7C=D8 80=40 9C=7B 9E=5B 9F=5D A1=FC B3=D7 "
           "B4=83 BF=20 C0=E6 CA=B7 D0=E5 DC=7E E1=20 EA=B3 FA=B2 FF=20",
    "FIN": "43=7B 47=7D 4A=A7 51=60 5A=A4 5B=C5 63=23 67=24 6A=F6 71=5C 79=E9 7B=C4 7C=D6 9F=5D A1=FC "
           "B3=D7 B4=83 B5=5B BF=20 C0=E4 CA=B7 CC=A6 D0=E5 DC=7E E0=C9 E1=20 EA=B3 EC=40 FA=B2 FF=20",
    "FCF": "44=5B 4A=E0 51=7B 54=7D 5A=B4 6A=F9 9D=5C A1=A8 B3=D7 B4=83 BD=7E BE=5D BF=20 C0=E9 CA=B7 "
           "D0=E8 DD=A6 E0=B8 E1=20 EA=B3 FA=B2 FF=20",
    "FRN": "44=40 48=5C 4A=B0 51=7B 54=7D 5A=A7 6A=F9 79=B5 7B=A3 7C=E0 90=5B A0=60 A1=A8 B1=23 B3=D7 "
           "B4=83 B5=5D BD=7E BF=20 C0=E9 CA=B7 D0=E8 DD=A6 E0=E7 E1=20 FF=20",
    "FRN_SWISS": "44=40 48=5C 4A=B0 51=7B 54=7D 5A=A7 6A=F9 7B=A3 7C=E0 90=5B A1=A8 B1=23 B3=D7 B4=83 "
                 "B5=5D BF=20 C0=E9 CA=B7 D0=E8 DD=A6 E0=E7 E1=20 EA=B3 FA=B2 FF=20",
    "GER": "43=7B 4A=C4 59=7E 5A=DC 63=5B 6A=F6 7C=A7 A1=DF B3=D7 B4=83 B5=40 BF=20 C0=E4 CA=B7 CC=A6 "
           "D0=FC DC=7D E0=D6 E1=20 EC=5C FC=5D FF=20",
    "ITN": "44=7B 48=5C 4A=B0 51=5D 54=7D 58=7E 5A=E9 6A=F2 79=F9 7B=A3 7C=A7 90=5B A1=EC B1=23 B3=D7 "
           "B4=83 B5=40 BF=20 C0=E0 CA=B7 CD=A6 D0=E8 DD=60 E0=E7 E1=20 EA=B3 FA=B2 FF=20",
    "POR": "46=7B 48=7E 66=23 68=5C 6A=F5 7B=C3 7C=D5 A1=E7 B3=D7 B4=83 BE=7D BF=20 C0=E3 CA=B7 CF=A6 "
           "D0=B4 E0=C7 E1=20 EA=B3 EF=40 FA=B2 FF=20",
    "SPA": "49=A6 4F=7C 5F=AC 69=23 6A=F1 7B=D1 A1=A8 B3=95 B4=83 BA=5E BB=21 BD=7E BF=20 CA=B7 E1=20 "
           "EA=B3 FA=B2 FF=20",
    "MULTINATIONAL": "B3=D7 CA=B7 FF=20",
}
ROWS["GER_SWISS"] = ROWS["GER"] + " EA=B3 FA=B2"

# The sixteen resources and the table each one carries.
RESOURCES = {
    "DSXL_USA": "USA", "DSXL_DUT": "USA", "DSXL_DAN": "DAN", "DSXL_NOR": "DAN",
    "DSXL_ENG": "ENG", "DSXL_FCF": "FCF", "DSXL_FIN": "FIN", "DSXL_SWE": "FIN",
    "DSXL_FRN": "FRN", "DSXL_FRN_SWISS": "FRN_SWISS", "DSXL_GER": "GER",
    "DSXL_GER_SWISS": "GER_SWISS", "DSXL_ITN": "ITN", "DSXL_MULTINATIONAL": "MULTINATIONAL",
    "DSXL_POR": "POR", "DSXL_SPA": "SPA",
}

# Read against its own base page a table differs only among these positions;
# a check on the rows above.
BASE_PAGES = {"USA": "cp037", "GER": "cp273", "MULTINATIONAL": "cp500"}
BASE_PAGE_SLACK = {0xB3, 0xB4, 0xBC, 0xBF, 0xCA, 0xE1, 0xEA, 0xFA, 0xFF}


def fail(message):
    sys.stderr.write("make_dsxl.py: %s\n" % message)
    sys.exit(1)


def ansi_byte(ch, where):
    """The code page 1252 byte of a printable character."""
    cp = ord(ch)
    if cp < 0x20 or 0x7F <= cp < 0xA0:
        fail("%s: control character U+%04X cannot be shown" % (where, cp))
    try:
        encoded = ch.encode("cp1252")
    except UnicodeEncodeError:
        fail("%s: U+%04X has no code page 1252 character" % (where, cp))
    return encoded[0]


def positions(name):
    out = {}
    for item in ROWS[name].split():
        host, ansi = item.split("=")
        h, a = int(host, 16), int(ansi, 16)
        if not 0x42 <= h <= 0xFF:
            fail("%s: position %s is outside 42-FF" % (name, host))
        if a < 0x20 or a == 0x7F or a in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
            fail("%s: %s=%s is not a display character" % (name, host, ansi))
        out[h] = a
    return out


def build(name):
    listed = positions(name)
    table = bytearray(256)
    for b in range(0x20):
        table[b] = 0x7F
    for b in range(0x20, 0x40):
        table[b] = b - 0x20
    table[0x40] = table[0x41] = 0x20
    for b in range(0x42, 0x100):
        if b in listed:
            table[b] = listed[b]
        else:
            table[b] = ansi_byte(bytes([b]).decode("cp500"), "%s %02X" % (name, b))
    return bytes(table)


def table_for(resource):
    """The 256 bytes of one DSXL resource ("DSXL_GER"), for other generators
    that need a display page."""
    if resource not in RESOURCES:
        fail("no table %s" % resource)
    return build(RESOURCES[resource])


def check_base_page(name, table):
    page = BASE_PAGES[name]
    for b in range(0x42, 0x100):
        if b in BASE_PAGE_SLACK:
            continue
        ch = bytes([b]).decode(page)
        try:
            expected = ch.encode("cp1252")[0]
        except UnicodeEncodeError:
            fail("%s: %02X of %s has no code page 1252 character" % (name, b, page))
        if table[b] != expected:
            fail("%s: %02X is %02X, %s gives %02X" % (name, b, table[b], page, expected))


def main():
    if len(sys.argv) != 2:
        fail("usage: make_dsxl.py <output directory>")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    codecs.lookup("cp500")
    tables = {name: build(name) for name in ROWS}
    for name in BASE_PAGES:
        check_base_page(name, tables[name])
    if len(set(tables.values())) != 13:
        fail("expected 13 distinct tables, made %d" % len(set(tables.values())))
    for name, table in tables.items():
        with open(os.path.join(out_dir, "dsxl_%s.bin" % name.lower()), "wb") as f:
            f.write(table)
    with open(os.path.join(out_dir, "dsxl_tables.rc"), "w") as f:
        f.write("// Generated by make_dsxl.py: display translation tables by host character set.\n")
        for resource, name in sorted(RESOURCES.items()):
            path = os.path.join(out_dir, "dsxl_%s.bin" % name.lower()).replace("\\", "/")
            f.write('%s DSXL "%s"\n' % (resource, path))


if __name__ == "__main__":
    main()
