#!/usr/bin/env python3
"""Draws the printer emulator's pictures: the started and paused pictures of
the main window, the splash picture and the program icon, as Windows BMP and
ICO files.

usage: make_bitmaps.py <output directory>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "quillmar"))
from make_bitmaps import Image, bmp_bytes, ico_bytes, WHITE, BLACK, GREY  # noqa: E402

FACE = (192, 192, 192)
GREEN = (0, 176, 0)
RED = (192, 0, 0)


def printer(fill, lamp):
    """A small printer with a sheet coming out and its lamp lit."""
    image = Image(32, 32, fill)
    image.rect(8, 2, 23, 12, WHITE)
    image.frame(8, 2, 23, 12, BLACK)
    for y in (5, 8):
        image.rect(10, y, 21, y, GREY)
    image.rect(2, 12, 29, 25, GREY)
    image.frame(2, 12, 29, 25, BLACK)
    image.rect(6, 20, 25, 22, BLACK)
    image.rect(24, 14, 27, 16, lamp)
    return image


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, lamp in (("started.bmp", GREEN), ("paused.bmp", RED)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp_bytes(printer(FACE, lamp)))

    splash = Image(320, 120, (0, 0, 96))
    splash.frame(0, 0, 319, 119, GREY)
    splash.rect(110, 20, 209, 60, WHITE)
    for y in range(28, 56, 8):
        splash.rect(118, y, 200, y + 2, GREY)
    splash.rect(90, 60, 229, 95, GREY)
    with open(os.path.join(out, "splash.bmp"), "wb") as f:
        f.write(bmp_bytes(splash))

    with open(os.path.join(out, "brimoran.ico"), "wb") as f:
        f.write(ico_bytes(printer((255, 0, 255), GREEN), (255, 0, 255)))


if __name__ == "__main__":
    main()
