#!/usr/bin/env python3
"""Clipped samples and levels of recordings of the mix (16-bit mono 22050 Hz, as SDL's disk
audio driver writes the game's device format): how many samples sit at full scale and in how
many seconds, the peak, the RMS of the whole, and the RMS of the 100 ms windows that sound.
    bench/mix/mix.py FILE.raw ..."""
import array
import math
import sys

RATE = 22050
WINDOW = RATE // 10


def db(x):
    return 20 * math.log10(x / 32768) if x > 0 else float("-inf")


def measure(path):
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    full = [i for i, s in enumerate(a) if s >= 32767 or s <= -32767]
    windows = [math.sqrt(sum(s * s for s in a[i:i + WINDOW]) / WINDOW)
               for i in range(0, len(a) - WINDOW, WINDOW)]
    sounding = [r for r in windows if r > 3]  # above the last bits of dither and fades
    rms = math.sqrt(sum(s * s for s in a) / len(a)) if a else 0
    act = math.sqrt(sum(r * r for r in sounding) / len(sounding)) if sounding else 0
    peak = max((abs(s) for s in a), default=0)
    print(f"{path}: {len(a) / RATE:.1f} s, {len(full)} clipped samples in "
          f"{len({i // RATE for i in full})} s, peak {db(peak):.2f} dBFS, RMS {db(rms):.2f} dBFS, "
          f"RMS while sounding {db(act):.2f} dBFS over {len(sounding) / 10:.1f} s")


for p in sys.argv[1:]:
    measure(p)
