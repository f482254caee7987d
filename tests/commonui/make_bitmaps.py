#!/usr/bin/env python3
"""Writes the test programs' bitmaps: a 4-bit splash picture and a strip of
three 16 x 16 list images (red, green, blue squares on white)."""
import struct
import sys
from pathlib import Path

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def write_bmp4(path, width, height, pixel):
    stride = ((4 * width + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        for x in range(width):
            v = pixel(x, y) & 0xF
            if x % 2 == 0:
                row[x // 2] |= v << 4
            else:
                row[x // 2] |= v
        rows.append(bytes(row))
    bits = b"".join(rows)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    Path(path).write_bytes(header + info + table + bits)


def splash(x, y):
    # Navy field, a light band across the middle, a row of colour tiles.
    if 60 <= y < 100:
        return 7
    if 120 <= y < 140 and 20 <= x < 300:
        return 9 + ((x - 20) // 40) % 7
    if (x // 8 + y // 8) % 2 == 0 and y < 50:
        return 4
    return 1 if y >= 140 else 12


def strip(x, y):
    image, u = divmod(x, 16)
    if 2 <= u < 14 and 2 <= y < 14:
        return (9, 10, 12)[image]
    return 15


out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
write_bmp4(out / "zovsplash.bmp", 320, 160, splash)
write_bmp4(out / "liststrip.bmp", 48, 16, strip)
