#!/usr/bin/env python3
"""Draws the trace viewer's pictures: the toolbar strip, the strip of source
pictures and the program icon, as Windows BMP and ICO files.

usage: make_bitmaps.py <output directory>
"""
import os
import struct
import sys

# A 3 x 5 pixel font for the letters on the source pictures.
FONT = {
    'A': ["010", "101", "111", "101", "101"], 'B': ["110", "101", "110", "101", "110"],
    'C': ["011", "100", "100", "100", "011"], 'D': ["110", "101", "101", "101", "110"],
    'E': ["111", "100", "110", "100", "111"], 'G': ["011", "100", "101", "101", "011"],
    'I': ["111", "010", "010", "010", "111"], 'K': ["101", "101", "110", "101", "101"],
    'L': ["100", "100", "100", "100", "111"], 'M': ["101", "111", "111", "101", "101"],
    'N': ["110", "101", "101", "101", "101"], 'P': ["110", "101", "110", "100", "100"],
    'Q': ["010", "101", "101", "110", "011"], 'R': ["110", "101", "110", "101", "101"],
    'S': ["011", "100", "010", "001", "110"], 'T': ["111", "010", "010", "010", "010"],
    'U': ["101", "101", "101", "101", "111"], 'V': ["101", "101", "101", "101", "010"],
    'X': ["101", "101", "010", "101", "101"], '?': ["110", "001", "010", "000", "010"],
}

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (192, 192, 192)
DARK = (128, 128, 128)


class Image:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def text(self, x, y, letters, colour):
        for letter in letters:
            for row, bits in enumerate(FONT[letter]):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        self.put(x + col, y + row, colour)
            x += 4

    def paste(self, other, x0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y, other.pixels[y][x])


def bmp_bytes(image):
    """A bottom-up 24-bit BMP."""
    row_size = (image.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(image.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in image.pixels[y]:
            row += bytes((b, g, r))
        row += b'\0' * (row_size - len(row))
        data += row
    header = struct.pack('<IiiHHIIiiII', 40, image.width, image.height, 1, 24, 0,
                         len(data), 2835, 2835, 0, 0)
    file_header = struct.pack('<2sIHHI', b'BM', 14 + len(header) + len(data), 0, 0,
                              14 + len(header))
    return file_header + header + bytes(data)


def ico_bytes(image, transparent):
    """A one-image ICO of 24-bit colour with its mask."""
    row_size = (image.width * 3 + 3) & ~3
    xor = bytearray()
    mask = bytearray()
    mask_row = ((image.width + 31) // 32) * 4
    for y in range(image.height - 1, -1, -1):
        row = bytearray()
        bits = bytearray(mask_row)
        for x, (r, g, b) in enumerate(image.pixels[y]):
            if (r, g, b) == transparent:
                row += b'\0\0\0'
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                row += bytes((b, g, r))
        row += b'\0' * (row_size - len(row))
        xor += row
        mask += bits
    header = struct.pack('<IiiHHIIiiII', 40, image.width, image.height * 2, 1, 24, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    body = header + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack(
        '<BBBBHHII', image.width, image.height, 0, 0, 1, 24, len(body), 6 + 16)
    return directory + body


# Source pictures, by their index in the strip: a colour and up to three letters.
SOURCES = [
    ((128, 128, 128), "?"),    # 0 unknown source
    ((0, 0, 160), "D"),        # 1 display emulator
    ((0, 128, 0), "P"),        # 2 printer emulator
    ((160, 0, 0), "T"),        # 3 trace viewer
    ((128, 0, 128), "G"),      # 4 session server
    ((0, 128, 128), "KT"),     # 5 KRN5250T
    ((0, 96, 160), "VT"),      # 6 VUDTLNET
    ((0, 160, 96), "QT"),      # 7 QELSOCK
    ((96, 96, 0), "KS"),       # 8 KRN5250
    ((96, 0, 96), "VS"),       # 9 VUDDSPT
    ((0, 96, 96), "QS"),       # 10 QELSNAS
    ((200, 120, 0), "M"),      # 11 mark line
    ((64, 64, 160), "DE"),     # 12 DDE server
    ((64, 128, 64), "DL"),     # 13 DLL server
    ((160, 64, 64), "SX"),     # 14 shell extension
    ((128, 64, 0), "KL"),      # 15 KRN5250L
    ((0, 64, 128), "VL"),      # 16 VUDDSPTL
    ((64, 0, 128), "QA"),      # 17 QELAPPC
    ((0, 0, 0), "IB"),         # 18 IBM twinax
    ((96, 48, 0), "VN"),       # 19 Vondra twinax
    ((100, 100, 100), "UN"),   # 20 tag only
]


def source_picture(colour, letters):
    tile = Image(16, 16, WHITE)
    tile.rect(1, 2, 14, 13, colour)
    tile.frame(1, 2, 14, 13, BLACK)
    width = 4 * len(letters) - 1
    tile.text((16 - width) // 2, 6, letters, WHITE)
    return tile


def toolbar_picture(kind):
    tile = Image(16, 15, GREY)
    if kind in ("new", "copy"):
        offsets = [(0, 0)] if kind == "new" else [(0, 0), (4, 3)]
        for dx, dy in offsets:
            tile.rect(3 + dx, 1 + dy, 10 + dx, 11 + dy, WHITE)
            tile.frame(3 + dx, 1 + dy, 10 + dx, 11 + dy, BLACK)
    elif kind == "save":
        tile.rect(2, 1, 13, 13, (0, 0, 128))
        tile.rect(4, 1, 11, 5, WHITE)
        tile.rect(5, 9, 10, 13, GREY)
    elif kind == "print":
        tile.rect(4, 1, 11, 5, WHITE)
        tile.frame(4, 1, 11, 5, BLACK)
        tile.rect(1, 6, 14, 11, DARK)
        tile.frame(1, 6, 14, 11, BLACK)
        tile.rect(4, 10, 11, 13, WHITE)
        tile.frame(4, 10, 11, 13, BLACK)
    elif kind == "mark":
        tile.rect(3, 1, 4, 13, BLACK)
        tile.rect(5, 1, 12, 6, (255, 160, 0))
    elif kind == "start":
        for x in range(4, 12):
            half = 6 - (x - 4) * 6 // 7
            tile.rect(x, 7 - half, x, 7 + half, (0, 160, 0))
    elif kind == "stop":
        tile.rect(3, 3, 12, 12, (200, 0, 0))
    elif kind == "ping":
        tile.rect(6, 6, 9, 9, (0, 0, 160))
        tile.frame(3, 3, 12, 12, (0, 0, 160))
        tile.frame(1, 1, 14, 14, (0, 0, 160))
    elif kind == "autoscroll":
        tile.rect(6, 1, 9, 8, BLACK)
        for y, half in zip(range(8, 14), range(6, 0, -1)):
            tile.rect(8 - half, y, 7 + half, y, BLACK)
    return tile


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)

    strip = Image(16 * len(SOURCES), 16, WHITE)
    for index, (colour, letters) in enumerate(SOURCES):
        strip.paste(source_picture(colour, letters), 16 * index)
    with open(os.path.join(out, "sources.bmp"), "wb") as f:
        f.write(bmp_bytes(strip))

    kinds = ["new", "save", "copy", "print", "mark", "start", "stop", "ping", "autoscroll"]
    toolbar = Image(16 * len(kinds), 15, GREY)
    for index, kind in enumerate(kinds):
        toolbar.paste(toolbar_picture(kind), 16 * index)
    with open(os.path.join(out, "toolbar.bmp"), "wb") as f:
        f.write(bmp_bytes(toolbar))

    icon = Image(32, 32, (255, 0, 255))
    icon.rect(4, 2, 27, 29, WHITE)
    icon.frame(4, 2, 27, 29, BLACK)
    for y in range(6, 27, 4):
        icon.rect(8, y, 23, y + 1, (0, 0, 160))
    icon.rect(8, 6, 11, 7, (160, 0, 0))
    with open(os.path.join(out, "quillmar.ico"), "wb") as f:
        f.write(ico_bytes(icon, (255, 0, 255)))


if __name__ == "__main__":
    main()
