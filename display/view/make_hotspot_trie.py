#!/usr/bin/env python3
"""Writes the hot-spot keyword trie as a C++ byte table.

Node layout: {character, skip}. A node's children follow it directly; its
next sibling starts skip bytes after its children begin (skip 255: no further
sibling). A node whose first child byte is 0 ends a keyword and the two bytes
after the 0 hold the keyword's value, low byte first. 0xFF ends the table.
Matching stops at the first keyword end it reaches, so the build fails when
one keyword is a prefix of another.
"""
import sys

CMD1 = 0x110B
ROLL_UP = 0x1135
ROLL_DOWN = 0x1136


def keywords():
    # Top-level order: F, 2, 1, 3-9, M, B, C. The C subtree is far larger than
    # one skip byte can jump, so it has to be the last sibling.
    kw = [("F%d=" % n, CMD1 + n - 1) for n in range(1, 25)]
    kw += [("%d=" % n, n) for n in range(20, 26)] + [("2=", 2)]
    kw += [("1=", 1)] + [("%d=" % n, n) for n in range(10, 20)]
    kw += [("%d=" % n, n) for n in range(3, 10)]
    kw += [("More...", ROLL_UP), ("Bottom...", ROLL_DOWN)]
    kw += [("CF%d=" % n, CMD1 + n - 1) for n in range(1, 25)]
    kw += [("Cmd1...", CMD1), ("Cmd2...", CMD1 + 1)]
    kw += [("Cmd%d" % n, CMD1 + n - 1) for n in range(3, 25)]
    return kw


def check(kw):
    words = [w for w, _ in kw]
    if len(words) != 99 or len(set(words)) != 99:
        sys.exit("hot-spot keywords: 99 distinct keywords expected, got %d" % len(set(words)))
    for a in words:
        for b in words:
            if a != b and b.startswith(a):
                sys.exit("hot-spot keyword %r is a prefix of %r" % (a, b))


def build(kw):
    root = {}  # char -> child dict, insertion-ordered; an int value ends a keyword
    for word, value in kw:
        node = root
        for ch in word[:-1]:
            node = node.setdefault(ch, {})
        node[word[-1]] = value
    return root


def serialize(siblings):
    out = []
    items = list(siblings.items())
    for i, (ch, sub) in enumerate(items):
        body = [0, sub & 0xFF, sub >> 8] if isinstance(sub, int) else serialize(sub)
        last = i == len(items) - 1
        if not last and len(body) > 254:
            sys.exit("hot-spot trie: the subtree of %r is too large for a skip byte" % ch)
        out += [ord(ch), 255 if last else len(body)] + body
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_hotspot_trie.py OUTPUT")
    kw = keywords()
    check(kw)
    table = serialize(build(kw)) + [0xFF]
    lines = ["// Written by make_hotspot_trie.py at build time; not to be edited.",
             "const std::uint8_t kHotSpotKeywordTrie[%d] = {" % len(table)]
    for i in range(0, len(table), 16):
        lines.append("    " + ", ".join("0x%02X" % b for b in table[i:i + 16]) + ",")
    lines.append("};")
    with open(sys.argv[1], "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
