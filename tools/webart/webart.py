#!/usr/bin/env python3
"""A texture for the page: one of artgen's PNGs as the smallest WebP that keeps its look.

The page's data is fetched before the lobby can be played, and artgen's PNGs are most of it.
Two encodings are tried:

- the picture cut to at most 256 colours by pngquant (which refuses below QUANT_QUALITY, and
  then the picture is kept whole), stored lossless. Text, thin lines and lamps stay sharp, and
  WebP packs a picture of few colours tighter than PNG does;
- lossy WebP (LOSSY_OPTIONS). Smooth gradients, such as the full-screen backgrounds, take a
  quarter of the bytes, but its halved colour resolution blurs small coloured detail.

The lossy one is kept only where it is the smaller and its PSNR against the PNG is at least
MIN_LOSSY_PSNR dB; the error is measured on the pixels the PNG shows (alpha above 0),
premultiplied, as a draw over any background shows them.

The game draws with linear filtering and straight alpha, so artgen gives the transparent
pixels beside a shape the shape's colour. pngquant gives every transparent pixel one colour;
those pixels get the PNG's colours back, and lossy WebP keeps them (-exact).

    webart.py --out FILE.webp IN.png

It prints one line: the choice, the bytes before and after, and the PSNR. The tools are
Debian's pngquant and cwebp (webp); the pictures are read with Python's PIL (python3-pil).
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageStat

QUANT_QUALITY = "70-100"
PNGQUANT_QUALITY_TOO_LOW = 99  # pngquant's exit status when it refuses
LOSSY_OPTIONS = ["-q", "90", "-m", "6", "-sharp_yuv", "-alpha_q", "100", "-exact"]
LOSSLESS_OPTIONS = ["-lossless", "-z", "9", "-exact"]
MIN_LOSSY_PSNR = 40.0


class ArtError(Exception):
    pass


def run(cmd, allowed=(0,)):
    try:
        done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    except FileNotFoundError as e:
        raise ArtError(f"{cmd[0]} not found ({e.strerror})") from e
    if done.returncode not in allowed:
        raise ArtError(f"{os.path.basename(cmd[0])} failed ({done.returncode}): "
                       f"{done.stderr.strip()}")
    return done.returncode


def load_rgba(path):
    try:
        with Image.open(path) as im:
            return im.convert("RGBA")
    except (OSError, ValueError) as e:
        raise ArtError(f"cannot read {path} ({e})") from e


def psnr(original, other):
    """PSNR in dB over the pixels the original shows, premultiplied RGBA; inf when equal."""
    shown = original.getchannel("A").point(lambda a: 255 if a > 0 else 0)
    if shown.getbbox() is None:
        return math.inf
    diff = ImageChops.difference(original.convert("RGBa"), other.convert("RGBa"))
    stat = ImageStat.Stat(diff, shown)
    mse = sum(stat.sum2) / (stat.count[0] * 4)
    return math.inf if mse == 0 else 10 * math.log10(255.0 ** 2 / mse)


def with_hidden_colours(quantized, original):
    """The quantized picture, its fully transparent pixels given the original's colours."""
    hidden = original.getchannel("A").point(lambda a: 255 if a == 0 else 0)
    out = quantized.copy()
    out.paste(original, (0, 0), hidden)
    return out


def encode(src, out, workdir):
    """Writes the chosen WebP to out; returns (choice, psnr)."""
    original = load_rgba(src)
    quant = os.path.join(workdir, "quantized.png")
    status = run(["pngquant", "--quality", QUANT_QUALITY, "--speed", "1", "--strip",
                  "--force", "--output", quant, "--", src],
                 allowed=(0, PNGQUANT_QUALITY_TOO_LOW))
    if status == PNGQUANT_QUALITY_TOO_LOW:
        kept, choice = original, "lossless (all colours)"
    else:
        kept, choice = with_hidden_colours(load_rgba(quant), original), "lossless (palette)"
    kept_png = os.path.join(workdir, "kept.png")
    kept.save(kept_png)
    lossless = os.path.join(workdir, "lossless.webp")
    run(["cwebp", "-quiet", *LOSSLESS_OPTIONS, kept_png, "-o", lossless])
    lossy = os.path.join(workdir, "lossy.webp")
    run(["cwebp", "-quiet", *LOSSY_OPTIONS, src, "-o", lossy])

    chosen, score = lossless, psnr(original, kept)
    if os.path.getsize(lossy) < os.path.getsize(lossless):
        lossy_score = psnr(original, load_rgba(lossy))
        if lossy_score >= MIN_LOSSY_PSNR:
            chosen, score, choice = lossy, lossy_score, "lossy"
    # Whole or not at all: a build stopped halfway leaves no file that looks made.
    part = out + ".part"
    with open(chosen, "rb") as f, open(part, "wb") as g:
        g.write(f.read())
    os.replace(part, out)
    return choice, score


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True, help="the WebP to write")
    parser.add_argument("png", help="artgen's PNG")
    args = parser.parse_args(argv)
    try:
        with tempfile.TemporaryDirectory() as workdir:
            choice, score = encode(args.png, args.out, workdir)
    except ArtError as e:
        print(f"webart: {args.png}: {e}", file=sys.stderr)
        return 1
    print(f"webart: {args.png}: {choice}, {os.path.getsize(args.png)} -> "
          f"{os.path.getsize(args.out)} bytes, PSNR {score:.1f} dB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
