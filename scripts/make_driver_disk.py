#!/usr/bin/env python3
"""Builds a driver disk: the driver list file and its compressed files.

Usage: make_driver_disk.py [--leave-out NAME]... <source directory> <output directory>

The source directory holds the driver list file (the one *.QZI) and the plain
files it installs. Every file entry of the list (DllFile<n>, VxDFile<n>,
Service<n>) whose name ends with "_" is made from the source file of the same
name with another last character, compressed in the LZ (SZDD) format that
the Windows LZ library expands; the header records that last character, so
the expansion gets the original name back. Other entries are copied as they
are. Fails loudly on a missing or ambiguous source, and checks every
compressed file by expanding it again.

A disk that tests the installation's handling of a damaged disk names files
it does not carry: each --leave-out NAME is such an entry. It must be named
by the list (a misspelt one fails), and the disk then has no file of that
name.
"""
import configparser
import os
import re
import shutil
import struct
import sys

MAGIC = b"SZDD\x88\xf0\x27\x33"
MODE = b"A"
WINDOW = 4096
START = WINDOW - 16      # where the expansion writes its first byte
MIN_MATCH, MAX_MATCH = 3, 18


def fail(message):
    sys.stderr.write("make_driver_disk.py: %s\n" % message)
    sys.exit(1)


def longest_match(data, pos):
    """(length, window offset) of the longest earlier copy of data[pos:], or (0, 0).

    Copies may overlap the bytes they produce, as the expansion copies byte by
    byte; they never reach further back than the window holds."""
    best_len, best_from = 0, 0
    limit = min(MAX_MATCH, len(data) - pos)
    if limit < MIN_MATCH:
        return 0, 0
    for source in range(max(0, pos - (WINDOW - MAX_MATCH)), pos):
        n = 0
        while n < limit and data[source + n] == data[pos + n]:
            n += 1
        if n > best_len:
            best_len, best_from = n, source
            if n == limit:
                break
    if best_len < MIN_MATCH:
        return 0, 0
    return best_len, (START + best_from) % WINDOW


def compress(data, missing_char):
    out = bytearray(MAGIC + MODE + missing_char.encode("ascii") + struct.pack("<I", len(data)))
    pos = 0
    while pos < len(data):
        flags_at = len(out)
        out.append(0)
        flags = 0
        for bit in range(8):
            if pos >= len(data):
                break
            length, offset = longest_match(data, pos)
            if length:
                out.append(offset & 0xFF)
                out.append(((offset >> 4) & 0xF0) | (length - MIN_MATCH))
                pos += length
            else:
                flags |= 1 << bit
                out.append(data[pos])
                pos += 1
        out[flags_at] = flags
    return bytes(out)


def expand(blob):
    if blob[:8] != MAGIC or blob[8:9] != MODE:
        fail("not an SZDD file")
    (length,) = struct.unpack("<I", blob[10:14])
    window = bytearray(b" " * WINDOW)
    write = START
    out = bytearray()
    i = 14
    while i < len(blob) and len(out) < length:
        flags = blob[i]
        i += 1
        for bit in range(8):
            if i >= len(blob) or len(out) >= length:
                break
            if flags & (1 << bit):
                b = blob[i]
                i += 1
                out.append(b)
                window[write] = b
                write = (write + 1) % WINDOW
            else:
                offset = blob[i] | ((blob[i + 1] & 0xF0) << 4)
                count = (blob[i + 1] & 0x0F) + MIN_MATCH
                i += 2
                for k in range(count):
                    b = window[(offset + k) % WINDOW]
                    out.append(b)
                    window[write] = b
                    write = (write + 1) % WINDOW
    return bytes(out[:length])


def file_entries(qzi):
    parser = configparser.RawConfigParser(strict=False, comment_prefixes=(";",))
    parser.optionxform = str
    parser.read_string(qzi)
    if not parser.has_section("Drivers"):
        fail("the driver list has no [Drivers] section")
    names = []
    for n in range(20):
        section = parser.get("Drivers", "Name%d" % n, fallback="").strip()
        if not section:
            continue
        if not parser.has_section(section):
            fail("driver %r has no section" % section)
        for prefix in ("DllFile", "VxDFile", "Service"):
            for k in range(1, 21):
                value = parser.get(section, "%s%d" % (prefix, k), fallback="").strip()
                if value:
                    names.append(value.split(",")[0].strip())
    return names


def parse_arguments(argv):
    left_out, rest = set(), []
    i = 0
    while i < len(argv):
        if argv[i] == "--leave-out":
            if i + 1 >= len(argv):
                fail("--leave-out needs a file name")
            left_out.add(argv[i + 1].upper())
            i += 2
        else:
            rest.append(argv[i])
            i += 1
    if len(rest) != 2:
        fail("usage: make_driver_disk.py [--leave-out NAME]... <source directory> <output directory>")
    return rest[0], rest[1], left_out


def main():
    source, out, left_out = parse_arguments(sys.argv[1:])
    lists = [f for f in os.listdir(source) if f.upper().endswith(".QZI")]
    if len(lists) != 1:
        fail("the source directory must hold one .QZI file, it holds %d" % len(lists))
    with open(os.path.join(source, lists[0]), encoding="cp1252") as f:
        qzi = f.read()
    os.makedirs(out, exist_ok=True)
    shutil.copyfile(os.path.join(source, lists[0]), os.path.join(out, lists[0]))
    plain = os.listdir(source)
    names = sorted(set(re.split(r"[\\/:]", entry)[-1] for entry in file_entries(qzi)))
    unknown = left_out - set(name.upper() for name in names)
    if unknown:
        fail("--leave-out names no entry of the list: %s" % ", ".join(sorted(unknown)))
    for name in names:
        if name.upper() in left_out:
            continue
        if not name.endswith("_"):
            if name not in plain:
                fail("no source for %s" % name)
            shutil.copyfile(os.path.join(source, name), os.path.join(out, name))
            continue
        stem = name[:-1]
        candidates = [p for p in plain if len(p) == len(name) and p.upper().startswith(stem.upper()) and p != name]
        if len(candidates) != 1:
            fail("%s needs exactly one source file %s?, found %s" % (name, stem, candidates or "none"))
        with open(os.path.join(source, candidates[0]), "rb") as f:
            data = f.read()
        blob = compress(data, candidates[0][-1])
        if expand(blob) != data:
            fail("%s does not expand to %s" % (name, candidates[0]))
        with open(os.path.join(out, name), "wb") as f:
            f.write(blob)


if __name__ == "__main__":
    main()
