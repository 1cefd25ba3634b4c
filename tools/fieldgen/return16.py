#!/usr/bin/env python3
"""Machine 16's return for a pocket distribution, worked out exactly.

    python3 tools/fieldgen/return16.py --shares 0.05,0.07,...   # the return of given pocket shares
    python3 tools/fieldgen/return16.py --sim out.json           # ... of a simulator run's landings

A play is 16 balls, each settling in pocket n with probability p[n]; lamp n is lit when pocket n
holds a ball. The chance that the lit lamps are at most the set T is p(T)^16; Moebius inversion
over the 2^16 sets gives the chance that they are exactly S, and the pay of each S comes from
the lines and multipliers of the game's own header (LineTable16.hpp). The free lamp is drawn
uniformly and pays the bet when the first ball settles in it: 1/16 of the bet whatever the
shares. The balls of one play are taken as independent; the simulator measures what the
physics adds (balls that stack on a settled ball, plays whose first ball is not the first to
settle).
"""
import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.join(HERE, "..", "..", "game", "game16", "LineTable16.hpp")
LAMPS = 16
BALLS = 16


def read_table(path=HEADER):
    """The ten lines as bit masks, the two diagonals' indices and the multipliers."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("kLines"):text.index("kDiagonal1")]
    lines = [[int(v) for v in r.split(",")] for r in re.findall(r"\{(\d[\d,\s]*)\}", body)]
    rate = re.search(r"kWinRate\{([\d,\s]+)\}", text)
    diag = re.search(r"kDiagonal1 = (\d+), kDiagonal2 = (\d+)", text)
    if len(lines) != 10 or any(len(r) != 4 for r in lines) or not rate or not diag:
        sys.exit("return16: cannot read the line table in %s" % path)
    masks = [sum(1 << (n - 1) for n in r) for r in lines]
    return masks, (int(diag.group(1)), int(diag.group(2))), [int(v) for v in rate.group(1).split(",")]


def multiplier(lit, masks, diagonals, rates):
    done = [(lit & m) == m for m in masks]
    lines = sum(done)
    if lines < 2:
        return 0
    if lines <= 4:
        return rates[lines - 2]
    if lines == 5:
        return rates[4] if done[diagonals[0]] and done[diagonals[1]] else rates[3]
    return rates[8] if lines >= 9 else rates[lines - 1]


def expected_return(p, table):
    """(return to player, share of plays with a single line, share of plays that pay)."""
    masks, diagonals, rates = table
    full = 1 << LAMPS
    at_most = [0.0] * full
    for s in range(full):
        total = 0.0
        for n in range(LAMPS):
            if s >> n & 1:
                total += p[n]
        at_most[s] = total ** BALLS
    exact = at_most
    for n in range(LAMPS):
        bit = 1 << n
        for s in range(full):
            if s & bit:
                exact[s] -= exact[s ^ bit]
    pay = one_line = paying = 0.0
    for s in range(full):
        q = exact[s]
        if q <= 0:
            continue
        m = multiplier(s, masks, diagonals, rates)
        pay += q * m
        if m > 0:
            paying += q
        elif any((s & k) == k for k in masks):
            one_line += q
    return pay + 1.0 / LAMPS, one_line, paying


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--shares", help="comma-separated pocket shares 1-16 (normalised)")
    ap.add_argument("--sim", help="a simulator JSON: its landings")
    a = ap.parse_args()
    if a.sim:
        with open(a.sim, encoding="utf-8") as f:
            counts = json.load(f)["landed"]
    elif a.shares:
        counts = [float(v) for v in a.shares.split(",")]
    else:
        counts = [1.0] * LAMPS
    if len(counts) != LAMPS or min(counts) < 0 or sum(counts) <= 0:
        sys.exit("return16: need %d non-negative shares" % LAMPS)
    p = [c / sum(counts) for c in counts]
    rtp, one_line, paying = expected_return(p, read_table())
    print("pocket shares (x fair share):")
    print("  " + "  ".join("%d:%.2f" % (n + 1, p[n] * LAMPS) for n in range(LAMPS)))
    print("return to player: %.4f (plays paying: %.3f, a single line: %.3f)"
          % (rtp, paying, one_line))
    return 0


if __name__ == "__main__":
    sys.exit(main())
