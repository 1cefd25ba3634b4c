#!/usr/bin/env python3
"""Tests of webart.py: which encoding a picture gets, and that the hidden colours survive."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webart  # noqa: E402


def gradient(size=256):
    """An opaque diagonal gradient, as smooth as the backgrounds."""
    im = Image.new("RGBA", (size, size))
    im.putdata([(x, y, (x + y) // 2, 255) for y in range(size) for x in range(size)])
    return im


def lattice(size=128):
    """One-pixel red and green lines over the gradient, like the lamps and the pay tables'
    text: lossy WebP is the smaller here, but blurs the lines' colour."""
    im = gradient(size)
    d = ImageDraw.Draw(im)
    for i in range(0, size, 12):
        d.line([(i, 0), (i, size)], fill=(230, 20, 20, 255))
        d.line([(0, i + 2), (size, i + 2)], fill=(20, 220, 40, 255))
    return im


def disc_with_bleed(size=64):
    """A red disc on transparency whose transparent pixels carry the disc's colour (artgen's
    edge bleed), with transparent black further out."""
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.ellipse([8, 8, size - 9, size - 9], fill=(200, 30, 30, 0))  # the bleed ring
    d.ellipse([12, 12, size - 13, size - 13], fill=(200, 30, 30, 255))
    return im


class WebArt(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def convert(self, picture, name="art"):
        src = os.path.join(self.dir.name, name + ".png")
        out = os.path.join(self.dir.name, name + ".webp")
        if isinstance(picture, Image.Image):
            picture.save(src)
        else:
            with open(src, "wb") as f:
                f.write(picture)
        printed, errors = io.StringIO(), io.StringIO()
        with redirect_stdout(printed), redirect_stderr(errors):
            status = webart.main(["--out", out, src])
        return status, out, printed.getvalue() + errors.getvalue()

    def test_smooth_pictures_go_lossy_and_sharp_ones_lossless(self):
        for name, picture, choice in [("gradient", gradient(), "lossy"),
                                      ("lattice", lattice(), "lossless")]:
            with self.subTest(name):
                status, out, said = self.convert(picture, name)
                self.assertEqual(status, 0, said)
                self.assertIn(f": {choice}", said)
                with Image.open(out) as got:
                    self.assertEqual(got.format, "WEBP")
                    self.assertEqual(got.size, picture.size)
                    score = webart.psnr(picture, got.convert("RGBA"))
                self.assertGreaterEqual(score, webart.MIN_LOSSY_PSNR)

    def test_lossy_that_is_smaller_but_blurred_is_refused(self):
        status, out, said = self.convert(lattice())
        self.assertEqual(status, 0, said)
        lossy = os.path.join(self.dir.name, "lossy.webp")
        webart.run(["cwebp", "-quiet", *webart.LOSSY_OPTIONS,
                    os.path.join(self.dir.name, "art.png"), "-o", lossy])
        self.assertLess(os.path.getsize(lossy), os.path.getsize(out))
        with Image.open(lossy) as got:
            self.assertLess(webart.psnr(lattice(), got.convert("RGBA")), webart.MIN_LOSSY_PSNR)

    def test_transparent_pixels_keep_the_colour_beside_the_shape(self):
        picture = disc_with_bleed()
        status, out, said = self.convert(picture)
        self.assertEqual(status, 0, said)
        with Image.open(out) as got:
            got = got.convert("RGBA")
            for x, y in [(10, 32), (32, 9)]:  # in the bleed ring
                self.assertEqual(picture.getpixel((x, y))[3], 0)
                r, g, b, a = got.getpixel((x, y))
                self.assertEqual(a, 0)
                self.assertGreater(r, 150, (x, y))
                self.assertLess(g + b, 100, (x, y))

    def test_a_file_that_is_no_picture_fails_with_its_name_and_writes_nothing(self):
        status, out, said = self.convert(b"not a picture", "broken")
        self.assertEqual(status, 1)
        self.assertIn("broken.png", said)
        self.assertEqual(said.count("\n"), 1)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
