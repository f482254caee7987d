#!/usr/bin/env python3
"""Writes the remote-node strip of the SNA Server page: two 16 x 16 images
side by side, 4 bits per pixel. Image 0 marks the default AS/400 system (a
system unit with a green tick), image 1 any other system (the unit alone).
    make_node_images.py <output.bmp>"""
import struct
import sys
from pathlib import Path

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DARK_GREEN, NAVY, SILVER, GREY, GREEN, WHITE = 0, 2, 4, 7, 8, 10, 15

TICK = {(9, 11), (10, 12), (11, 13), (12, 12), (13, 11), (14, 10), (15, 9),
        (10, 11), (11, 12), (12, 11), (13, 10), (14, 9)}


def system_unit(u, y):
    """A tower: dark outline, silver front, a navy panel and drive slots."""
    if not (3 <= u <= 11 and 1 <= y <= 14):
        return None
    if u in (3, 11) or y in (1, 14):
        return BLACK
    if 3 <= y <= 5 and 5 <= u <= 9:
        return NAVY
    if y in (8, 10) and 5 <= u <= 9:
        return GREY
    return SILVER


def pixel(x, y):
    image, u = divmod(x, 16)
    if image == 0 and (u, y) in TICK:
        return GREEN if (u + y) % 2 else DARK_GREEN
    colour = system_unit(u, y)
    return WHITE if colour is None else colour


def write_bmp4(path, width, height):
    stride = ((4 * width + 31) // 32) * 4
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        for x in range(width):
            v = pixel(x, y) & 0xF
            row[x // 2] |= v << 4 if x % 2 == 0 else v
        rows.append(bytes(row))
    bits = b"".join(rows)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    Path(path).write_bytes(header + info + table + bits)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_bmp4(sys.argv[1], 32, 16)
