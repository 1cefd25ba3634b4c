#!/usr/bin/env python3
"""Tests of webfont.py: what it collects, and that a character the font lacks stops it."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webfont  # noqa: E402


def make_font(path, chars):
    """A small TrueType font of ours: a square glyph for each character given."""
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen

    def square():
        pen = TTGlyphPen(None)
        pen.moveTo((100, 0))
        pen.lineTo((100, 700))
        pen.lineTo((500, 700))
        pen.lineTo((500, 0))
        pen.closePath()
        return pen.glyph()

    names = [".notdef"] + ["u%04X" % ord(ch) for ch in chars]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({ord(ch): "u%04X" % ord(ch) for ch in chars})
    fb.setupGlyf({name: square() for name in names})
    fb.setupHorizontalMetrics({name: (600, 100) for name in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Webfont Test", "styleName": "Regular",
                       "copyright": "Copyright test", "trademark": "Test is a mark",
                       "licenseDescription": "Test licence", "licenseInfoURL": "test:licence"})
    fb.setupOS2()
    fb.setupPost()
    fb.save(path)


class Collect(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_where_each_character_comes_from(self):
        paths = [
            self.write("English.txt", "\ufeffTitle:PLAY\r\nHint:\t彈珠\n"),
            self.write("Scene.json", '{"name": "Obj", "text": "\\u5929\\u5802", "size": [1, 2]}'),
            self.write("Words.txt", "Tip:天 ★\n"),
        ]
        where = webfont.collect(paths)
        txt, json_file, words = paths
        self.assertEqual(where["彈"], txt + ":2")
        self.assertEqual(where["天"], json_file + ":1")  # the first file in path order
        self.assertEqual(where["★"], words + ":1")
        self.assertEqual(where["A"], "printable ASCII")
        for absent in ["\ufeff", "\r", "\t"]:
            self.assertNotIn(absent, where)

    def test_code_is_not_read(self):
        with self.assertRaises(SystemExit):
            webfont.collect([self.write("Tip.cpp", 'auto s = "天";\n')])


class Main(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.font = os.path.join(self.dir.name, "font.ttf")
        make_font(self.font, webfont.PRINTABLE_ASCII + ["彈", "珠", "天"])
        self.out = os.path.join(self.dir.name, "out.ttf")
        self.chars = os.path.join(self.dir.name, "chars.txt")

    def run_tool(self, text):
        source = os.path.join(self.dir.name, "Chinese.txt")
        with open(source, "w", encoding="utf-8") as f:
            f.write(text)
        err = io.StringIO()
        with redirect_stderr(err), redirect_stdout(io.StringIO()):
            code = webfont.main(["--font", self.font, "--out", self.out, "--chars", self.chars,
                                 source])
        return code, err.getvalue(), source

    def test_subset_holds_exactly_what_is_used(self):
        code, err, _ = self.run_tool("Title:彈珠\n")
        self.assertEqual(code, 0, err)
        kept = set(webfont.font_cmap(self.out, 0))
        self.assertEqual(kept, {ord(ch) for ch in webfont.PRINTABLE_ASCII + ["彈", "珠"]})
        with open(self.chars, encoding="utf-8") as f:
            self.assertEqual(len(f.read().splitlines()), len(webfont.PRINTABLE_ASCII) + 2)

    def test_subset_keeps_the_licence_records(self):
        from fontTools.ttLib import TTFont
        code, err, _ = self.run_tool("Title:彈珠\n")
        self.assertEqual(code, 0, err)
        names = TTFont(self.out)["name"]
        for name_id, text in ((0, "Copyright test"), (7, "Test is a mark"),
                              (13, "Test licence"), (14, "test:licence")):
            self.assertEqual(str(names.getDebugName(name_id)), text, "name ID %d" % name_id)

    def test_a_character_the_font_lacks_fails_naming_it_and_its_file(self):
        with open(self.out, "w") as f:
            f.write("a subset of an earlier build")
        code, err, source = self.run_tool("Title:彈珠\nHint:天堂\n")
        self.assertEqual(code, 1)
        self.assertIn("has no glyph for '堂' (U+5802) from %s:2" % source, err)
        self.assertNotIn("'天'", err)
        self.assertFalse(os.path.exists(self.out), "a stale subset would let the next build pass")


if __name__ == "__main__":
    try:
        import fontTools  # noqa: F401
    except ImportError:
        print("webfont tests: fontTools is not installed (python3-fonttools)", file=sys.stderr)
        sys.exit(77)
    unittest.main()
