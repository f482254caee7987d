#!/usr/bin/env python3
"""Writes the test program's toolbar strip: 16x15 glyphs on the button grey,
as an 8-bit bitmap whose greys the toolbar maps to the system's colours."""
import struct
import sys

W, H = 16, 15
# Palette indices: 0 black, 1 dark grey, 2 light grey (button face), 3 white,
# 4 blue, 5 red, 6 green.
PALETTE = [(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255),
           (0, 0, 192), (192, 0, 0), (0, 128, 0)]

DIGITS = {
    '1': ["..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"],
    '2': [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    '3': ["###.", "...#", "...#", ".##.", "...#", "...#", "###."],
    'H': ["#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
}


def blank():
    return [[2] * W for _ in range(H)]


def letter(img, ch, x0, y0, colour, scale=1):
    for y, row in enumerate(DIGITS[ch]):
        for x, c in enumerate(row):
            if c == '#':
                for dy in range(scale):
                    for dx in range(scale):
                        img[y0 + y * scale + dy][x0 + x * scale + dx] = colour


def hello():
    img = blank()
    letter(img, 'H', 4, 0, 4, 2)
    return img


def dialog():
    img = blank()
    for y in range(2, 13):
        for x in range(1, 15):
            edge = y in (2, 12) or x in (1, 14)
            img[y][x] = 0 if edge else 3
    for x in range(2, 14):
        img[3][x] = 4
        img[4][x] = 4
    for x in range(4, 11):
        img[8][x] = 1
    return img


def pick(ch):
    img = blank()
    letter(img, ch, 4, 0, 6, 2)
    return img


def cross():
    img = blank()
    for i in range(3, 13):
        img[i][i] = 5
        img[i][i + 1] = 5
        img[i][15 - i] = 5
        img[i][14 - i] = 5
    return img


def main():
    glyphs = [hello(), dialog(), pick('1'), pick('2'), pick('3'), cross()]
    width = W * len(glyphs)
    stride = (width + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(H)):  # bottom-up rows
        row = bytearray()
        for g in glyphs:
            row.extend(g[y])
        row.extend(b'\0' * (stride - width))
        pixels.extend(row)
    colours = len(PALETTE)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, width, H, 1, 8, 0, len(pixels), 2835, 2835, colours, colours)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    with open(sys.argv[1], 'wb') as out:
        out.write(file_header + header + palette + pixels)


if __name__ == '__main__':
    main()
