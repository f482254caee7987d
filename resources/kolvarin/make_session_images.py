#!/usr/bin/env python3
"""Writes the TrueType mark of the Font page's face list: a 16 x 15 image
drawn with SRCAND, so white leaves the list's colours as they are and the
two overlapping letters T show through in dark grey and black.
    make_session_images.py <output.bmp>"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "quillmar"))
from make_bitmaps import Image, bmp_bytes, BLACK, WHITE, DARK as GREY  # noqa: E402


def letter_t(left, top):
    """The pixels of a 7-wide, 9-high letter T with serifs."""
    pixels = set()
    for x in range(left, left + 7):
        pixels.add((x, top))
        pixels.add((x, top + 1))
    pixels.update({(left, top + 2), (left + 6, top + 2)})
    for y in range(top, top + 9):
        pixels.add((left + 3, y))
        pixels.add((left + 4, y))
    for x in range(left + 2, left + 6):
        pixels.add((x, top + 8))
    return pixels


def truetype_mark():
    image = Image(16, 15, WHITE)
    back = letter_t(1, 2)
    front = letter_t(7, 5)
    for (x, y) in back:
        image.put(x, y, GREY)
    for (x, y) in front:
        image.put(x, y, BLACK)
    return image


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(bmp_bytes(truetype_mark()))
