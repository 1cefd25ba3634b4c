#!/usr/bin/env python3
"""The page's font: the characters the game can show, cut out of the Chinese font.

The page cannot ask the system for a font, so it carries one, and the whole CJK face is
19 MB. This collects every character the game may draw (the language files, which hold every
sentence the code shows too, the strings of the JSON templates, printable ASCII for numbers
and names), fails when the font has no glyph for one of them (naming the character and where
it was found), and writes the face cut down to those characters with fontTools' subsetter.

    webfont.py --font FILE [--face N] --out FILE [--chars FILE] INPUT...

Inputs are sorted by path, so the same sources always give the same font. A .txt is text as it
stands, a .json contributes its strings; nothing else is read.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

PRINTABLE_ASCII = [chr(c) for c in range(0x20, 0x7F)]


class MissingGlyphs(Exception):
    pass


def needs_glyph(ch):
    """Controls are layout and the byte-order mark is never drawn (the engine skips both);
    a lone surrogate is a byte string's byte that is not UTF-8, not text."""
    cp = ord(ch)
    if cp < 0x20 or 0x7F <= cp < 0xA0 or cp == 0xFEFF:
        return False
    return not 0xD800 <= cp < 0xE000


# --- the inputs ------------------------------------------------------------------------------

def _json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from _json_strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from _json_strings(v)


def _line_of(text, ch):
    """The first line of a file that holds ch as it stands or as a JSON escape."""
    for escaped in (ch, "\\u%04x" % ord(ch), "\\u%04X" % ord(ch)):
        at = text.find(escaped)
        if at >= 0:
            return text.count("\n", 0, at) + 1
    return None


def strings_of(path, text):
    """(line or None, text) pairs of what a file gives the game to draw."""
    if path.endswith(".json"):
        try:
            data = json.loads(text)
        except json.JSONDecodeError as e:
            raise SystemExit("webfont: %s is not JSON (%s)" % (path, e))
        return [(None, s) for s in _json_strings(data)]
    if path.endswith(".txt"):
        return [(i + 1, line) for i, line in enumerate(text.split("\n"))]
    raise SystemExit("webfont: %s is neither a language text (.txt) nor a template (.json)" % path)


def collect(paths):
    """Every character that needs a glyph, each with where it was first found
    ("file:line", or the file alone when the line cannot be told)."""
    where = {ch: "printable ASCII" for ch in PRINTABLE_ASCII}
    for path in sorted(paths):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for line, value in strings_of(path, text):
            for ch in value:
                if ch in where or not needs_glyph(ch):
                    continue
                if line is None:  # a JSON string: its line from the file's text
                    line_of_ch = _line_of(text, ch)
                else:
                    line_of_ch = line
                where[ch] = path if line_of_ch is None else "%s:%d" % (path, line_of_ch)
    return where


# --- the font --------------------------------------------------------------------------------

def font_cmap(path, face):
    from fontTools.ttLib import TTFont
    with TTFont(path, fontNumber=face, lazy=True) as font:
        return font.getBestCmap() or {}


def check(where, cmap, font_name):
    missing = [(ch, src) for ch, src in where.items() if ord(ch) not in cmap]
    if missing:
        lines = ["webfont: %s has no glyph for '%s' (U+%04X) from %s" % (font_name, ch, ord(ch), src)
                 for ch, src in missing]
        raise MissingGlyphs("\n".join(lines))


def subset(font, face, chars, out):
    """fontTools' subsetter (pyftsubset) on the chosen face of the collection."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
        f.write("".join("U+%04X\n" % ord(ch) for ch in sorted(chars)))
        unicodes = f.name
    try:
        subprocess.run([sys.executable, "-m", "fontTools.subset", font, "--font-number=%d" % face,
                        "--unicodes-file=" + unicodes, "--output-file=" + out,
                        # SDL_ttf draws glyph by glyph from the character map: the layout
                        # tables' alternates and ligatures would only add glyphs nobody draws.
                        "--layout-features=", "--notdef-outline",
                        # The font's licence travels with the cut: its copyright (0), trademark
                        # (7), licence (13) and licence address (14) records beside the names.
                        "--name-IDs=0,1,2,3,4,5,6,7,13,14"], check=True)
    finally:
        os.unlink(unicodes)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--font", required=True, help="the font file (a collection is fine)")
    ap.add_argument("--face", type=int, default=0, help="the face in a collection")
    ap.add_argument("--out", required=True, help="the subset font to write")
    ap.add_argument("--chars", help="also write the characters kept, one line each")
    ap.add_argument("inputs", nargs="+")
    args = ap.parse_args(argv)

    where = collect(args.inputs)
    name = "%s face %d" % (os.path.basename(args.font), args.face)
    try:
        check(where, font_cmap(args.font, args.face), name)
        subset(args.font, args.face, where.keys(), args.out)
        check(where, font_cmap(args.out, 0), os.path.basename(args.out))
    except MissingGlyphs as e:
        print(e, file=sys.stderr)
        if os.path.exists(args.out):
            os.unlink(args.out)  # so the next build tries again
        return 1
    if args.chars:
        with open(args.chars, "w", encoding="utf-8") as f:
            f.write("".join(ch + "\n" for ch in sorted(where)))
    print("webfont: %d characters from %d files, %s: %d bytes"
          % (len(where), len(args.inputs), os.path.basename(args.out), os.path.getsize(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
