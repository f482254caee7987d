#!/usr/bin/env python3
"""Writes the remote-node strip of the SNA Server page: two 16 x 16 images
side by side. Image 0 marks the default AS/400 system (a system unit with a
green tick), image 1 any other system (the unit alone).
    make_node_images.py <output.bmp>"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "quillmar"))
from make_bitmaps import Image, bmp_bytes, BLACK, WHITE, DARK as GREY, GREY as SILVER  # noqa: E402

DARK_GREEN = (0, 128, 0)
NAVY = (0, 0, 128)
GREEN = (0, 255, 0)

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


def node_strip():
    image = Image(32, 16, WHITE)
    for y in range(16):
        for x in range(32):
            image.put(x, y, pixel(x, y))
    return image


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(bmp_bytes(node_strip()))
