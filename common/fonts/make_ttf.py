"""Builds EBCDIC.TTF, the emulators' scalable screen font "EBCDIC".

fontforge -lang=py -script make_ttf.py <source.ttf> <output.ttf>

Takes a fixed-pitch TrueType font (Debian's DejaVu Sans Mono), keeps the
characters of code page 1252 and renames the face, as the source's licence
asks of a changed font.
"""

import sys

import fontforge

FACE = "EBCDIC"


def cp1252_characters():
    chars = set()
    for byte in range(0x20, 0x100):
        if byte == 0x7F:
            continue
        try:
            chars.add(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            pass
    return chars


def main(source, output):
    font = fontforge.open(source)
    keep = cp1252_characters()
    missing = [c for c in keep if c not in font]
    if missing:
        raise SystemExit("%s lacks %s" % (source, ", ".join("U+%04X" % c for c in missing)))
    # A screen font needs no substitutions or kerning; they would refer to
    # glyphs that go.
    for lookup in font.gsub_lookups + font.gpos_lookups:
        font.removeLookup(lookup)
    # Composite glyphs refer to others that may go: make them outlines first.
    font.selection.all()
    font.unlinkReferences()
    font.selection.none()
    for glyph in font.glyphs():
        if glyph.unicode not in keep and glyph.glyphname not in (".notdef", ".null", "nonmarkingreturn"):
            font.selection.select(("more",), glyph.glyphname)
    for name in [g.glyphname for g in font.selection.byGlyphs]:
        font.removeGlyph(name)

    notice = font.copyright
    licence = ""
    for lang, key, value in font.sfnt_names:
        if key == "License" and lang == "English (US)":
            licence = value
    font.fontname = FACE
    font.familyname = FACE
    font.fullname = FACE
    font.weight = "Book"
    font.sfnt_names = ()
    for key, value in (("Copyright", notice), ("Family", FACE), ("SubFamily", "Regular"),
                       ("Fullname", FACE), ("PostScriptName", FACE),
                       ("UniqueID", FACE + " screen font"), ("License", licence)):
        if value:
            font.appendSFNTName("English (US)", key, value)
    font.os2_codepages = (1, 0)  # Latin 1 (code page 1252)
    font.generate(output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
