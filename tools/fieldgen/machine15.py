#!/usr/bin/env python3
"""Rewrites the pins and rails of the machine-15 playfield (Prefabs/PinBallGame/PinBallGame_15).

    python3 tools/fieldgen/machine15.py [--template FILE] [--out FILE] [--set '{"param": value}']

Only the pins and the rails (Rail_1, Rail_1_Look, ...) are the generator's: every other node of
the template (walls, guides, pockets, partitions, lamps, the panel) is read from the template and
written back untouched, in place.
The code fixes the pocket row (pocket n at x = 20 + 29 (n - 1), partitions half way between),
the launcher, the lane right of x = 445 and the field left of x = 430; the pins live in PARAMS.

The field has two parts. Above the pocket row the upper field steers the ball round the lamp
board: rows under the roof and two side channels on a diamond lattice. Just above the pockets the
gate rows spread the balls over the pockets: their pitch is the pocket pitch, with one row over
the partition tops and the next over the pocket centres, so every pocket sees the same gate and
no pocket sits in the shadow of a lattice pin (a lattice of another pitch starves the pockets it
beats against). The six centre pins of the lowest gate row are 釘子m001-m006; the outer columns
of the side channels carry 釘子L1-L5 and 釘子R1-R5.

The pay table decides where the balls should go. Lamps 3, 6, 9, 12 and 15 are in no paid
pattern, so their pockets get a pin over the middle in the gate rows, which sends a falling ball
to a neighbour, and pocket 15, against the lane wall, a rail from the wall over its mouth;
return15.py works out what return a share of the pockets gives.

A gap narrower than the ball between two colliders can hold a ball that lands on it, and the ball
does not turn, so pins carry no friction and the clearance check refuses a field with such a gap.
Measure every change with `pachinko sim --machine 15 --plays 2000`.
"""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATE = os.path.join(HERE, "..", "..", "assets", "Prefabs", "PinBallGame", "PinBallGame_15.json")

BALL = 18.0          # ball diameter
PIN_R = 4.0          # pin radius
CLEARANCE = 20.0     # narrowest gap a ball passes without lodging (ball plus a margin)
WALL_LEFT = 8.0      # inner face of the left wall
WALL_RIGHT = 439.0   # Wall_Right1, the field side of the lane
POCKET_X0, POCKET_PITCH, POCKETS = 20.0, 29.0, 15
PARTITION_TOP = 320.0  # the points of the partitions between the pockets

PARAMS = {
    "pin_rest": 0.3,   # chosen by the simulator: at 0.45 pockets 3 and 14 starve
    # Upper field: rows from the roof down, each (y, [x, ...]).
    "upper": [
        [752, [34, 70, 106, 142, 178, 214, 250, 286, 322, 358]],
        [721, [52, 88, 124, 160, 304, 340]],
        [690, [34, 70, 106, 358]],
        [659, [52, 88, 340]],
        [628, [34, 70, 106, 358, 394]],
        [597, [52, 88, 340, 376, 412]],
        [566, [34, 70, 106, 358, 394]],
        [535, [52, 88, 340, 376, 412]],
        [504, [34, 70, 106, 358, 394]],
        [473, [52, 88, 340, 376, 412]],
        [442, [34, 70, 106, 358, 394]],
    ],
    # Gate rows over the pockets, from the top down: y, "partition" or "pocket" (which x the
    # pins stand over) and the indices used (pocket i + 1; partition i lies right of pocket i + 1).
    "gates": [
        [409, "partition", [1, 2, 3, 4, 7, 8, 9, 10, 12]],
        [380, "pocket", [2, 8, 11]],
        [349, "partition", [1, 2, 5, 6, 8, 9, 12]],
    ],
    # Splitters: a pin over the middle of each listed pocket, low enough to knock a ball falling
    # for that pocket into a neighbour; the gate pins too close to a splitter make way for it.
    "split_y": 341,
    "splitters": [8],
    # Rails: drawn guide edges [[x0, y0], [x1, y1]] that carry the balls they catch down to
    # their lower end.
    "rails": [[[439, 352], [425, 340]]],  # over pocket 15, from the lane wall
    "rail_rest": 0.15,
    # Lids: [pocket, side(, reach)] puts a rail over the pocket's mouth from the point of the
    # partition on that side (-1 left, 1 right) up to `reach` (2 unless given) past the middle.
    # A ball that lands on it rolls over into the neighbour; only a ball coming in sideways
    # under its free end drops in. A lid that reaches 6 short of the middle holds balls, and so
    # do lids over neighbouring pockets.
    "lids": [[3, -1], [6, 1], [9, -1, -5], [12, 1]],
    "lid_rise": 20,
}

L_NAMES = ["釘子L%d" % i for i in range(1, 6)]
R_NAMES = ["釘子R%d" % i for i in range(1, 6)]
M_NAMES = ["釘子m%03d" % i for i in range(1, 7)]


def pin_node(name, x, y, rest):
    return {
        "name": name,
        "position": [round(x, 2), float(y), 5],
        "components": [
            {"type": "CircleCollider", "radius": PIN_R, "restitution": rest, "friction": 0.0},
            {"type": "Sprite", "texture": "Textures/Machine/pin", "size": [8, 8]},
        ],
    }


def gate_x(kind, i):
    if kind == "pocket":
        return POCKET_X0 + POCKET_PITCH * i
    return POCKET_X0 + POCKET_PITCH * (i + 0.5)


def lid_rails(p):
    rails = []
    for lid in p["lids"]:
        n, side = lid[0], lid[1]
        reach = lid[2] if len(lid) > 2 else 2  # how far the free end reaches past the middle
        x = POCKET_X0 + POCKET_PITCH * (n - 1)
        rails.append([[x + side * POCKET_PITCH / 2, PARTITION_TOP],
                      [x - side * reach, PARTITION_TOP + p["lid_rise"]]])
    return rails


def rails_of(p):
    return p["rails"] + lid_rails(p)


def layout(p):
    """Returns [(name, x, y)] for every pin of the field."""
    pins = []
    for y, xs in p["upper"]:
        for x in xs:
            pins.append(["Pin", float(x), float(y)])
    # Named side pins: the outermost pin of every other row of each side channel, top down.
    side = [q for q in pins if 400 < q[2] < 700]
    for names, outer, first in ((L_NAMES, min, 0), (R_NAMES, max, 1)):
        half = [q for q in side if (q[1] < 215) == (outer is min)]
        col = [outer((q for q in half if q[2] == y), key=lambda q: q[1])
               for y in sorted({q[2] for q in half}, reverse=True)]
        for name, q in zip(names, col[first::2]):
            q[0] = name
    for y, kind, used in p["gates"]:
        row = [["Pin", gate_x(kind, i), float(y)] for i in used]
        pins.extend(row)
    for n in p["splitters"]:
        x = POCKET_X0 + POCKET_PITCH * (n - 1)
        pins = [q for q in pins if q[2] > 400 or math.hypot(q[1] - x, q[2] - p["split_y"]) >= 2 * PIN_R + CLEARANCE]
        pins.append(["Pin", x, float(p["split_y"])])
    # Gate pins make way for the rails.
    pins = [q for q in pins if q[2] > 400 or all(
        seg_point(a, b, (q[1], q[2])) >= PIN_R + CLEARANCE for a, b in rails_of(p))]
    lowest = min(p["gates"], key=lambda g: g[0])[0]
    bottom = sorted((q for q in pins if q[2] == lowest), key=lambda q: q[1])
    mid = (len(bottom) - len(M_NAMES)) // 2
    for name, q in zip(M_NAMES, bottom[mid:mid + len(M_NAMES)]):
        q[0] = name
    return [tuple(q) for q in pins]


def check(pins):
    errors = []
    for n, (na, x, y) in enumerate(pins):
        if not WALL_LEFT < x < 430:
            errors.append("%s at (%g, %g) outside the field" % (na, x, y))
        for wall in (WALL_LEFT, WALL_RIGHT):
            gap = abs(x - wall) - PIN_R
            if gap < CLEARANCE and 400 > y:  # the walls' lower part beside the gate rows
                errors.append("%s at (%g, %g) leaves %.1f to the wall" % (na, x, y, gap))
        for nb, xb, yb in pins[n + 1:]:
            gap = math.hypot(x - xb, y - yb) - 2 * PIN_R
            if gap < CLEARANCE:
                errors.append("%s (%g, %g) and %s (%g, %g) %.1f apart" % (na, x, y, nb, xb, yb, gap))
    return errors


def rail_nodes(k, a, b, rest):
    """The collider and, drawn along it, the rail a player sees."""
    (x0, y0), (x1, y1) = a, b
    collider = {"name": "Rail_%d" % k, "position": [0, 0, 5],
                "components": [{"type": "EdgeCollider", "points": [[x0, y0], [x1, y1]],
                                "restitution": rest, "friction": 0.0}]}
    look = {"name": "Rail_%d_Look" % k, "position": [(x0 + x1) / 2, (y0 + y1) / 2, 5],
            "components": [{"type": "Sprite", "texture": "Textures/Machine/floor",
                            "size": [round(math.hypot(x1 - x0, y1 - y0), 2), 4]}],
            "angle": round(math.degrees(math.atan2(y1 - y0, x1 - x0)), 2)}
    return [collider, look]


def seg_point(a, b, q):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, ((q[0] - a[0]) * dx + (q[1] - a[1]) * dy) / (dx * dx + dy * dy)))
    return math.hypot(a[0] + t * dx - q[0], a[1] + t * dy - q[1])


def check_rails(pins, rails):
    errors = []
    for k, (a, b) in enumerate(rails, 1):
        for na, x, y in pins:
            gap = seg_point(a, b, (x, y)) - PIN_R
            if gap < CLEARANCE:
                errors.append("%s at (%g, %g) leaves %.1f to Rail_%d" % (na, x, y, gap, k))
        # The partitions' points, on which a ball could sit against the rail.
        for i in range(POCKETS - 1):
            tip = (POCKET_X0 + POCKET_PITCH * (i + 0.5), PARTITION_TOP)
            gap = seg_point(a, b, tip)
            if 0.5 < gap < CLEARANCE:
                errors.append("Rail_%d leaves %.1f to the partition at x %g" % (k, gap, tip[0]))
        # A rail hangs from a wall or stands clear of both.
        walls = [min(abs(e[0] - WALL_LEFT), abs(e[0] - WALL_RIGHT)) for e in (a, b)]
        if min(walls) > 0.5 and min(walls) < CLEARANCE:
            errors.append("Rail_%d leaves %.1f to the wall" % (k, min(walls)))
    return errors


def is_pin(node):
    name = node.get("name", "")
    return name == "Pin" or name.startswith("釘子")


def is_generated(node):
    return is_pin(node) or node.get("name", "").startswith("Rail_")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--template", default=TEMPLATE)
    ap.add_argument("--out")
    ap.add_argument("--set", default="{}", help="JSON object overriding PARAMS")
    args = ap.parse_args()
    p = dict(PARAMS)
    p.update(json.loads(args.set))
    with open(args.template, encoding="utf-8") as f:
        root = json.load(f)
    pins = layout(p)
    errors = check(pins) + check_rails(pins, rails_of(p))
    if errors:
        sys.exit("refused:\n  " + "\n  ".join(errors))
    kids = root["children"]
    at = next(i for i, n in enumerate(kids) if is_generated(n))
    rest = [n for n in kids if not is_generated(n)]
    nodes = [pin_node(na, x, y, p["pin_rest"]) for na, x, y in pins]
    for k, (a, b) in enumerate(rails_of(p), 1):
        nodes += rail_nodes(k, a, b, p["rail_rest"])
    root["children"] = rest[:at] + nodes + rest[at:]
    out = args.out or args.template
    with open(out, "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%s: %d pins, %d rails" % (out, len(pins), len(rails_of(p))))


if __name__ == "__main__":
    main()
