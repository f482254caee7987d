"""Builds ZOVFONT.FON, the emulators' bitmap screen font "Orvel".

make_fon.py <output.fon> <font.pcf.gz>...

Each X11 PCF font (Debian's xfonts-base, ISO 10646 encoded) becomes one
size of the face: a Windows 3.0 raster font resource (FNT version 3.0) for
code page 1252, fixed pitch. The sizes go into a 16-bit (NE) library with
the FONTDIR and FONT resources that AddFontResource reads.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pcf import PcfFont  # noqa: E402

FACE = "Orvel"
COPYRIGHT = b"Orvel screen font, from the X11 misc-fixed fonts (public domain)"
FIRST_CHAR = 0x20
LAST_CHAR = 0xFF
DPI = 96
FNT_HEADER_SIZE = 148
ALIGN_SHIFT = 4


def ansi_to_unicode(byte):
    """The character of a code page 1252 byte; None where it has none."""
    try:
        return ord(bytes([byte]).decode("cp1252"))
    except UnicodeDecodeError:
        return None


def cell_bitmap(font, glyph, width, height):
    """The glyph drawn in a width x height cell: a list of row bit masks."""
    rows = [0] * height
    if glyph is None:
        return rows
    top = font.ascent - glyph.ascent
    for y, bits in enumerate(glyph.rows):
        cy = top + y
        if not 0 <= cy < height:
            continue
        for x in range(glyph.cols):
            if bits >> (glyph.cols - 1 - x) & 1:
                cx = glyph.lsb + x
                if 0 <= cx < width:
                    rows[cy] |= 1 << (width - 1 - cx)
    return rows


def column_major(rows, width, height):
    """FNT glyph data: one byte column of `height` rows per 8 pixels."""
    out = bytearray()
    columns = (width + 7) // 8
    padded = columns * 8
    for c in range(columns):
        shift = padded - 8 * (c + 1)
        for y in range(height):
            out.append(((rows[y] << (padded - width)) >> shift) & 0xFF)
    return bytes(out)


def build_fnt(path):
    font = PcfFont(path)
    if font.properties.get("CHARSET_REGISTRY") != "ISO10646":
        raise SystemExit("%s: not an ISO 10646 font" % path)
    height = font.ascent + font.descent
    widths = {g.width for g in font.glyphs}
    if len(widths) != 1:
        raise SystemExit("%s: not a fixed-pitch font" % path)
    width = widths.pop()

    glyphs = []
    for byte in range(FIRST_CHAR, LAST_CHAR + 1):
        code = ansi_to_unicode(byte)
        glyph = font.glyph_for(code) if code is not None and byte != 0x7F else None
        if code is not None and byte != 0x7F and glyph is None:
            raise SystemExit("%s: no glyph for U+%04X" % (path, code))
        glyphs.append(column_major(cell_bitmap(font, glyph, width, height), width, height))
    glyphs.append(column_major([0] * height, width, height))  # the absolute space

    entries = LAST_CHAR - FIRST_CHAR + 2
    bits_offset = FNT_HEADER_SIZE + 6 * entries
    table = bytearray()
    data = bytearray()
    for g in glyphs:
        table += struct.pack("<HI", width, bits_offset + len(data))
        data += g
    face_offset = bits_offset + len(data)
    face = FACE.encode("ascii") + b"\0"
    size = face_offset + len(face)
    points = (height * 72 + DPI // 2) // DPI
    width_bytes = ((width + 7) // 8 * len(glyphs) + 1) & ~1

    header = struct.pack(
        "<HI60sHHHHHHHBBBHBHHBHHBBBBHIIIIBIHHHI16s",
        0x0300, size, COPYRIGHT.ljust(60, b"\0")[:60],
        0,              # raster
        points, DPI, DPI,
        font.ascent,
        0, 0,           # internal and external leading
        0, 0, 0,        # italic, underline, strike-out
        400,            # weight
        0,              # ANSI_CHARSET
        width, height,
        0x30,           # FF_MODERN; low bit clear: fixed pitch
        width, width,
        FIRST_CHAR, LAST_CHAR,
        0x3F - FIRST_CHAR,  # default "?" (relative to the first character)
        0x20 - FIRST_CHAR,  # break character: the blank
        width_bytes,
        0,              # device name: none
        face_offset,
        0,              # bits pointer (filled by the loader)
        bits_offset,
        0,              # reserved
        0x0001,         # DFF_FIXED
        0, 0, 0,        # A, B, C space
        0,              # colour table
        b"\0" * 16)
    assert len(header) == FNT_HEADER_SIZE
    return {"fnt": header + bytes(table) + bytes(data) + face, "points": points}


def fontdir_entry(ordinal, fnt):
    # FONTDIRENTRY: the header up to dfFace, a reserved DWORD, then the
    # device and face names.
    return struct.pack("<H", ordinal) + fnt[:0x6D] + b"\0\0\0\0" + b"\0" + FACE.encode() + b"\0"


def align(buf, unit=1 << ALIGN_SHIFT):
    buf += b"\0" * (-len(buf) % unit)


def build_fon(fonts):
    first_id = 0x50
    ne_offset = 0x40
    ne_header_size = 0x40

    fontdir = struct.pack("<H", len(fonts))
    for i, f in enumerate(fonts):
        fontdir += fontdir_entry(first_id + i, f["fnt"])

    module = FACE.upper().encode()
    description = ("FONTRES 100,%d,%d : %s %s" % (
        DPI, DPI, FACE, ",".join(str(f["points"]) for f in fonts))).encode()

    # Everything between the NE header and the resource data, with the
    # resource offsets still to be filled in.
    def tables(fontdir_at, font_at):
        rsrc = bytearray(struct.pack("<H", ALIGN_SHIFT))
        names_at = 2 + 8 + 12 + 8 + 12 * len(fonts) + 2
        rsrc += struct.pack("<HHI", 0x8007, 1, 0)
        rsrc += struct.pack("<HHHHI", fontdir_at >> ALIGN_SHIFT,
                            (len(fontdir) + 15) >> ALIGN_SHIFT, 0x0050, names_at, 0)
        rsrc += struct.pack("<HHI", 0x8008, len(fonts), 0)
        at = font_at
        for i, f in enumerate(fonts):
            length = (len(f["fnt"]) + 15) & ~15
            rsrc += struct.pack("<HHHHI", at >> ALIGN_SHIFT, length >> ALIGN_SHIFT, 0x1030,
                                0x8000 | (first_id + i), 0)
            at += length
        rsrc += struct.pack("<H", 0)
        assert len(rsrc) == names_at
        rsrc += b"\x07FONTDIR" + b"\0"
        resident = bytes([len(module)]) + module + b"\0\0" + b"\0"
        imported = b"\0\0"  # empty module reference and imported-name tables
        nonresident = bytes([len(description)]) + description + b"\0\0" + b"\0"
        return rsrc, resident, imported, nonresident

    rsrc, resident, imported, nonresident = tables(0, 0)
    body = ne_header_size + len(rsrc) + len(resident) + len(imported)
    fontdir_at = (ne_offset + body + len(nonresident) + 15) & ~15
    font_at = (fontdir_at + len(fontdir) + 15) & ~15
    rsrc, resident, imported, nonresident = tables(fontdir_at, font_at)

    rsrc_off = ne_header_size
    restab_off = rsrc_off + len(rsrc)
    modtab_off = restab_off + len(resident)
    nrestab_abs = ne_offset + modtab_off + len(imported)

    mz = bytearray(ne_offset)
    mz[0:2] = b"MZ"
    struct.pack_into("<H", mz, 0x18, 0x40)        # e_lfarlc: a new-style executable
    struct.pack_into("<I", mz, 0x3C, ne_offset)   # e_lfanew

    ne = struct.pack(
        "<2sBBHHIHHHHIIHHHHHHHHIHHHBBHHHH",
        b"NE", 5, 10,
        modtab_off, 0,          # entry table (empty)
        0,                      # CRC
        0x8300,                 # library module
        0, 0, 0,                # auto data segment, heap, stack
        0, 0,                   # CS:IP, SS:SP
        0, 0,                   # segments, module references
        len(nonresident),
        rsrc_off,               # segment table (empty)
        rsrc_off, restab_off, modtab_off, modtab_off,
        nrestab_abs,
        0, ALIGN_SHIFT, 0,
        2,                      # Windows
        0, 0, 0, 0,
        0x030A)                 # Windows 3.10
    assert len(ne) == ne_header_size

    out = bytearray(mz + ne + rsrc + resident + imported + nonresident)
    align(out)
    assert len(out) == fontdir_at
    out += fontdir
    align(out)
    assert len(out) == font_at
    for f in fonts:
        out += f["fnt"]
        align(out)
    return bytes(out)


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    fonts = [build_fnt(p) for p in argv[2:]]
    data = build_fon(fonts)
    tmp = argv[1] + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, argv[1])


if __name__ == "__main__":
    main(sys.argv)
