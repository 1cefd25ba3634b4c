#!/usr/bin/env python3
"""Machine 15's return for a pocket distribution, worked out exactly, and the best one the field
rule allows.

    python3 tools/fieldgen/return15.py                       # the best field within the rule
    python3 tools/fieldgen/return15.py --shares 0.05,0.07,...  # the return of given pocket shares
    python3 tools/fieldgen/return15.py --sim out.json          # ... of a simulator run's landings

A play is 15 balls, each settling in pocket n with probability p[n]; lamp n is lit when pocket n
holds a ball; the play pays the rate of the first complete pattern of rows 1-7 of the pay table,
which is read from the game's own header. Because the rates never rise down the table, the pay
is the best rate among the complete rows, so

    E[pay] = sum over k >= 1 of P(some row of rate >= k is complete),

and the chance that every lamp of a set S is lit is, by inclusion and exclusion over the lamps
of S left dark, sum over T in S of (-1)^|T| (1 - p(T))^15. The balls of one play are taken as
independent; the simulator measures what the physics adds.

The field rule keeps every pocket between a third and three times its fair share (1/45 and 1/5
of the balls). Lamps 3, 6, 9, 12 and 15 are in no paid row, so the best field gives them the
least the rule allows; the search moves share between pairs of the other pockets while that
raises the return.
"""
import argparse
import itertools
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.join(HERE, "..", "..", "game", "game15", "PatternTable15.hpp")
LAMPS = 15
BALLS = 15
LOW, HIGH = 1.0 / (3 * LAMPS), 3.0 / LAMPS


def read_table(path=HEADER):
    """Rows 1-7 of kLineData as (set of lamps, rate)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    body = text[text.index("kLineData"):]
    rows = re.findall(r"\{([-\d,\s]+)\}", body[:body.index("}};") + 1])
    table = [[int(v) for v in r.split(",")] for r in rows]
    if len(table) != 8 or any(len(r) != 12 for r in table):
        sys.exit("return15: cannot read the pattern table in %s" % path)
    return [(frozenset(v for v in r[:10] if v > 0), r[11]) for r in table[1:]]


def all_lit(p, lamps, memo):
    key = frozenset(lamps)
    if key not in memo:
        total = 0.0
        items = sorted(key)
        for k in range(len(items) + 1):
            for dark in itertools.combinations(items, k):
                total += (-1) ** k * (1.0 - sum(p[n - 1] for n in dark)) ** BALLS
        memo[key] = total
    return memo[key]


def any_complete(p, rows, memo):
    """P(at least one of the lamp sets is all lit), by inclusion and exclusion over the rows."""
    total = 0.0
    for k in range(1, len(rows) + 1):
        for pick in itertools.combinations(rows, k):
            total += (-1) ** (k + 1) * all_lit(p, frozenset().union(*pick), memo)
    return total


def expected_pay(p, table):
    memo = {}
    rates = sorted({r for _, r in table if r > 0})
    pay, prev = 0.0, 0
    for k in rates:
        rows = [s for s, r in table if r >= k]
        # Drop rows that contain another row of the list: they add nothing to the union.
        rows = [s for s in rows if not any(o < s for o in rows)]
        pay += (k - prev) * any_complete(p, rows, memo)
        prev = k
    return pay


def best_field(table, step=0.002):
    paid = sorted(set().union(*(s for s, _ in table)))
    p = [LOW] * LAMPS
    free = 1.0 - LOW * (LAMPS - len(paid))
    for n in paid:
        p[n - 1] = free / len(paid)
    best = expected_pay(p, table)
    while step > 1e-5:
        improved = False
        for a, b in itertools.permutations(paid, 2):
            q = list(p)
            d = min(step, q[b - 1] - LOW, HIGH - q[a - 1])
            if d <= 1e-12:
                continue
            q[a - 1] += d
            q[b - 1] -= d
            v = expected_pay(q, table)
            if v > best + 1e-12:
                p, best, improved = q, v, True
        if not improved:
            step /= 2
    return p, best


def report(p, table):
    print("pocket shares (x fair share):")
    print("  " + "  ".join("%d:%.2f" % (n + 1, p[n] * LAMPS) for n in range(LAMPS)))
    print("return to player: %.4f" % expected_pay(p, table))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--shares", help="comma-separated pocket shares 1-15 (normalised)")
    ap.add_argument("--sim", help="a simulator JSON: its pocket histogram")
    a = ap.parse_args()
    table = read_table()
    if a.shares or a.sim:
        if a.sim:
            with open(a.sim, encoding="utf-8") as f:
                counts = json.load(f)["landed"]
        else:
            counts = [float(v) for v in a.shares.split(",")]
        if len(counts) != LAMPS or sum(counts) <= 0:
            sys.exit("return15: need %d non-negative shares" % LAMPS)
        report([c / sum(counts) for c in counts], table)
        return 0
    even = [1.0 / LAMPS] * LAMPS
    print("even field:")
    report(even, table)
    p, _ = best_field(table)
    print("best field within a third and three times the fair share:")
    report(p, table)
    return 0


if __name__ == "__main__":
    sys.exit(main())
