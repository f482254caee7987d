#!/usr/bin/env python3
"""Draws the display emulator's pictures: the strips of the main, command-key,
function-key and custom toolbars and the program icon, as Windows BMP and ICO
files. Each button is a small coloured tile with a short label.

usage: make_bitmaps.py <output directory>
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "quillmar"))
from make_bitmaps import FONT, Image, bmp_bytes, ico_bytes, WHITE, BLACK, GREY  # noqa: E402

# The letters the trace viewer's pictures do not need.
FONT.update({
    '0': ["111", "101", "101", "101", "111"], '1': ["010", "110", "010", "010", "111"],
    '2': ["110", "001", "010", "100", "111"], '3': ["110", "001", "010", "001", "110"],
    '4': ["101", "101", "111", "001", "001"], '5': ["111", "100", "110", "001", "110"],
    '6': ["011", "100", "111", "101", "111"], '7': ["111", "001", "010", "010", "010"],
    '8': ["111", "101", "111", "101", "111"], '9': ["111", "101", "111", "001", "110"],
    'F': ["111", "100", "110", "100", "100"], 'H': ["101", "101", "111", "101", "101"],
    'J': ["001", "001", "001", "101", "010"], 'O': ["010", "101", "101", "101", "010"],
    'W': ["101", "101", "111", "111", "101"], 'Y': ["101", "101", "010", "010", "010"],
    'Z': ["111", "001", "010", "100", "111"], '.': ["000", "000", "000", "000", "010"],
    '+': ["000", "010", "111", "010", "000"], '-': ["000", "000", "111", "000", "000"],
    ' ': ["000", "000", "000", "000", "000"],
})

FILE = (0, 0, 160)
EDIT = (0, 128, 0)
SESSION = (160, 0, 0)
MACRO = (128, 0, 128)
HELP = (0, 128, 128)
KEY = (96, 96, 96)
CMD = (0, 64, 128)
PAD = (128, 64, 0)


def tile(colour, label, height=15):
    """A 16-pixel button face: a framed tile with up to three characters."""
    t = Image(16, height, GREY)
    t.rect(1, 1, 14, height - 2, colour)
    t.frame(1, 1, 14, height - 2, BLACK)
    width = 4 * len(label) - 1
    t.text((16 - width) // 2, (height - 5) // 2, label, WHITE)
    return t


def strip(tiles, height=15):
    image = Image(16 * len(tiles), height, GREY)
    for index, (colour, label) in enumerate(tiles):
        image.paste(tile(colour, label, height), 16 * index)
    return image


# The main toolbar, one picture per button (separators take none).
MAIN = [(FILE, "CF"), (FILE, "OP"), (FILE, "OD"), (FILE, "OPR"), (SESSION, "PR"), (SESSION, "CON"),
        (SESSION, "DIS"), (FILE, "PS"), (EDIT, "CP"), (EDIT, "CT"), (EDIT, "PA"), (EDIT, "SA"),
        (EDIT, "CS"), (MACRO, "R"), (MACRO, "RS"), (MACRO, "RP"), (MACRO, "P"), (MACRO, "PS"),
        (MACRO, "PP"), (HELP, "?")]

# The in-place toolbar: Cut, Copy, Paste, About, context help.
IN_PLACE = [(EDIT, "CU"), (EDIT, "CP"), (EDIT, "PA"), (HELP, "AB"), (HELP, "?")]

# Command keys 13-24, then 1-12, as the bar holds them.
COMMAND_KEYS = [(CMD, str(n)) for n in list(range(13, 25)) + list(range(1, 13))]

FUNCTION_KEYS = [(KEY, "SR"), (KEY, "CL"), (KEY, "AT"), (KEY, "EA"), (KEY, "PR"), (KEY, "HE"),
                 (KEY, "ER"), (KEY, "EN")]

# The other host keys in command order 32780-32809.
HOST_KEYS = ["AT", "BS", "BT", "CL", "DEL", "DUP", "DN", "EN", "EA", "ER", "FL", "FR", "FE", "F+",
             "F-", "HE", "HEX", "HO", "INS", "J", "L", "NL", "PR", "R", "RD", "RU", "SR", "TAB",
             "TR", "UP"]


def custom_images():
    """The 118 pictures of the custom toolbar, by image index."""
    images = [(GREY, " "),
              (FILE, "CF"), (FILE, "OP"), (FILE, "SV"), (FILE, "PS"), (FILE, "PC"), (FILE, "SU"),
              (FILE, "ML"), (EDIT, "CP"), (EDIT, "CT"), (EDIT, "PA"), (EDIT, "SA"), (EDIT, "CS"),
              (SESSION, "PR"), (SESSION, "CON"), (SESSION, "DIS"), (MACRO, "R"), (MACRO, "RS"),
              (MACRO, "RP"), (MACRO, "P"), (MACRO, "PS"), (MACRO, "PP"), (HELP, "HI")]
    images += [(MACRO, "M" + chr(ord('A') + i)) for i in range(26)]             # 23-48
    images += [(FILE, "OD"), (FILE, "OPR"), (MACRO, "ED")]                      # 49-51
    images += [(CMD, str(n)) for n in range(1, 25)]                             # 52-75
    images += [(KEY, name) for name in HOST_KEYS]                               # 76-105
    images += [(PAD, "K" + str(n)) for n in range(10)] + [(PAD, "K.")]         # 106-116
    images += [(HELP, "?")]                                                     # 117
    assert len(images) == 118, len(images)
    return images


# The configuration manager's tree: 23 pictures 16 pixels wide on magenta,
# which the tree draws transparent.
MAGENTA = (255, 0, 255)
SCREEN_GREEN = (0, 200, 0)
IN_USE = (255, 200, 0)
FADED = (128, 128, 128)
# Driver kinds in image order from 5: Vondra twinax, IBM twinax, unknown,
# TN5250, APPC through SNA Server, APPC through a PC router.
KIND_TILES = [((0, 0, 160), "VT"), ((0, 96, 160), "IB"), (FADED, "?"), ((0, 128, 0), "TN"),
              ((160, 0, 0), "SN"), ((128, 0, 128), "PC")]


def tree_computer():
    t = Image(16, 16, MAGENTA)
    t.rect(1, 1, 14, 10, GREY)
    t.frame(1, 1, 14, 10, BLACK)
    t.rect(3, 3, 12, 8, (0, 0, 128))
    t.rect(6, 11, 9, 12, FADED)
    t.rect(2, 13, 13, 14, GREY)
    t.frame(2, 13, 13, 14, BLACK)
    return t


def in_use_mark(t):
    """A yellow lightning flash in the lower right corner: a session holds it."""
    for x, y in ((13, 9), (12, 10), (11, 11), (12, 11), (13, 11), (14, 11), (13, 12), (12, 13), (11, 14)):
        t.put(x, y, IN_USE)
        t.put(x + 1, y, BLACK if (x + 1, y) not in ((12, 11), (13, 11), (14, 11)) else IN_USE)


def tree_display(in_use):
    t = Image(16, 16, MAGENTA)
    t.rect(1, 2, 13, 11, GREY)
    t.frame(1, 2, 13, 11, BLACK)
    t.rect(3, 4, 11, 9, BLACK)
    for y in (5, 7):
        t.rect(4, y, 9, y, SCREEN_GREEN)
    t.rect(5, 12, 9, 13, GREY)
    t.frame(5, 12, 9, 13, BLACK)
    if in_use:
        in_use_mark(t)
    return t


def tree_printer(in_use):
    t = Image(16, 16, MAGENTA)
    t.rect(4, 1, 11, 5, WHITE)
    t.frame(4, 1, 11, 5, BLACK)
    t.rect(1, 5, 14, 11, GREY)
    t.frame(1, 5, 14, 11, BLACK)
    t.rect(3, 7, 5, 7, SCREEN_GREEN)
    t.rect(4, 11, 11, 14, WHITE)
    t.frame(4, 11, 11, 14, BLACK)
    if in_use:
        in_use_mark(t)
    return t


def tree_method(colour, label, state):
    """An adapter card: coloured while configured (state 0, 1 with the in-use
    mark), only its outline while not configured (state 2)."""
    t = Image(16, 16, MAGENTA)
    if state == 2:
        t.frame(1, 3, 14, 11, FADED)
        for x in range(3, 13, 3):
            t.rect(x, 12, x + 1, 13, FADED)
        t.text((16 - (4 * len(label) - 1)) // 2, 5, label, FADED)
        return t
    t.rect(1, 3, 14, 11, colour)
    t.frame(1, 3, 14, 11, BLACK)
    for x in range(3, 13, 3):
        t.rect(x, 12, x + 1, 13, (200, 160, 0))
    t.text((16 - (4 * len(label) - 1)) // 2, 5, label, WHITE)
    if state == 1:
        in_use_mark(t)
    return t


def config_tree_strip():
    tiles = [tree_computer(), tree_display(False), tree_display(True), tree_printer(False), tree_printer(True)]
    for colour, label in KIND_TILES:
        tiles += [tree_method(colour, label, state) for state in range(3)]
    assert len(tiles) == 23, len(tiles)
    image = Image(16 * len(tiles), 16, MAGENTA)
    for index, tile in enumerate(tiles):
        image.paste(tile, 16 * index)
    return image


# The hot-spot pointer: a hand whose forefinger points at the text.
# 'X' black, '.' white, ' ' transparent.
HAND = [
    "     XX",
    "    X..X",
    "    X..X",
    "    X..X",
    "    X..X",
    "    X..XXX",
    "    X..X..XXX",
    "    X..X..X..XX",
    " XX X..X..X..X.X",
    "X..XX........X.X",
    "X...X..........X",
    " X.............X",
    "  X............X",
    "  X...........X",
    "   X..........X",
    "   X.........X",
    "    X........X",
    "    XXXXXXXXXX",
]


def cur_bytes(picture, hotspot):
    """A one-image monochrome 32 x 32 cursor (CUR) with its hot spot."""
    size = 32
    rows = [line.ljust(size) for line in picture] + [" " * size] * (size - len(picture))
    xor = bytearray()
    mask = bytearray()
    for line in reversed(rows):
        x_bits = bytearray(4)
        a_bits = bytearray(4)
        for x, c in enumerate(line):
            if c == ' ':
                a_bits[x // 8] |= 0x80 >> (x % 8)
            elif c == '.':
                x_bits[x // 8] |= 0x80 >> (x % 8)
        xor += x_bits
        mask += a_bits
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    palette = b'\0\0\0\0' + b'\xff\xff\xff\0'
    body = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 2, 1) + struct.pack(
        '<BBBBHHII', size, size, 2, 0, hotspot[0], hotspot[1], len(body), 6 + 16)
    return directory + body


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, tiles in (("mainbar.bmp", MAIN), ("inplacebar.bmp", IN_PLACE), ("commandkeys.bmp", COMMAND_KEYS),
                        ("functionkeys.bmp", FUNCTION_KEYS), ("custombar.bmp", custom_images())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(bmp_bytes(strip(tiles)))

    with open(os.path.join(out, "configtree.bmp"), "wb") as f:
        f.write(bmp_bytes(config_tree_strip()))

    # The insert-mode caret: the lower half of a cell, inverted where white.
    caret = Image(8, 16, BLACK)
    caret.rect(0, 8, 7, 15, WHITE)
    with open(os.path.join(out, "insertcaret.bmp"), "wb") as f:
        f.write(bmp_bytes(caret))

    # The splash picture, shown while the program starts.
    splash = Image(320, 120, (0, 0, 96))
    splash.frame(0, 0, 319, 119, GREY)
    splash.rect(20, 20, 299, 79, BLACK)
    for row, y in enumerate(range(26, 74, 8)):
        splash.rect(28, y, 28 + 40 + (row * 37) % 200, y + 3, (0, 200, 0))
    splash.text(134, 96, "5250", WHITE)
    with open(os.path.join(out, "splash.bmp"), "wb") as f:
        f.write(bmp_bytes(splash))

    with open(os.path.join(out, "hotspot.cur"), "wb") as f:
        f.write(cur_bytes(HAND, (5, 0)))

    icon = Image(32, 32, (255, 0, 255))
    icon.rect(2, 4, 29, 25, BLACK)
    icon.frame(2, 4, 29, 25, GREY)
    icon.rect(5, 7, 26, 22, (0, 0, 0))
    for y in range(8, 21, 3):
        icon.rect(6, y, 6 + (y * 7) % 18, y, (0, 200, 0))
    icon.rect(12, 26, 19, 28, GREY)
    icon.rect(8, 29, 23, 30, GREY)
    with open(os.path.join(out, "kolvarin.ico"), "wb") as f:
        f.write(ico_bytes(icon, (255, 0, 255)))


if __name__ == "__main__":
    main()
