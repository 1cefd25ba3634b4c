#!/usr/bin/env python3
"""Writes the machine-16 template (Prefabs/PinBallGame/PinBallGame_16) with its playfield.

    python3 tools/fieldgen/machine16.py [--out FILE] [--set '{"param": value, ...}'] [--check]

The playfield is data the code relies on by name and coordinate: the launcher at (459, 186), the
lane right of x = 445, the return channel floor Wall_Down1 on which a ball stands at y = 186, the
pockets WallDown01-16 under Wall_Down centred at x = 20 + 27.25 (n - 1) with a ball resting at
y = 270, small lamps at y = 320, Wall_Up and Wall_Right1, the named pins. Everything else is the
designer's and lives in PARAMS below; tune them with `pachinko sim --machine 16`.

Two physical facts shape the field. The ball does not turn (fixed rotation), so any friction on a
pin lets it rest on a slope shallower than atan(friction): pins and partitions carry none. And a
gap narrower than the ball between two colliders holds a ball that lands on it: the clearance
check below refuses such a field.
"""
import argparse
import json
import math
import os
import random
import sys

BALL = 18.0          # ball diameter
PIN_R = 4.0          # pin radius
CLEARANCE = 20.0     # narrowest gap a ball passes without lodging (ball plus a margin)

PARAMS = {
    # Jitter of the pin lattices. The return is set by each line's weakest pockets
    # (return16.py works it out from pocket shares): of the seeds tried with the simulator,
    # this one keeps the house's share and lights every lamp in at least a third of its fair
    # share of plays.
    "seed": 473,
    "jitter": (1.0, 1.0),    # +- x, y jitter of lattice pins
    "pin_rest": 0.45,        # pin restitution
    "pitch": (36.0, 30.0),   # lattice pitch x, y; odd rows shifted by half a pitch
    # Pins under the roof, rows from y0 to y1 between x0 and x1. They stop short of the lane
    # top, where a pin would knock a fresh launch back into the lane.
    "top": {"y0": 722, "y1": 752, "x0": 40, "x1": 370},
    # Side channels beside the lamp board; a row that leaves a lane free along the wall gets
    # a pin touching the wall.
    "side_left": {"y0": 478, "y1": 658, "x0": 44, "x1": 80, "walls": "l"},
    "side_right": {"y0": 478, "y1": 658, "x0": 350, "x1": 410, "walls": "r"},
    # Guide rails under the side channels, each from its outer end down to its inner end, where
    # the balls it caught drop off: the outer pair feeds the pockets under the channels, the
    # inner pair the middle ones, and the gaps beside the walls the end pockets. Mirrored
    # about x = 224.5, the middle of the field.
    "rails": [[[26.06, 452], [80.47, 430.23]], [[106.47, 436], [168.46, 407.05]],
              [[422.94, 452], [368.53, 430.23]], [[342.53, 436], [280.54, 407.05]]],
    "rail_rest": 0.1,
    # Roads: lines of pins [x0, y0, x1, y1, spacing] that lead balls and leak through their
    # gaps (none on this field; kept for trying).
    "roads": [],
    "road_rest": 0.2,
    # The spreading lattice above the pockets.
    # Its lowest row stands clear of the small lamps (y 320). Jitter seed and restitution
    # chosen with the simulator: the field is chaotic in them, and most choices starve a pocket.
    "low": {"y0": 344, "y1": 368, "x0": 35, "x1": 420, "rest": 0.4106, "walls": "lr",
            "pitch": (36, 24)},
    "lane_outer": 470.0,     # outer wall of the launch lane
    "lane_arc_r": 46.0,      # radius of the curve at the lane top
    "lane_wall_top": 760.0,  # top of the lane's inner wall Wall_Right1
    "board": True,           # the lamp board is an obstacle (roof and sides)
}

WALL_L, LANE_X, ROOF_Y = 4.0, 445.0, 792.0


def pocket_x(n):
    return 20 + 27.25 * (n - 1)


# ---- template building blocks -------------------------------------------------------------

def obj(name, pos, comps=None, children=None, active=None):
    o = {"name": name, "position": pos}
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def sprite(tex, size, color=None):
    d = {"type": "Sprite", "size": size}
    if tex:
        d["texture"] = tex
    if color:
        d["color"] = color
    return d


def edge(name, pts, rest, fr=0.0, extra=None):
    comps = [{"type": "EdgeCollider", "points": [[round(x, 2), round(y, 2)] for x, y in pts],
              "restitution": rest, "friction": fr}]
    return obj(name, [0, 0, 5], comps + (extra or []))


def word(key):
    return {"type": "LoadWord", "keyWord": key}


def label(name, pos, text, size=(200, 40), fs=22, key=None):
    # Every text here changes with the language or the play, so each shrinks to fit its box.
    comps = [{"type": "Label", "size": list(size), "text": text, "fontSize": fs, "outline": True,
              "align": "center", "fit": True}]
    if key:
        comps.append(word(key))
    return obj(name, pos, comps)


# ---- the field ----------------------------------------------------------------------------

class Field:
    """Colliders as plain geometry too, for the clearance check."""

    def __init__(self, p):
        self.p = p
        self.nodes = []
        self.circles = []   # (x, y, r, name)
        self.segments = []  # ((x0, y0), (x1, y1), name)
        self.rng = random.Random(p["seed"])

    def add_edge(self, name, pts, rest, fr=0.0, extra=None, offset=(0, 0)):
        self.nodes.append(edge(name, pts, rest, fr, extra))
        for a, b in zip(pts, pts[1:]):
            self.segments.append(((a[0] + offset[0], a[1] + offset[1]),
                                  (b[0] + offset[0], b[1] + offset[1]), name))

    def add_pin(self, x, y, name="Pin", rest=None):
        self.circles.append((x, y, PIN_R, name))
        rest = self.p["pin_rest"] if rest is None else rest
        node = obj(name, [round(x, 2), round(y, 2), 5],
                   [{"type": "CircleCollider", "radius": PIN_R, "restitution": rest,
                     "friction": 0.0},
                    sprite("Textures/Machine/pin", [8, 8])])
        self.nodes.append(node)
        return node

    def lattice(self, box, keep=lambda x, y: True):
        """Offset rows of pins. A row that leaves a free lane along a wall ("walls": "l", "r"
        or "lr") gets a pin touching that wall, so no ball drops straight down a gutter."""
        rest = box.get("rest")
        px, py = box.get("pitch", self.p["pitch"])
        jx, jy = self.p["jitter"]
        row, y = 0, box["y0"]
        while y <= box["y1"] + 0.01:
            x = box["x0"] + (px / 2 if row % 2 else 0)
            first, last = None, None
            while x <= box["x1"] + 0.01:
                if keep(x, y):
                    self.add_pin(x + self.rng.uniform(-jx, jx), y + self.rng.uniform(-jy, jy),
                                 rest=rest)
                    first = x if first is None else first
                    last = x
                x += px
            walls = box.get("walls", "")
            if "l" in walls and first is not None and first - PIN_R - WALL_L >= CLEARANCE + 2 * PIN_R + 2 * self.p["jitter"][0]:
                self.add_pin(WALL_L + PIN_R, y, rest=rest)
            if "r" in walls and last is not None and LANE_X - PIN_R - last >= CLEARANCE + 2 * PIN_R + 2 * self.p["jitter"][0]:
                self.add_pin(LANE_X - PIN_R, y, rest=rest)
            y += py
            row += 1


def build_walls(f):
    f.nodes.append(obj("Background", [240, 427, 10],
                       [sprite("Textures/Machine/cabinet16_bg", [480, 854])]))
    # Left wall with a rounded top corner, so a ball running left along the roof turns down
    # instead of knocking into a corner.
    corner = [[4, 170], [4, 752]]
    for k in range(1, 9):
        a = math.radians(180 - 90 * k / 8)
        corner.append([44 + 40 * math.cos(a), 752 + 40 * math.sin(a)])
    f.add_edge("Wall_Left", corner, 0.3)
    # Lane top: a quarter circle that turns a strong launch left into the field.
    # The launcher stands at x = 459, so the ball rises with its right side at 468: an outer wall
    # just beyond that makes the curve tangent to the ball's path, and a strong launch follows it
    # round into the field instead of losing its speed against it.
    outer, r = f.p["lane_outer"], f.p["lane_arc_r"]
    cx, cy = outer - r, ROOF_Y - 2 - r
    arc = [[outer, cy - 4]]
    for k in range(0, 13):
        a = math.radians(90 * k / 12)
        arc.append([cx + r * math.cos(a), cy + r * math.sin(a)])
    f.add_edge("Lane_Top", arc, 0.2)
    # The roof from the end of the curve: a ball that touches it moving right, back towards the
    # lane, is turned down.
    f.add_edge("Wall_Up", [[cx, cy + r], [44, ROOF_Y]], 0.3)
    f.add_edge("Lane_Outer", [[outer, 165], [outer, cy - 4]], 0.1)
    # The lane's inner wall: its top ends below the lane curve so a launch enters the field.
    # It reaches as high as a ball leaving the curve allows, so that a ball bouncing right in
    # the top of the field does not drop back into the lane.
    top = f.p["lane_wall_top"]
    half = (top - 200) / 2
    wall = obj("Wall_Right1", [LANE_X, 200 + half, 5],
               [{"type": "EdgeCollider", "points": [[0, -half], [0, half]], "restitution": 0.1,
                 "friction": 0.0},
                sprite("Textures/Machine/floor", [4, top - 200])])
    f.nodes.append(wall)
    f.segments.append(((LANE_X, 200), (LANE_X, top), "Wall_Right1"))
    # Return channel: a ball on it stands at y = 186 and rolls right to the launcher.
    f.add_edge("Wall_Down1", [[4, 180], [447, 177], [447, 168], [478, 168]], 0.0)
    f.nodes.append(obj("Floor_Rail", [240, 174, 6], [sprite("Textures/Machine/floor", [476, 8])]))


def build_pockets(f):
    pockets = []
    for n in range(1, 17):
        pockets.append(obj("WallDown%02d" % n, [round(pocket_x(n), 3), 259, 5],
                           [{"type": "BoxCollider", "size": [24, 4], "restitution": 0.0,
                             "friction": 0.6},
                            sprite("Textures/Machine/floor", [24, 4])]))
    f.nodes.append(obj("Wall_Down", [0, 0, 5], None, pockets))
    # Partitions between the pockets, pointed on top so that no ball comes to rest on one.
    shape = [[-1.5, -20], [1.5, -20], [1.5, 14], [0, 20], [-1.5, 14]]
    for k in range(17):
        x = max(6.4, pocket_x(k + 0.5))
        f.nodes.append(obj("隔板", [round(x, 3), 279, 5],
                           [{"type": "PolygonCollider", "points": shape, "restitution": 0.2,
                             "friction": 0.0},
                            sprite("Textures/Machine/partition", [4, 40])]))
        f.segments.append(((x, 259), (x, 299), "隔板"))


BOARD_CENTRE = (215, 560)
# The lamp board as the cabinet art draws it (tools/artgen/src/layout.hpp, board16Outline):
# square sides, cut bottom corners, a low gable on top that no ball rests on.
BOARD_SHAPE = [[-106, -96], [-96, -106], [96, -106], [106, -96], [106, 106], [0, 128], [-106, 106]]


def build_pins(f):
    p = f.p
    f.lattice(p["top"])
    f.lattice(p["side_left"])
    f.lattice(p["side_right"])
    for k, rail in enumerate(p["rails"]):
        f.add_edge("Guide_%d" % (k + 1), rail, p["rail_rest"])
        f.nodes.append(rail_look("Guide_%d_Look" % (k + 1), rail))
    for x0, y0, x1, y1, step in p["roads"]:
        road(f, (x0, y0), (x1, y1), step)
    # The spreading rows may reach up beside the rails' lower ends, leaving a ball's room
    # round them.
    room = PIN_R + CLEARANCE + 2 * p["jitter"][0]
    f.lattice(p["low"], keep=lambda x, y: all(seg_point(a, b, (x, y)) >= room
                                              for a, b in p["rails"]))
    name_pins(f)


def rail_look(name, pts):
    """The rail a player sees along a guide's edge: the silver of the pocket floors."""
    (x0, y0), (x1, y1) = pts
    o = obj(name, [round((x0 + x1) / 2, 2), round((y0 + y1) / 2, 2), 5],
            [sprite("Textures/Machine/floor", [round(math.hypot(x1 - x0, y1 - y0), 2), 4])])
    o["angle"] = round(math.degrees(math.atan2(y1 - y0, x1 - x0)), 2)
    return o


def road(f, a, b, step):
    """A line of pins that leads balls along it and lets some fall through its gaps."""
    n = max(1, int(round(math.hypot(b[0] - a[0], b[1] - a[1]) / step)))
    for k in range(n + 1):
        t = k / n
        f.add_pin(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), rest=f.p["road_rest"])


def name_pins(f):
    """Ten side pins (L1-L5, R1-R5) and six middle pins (m001-m006) carry the sounds' names."""
    pins = [n for n in f.nodes if n["name"] == "Pin"]
    lefts = sorted([n for n in pins if n["position"][0] < 100 and n["position"][1] > 460],
                   key=lambda n: -n["position"][1])
    rights = sorted([n for n in pins if n["position"][0] > 330 and n["position"][1] > 460],
                    key=lambda n: -n["position"][1])
    mids = sorted([n for n in pins if 150 < n["position"][0] < 280 and n["position"][1] < 400],
                  key=lambda n: (n["position"][1], n["position"][0]))
    for group, names in ((lefts, ["釘子L%d" % i for i in range(1, 6)]),
                         (rights, ["釘子R%d" % i for i in range(1, 6)]),
                         (mids, ["釘子m%03d" % i for i in range(1, 7)])):
        if len(group) < len(names):
            raise SystemExit("fieldgen: too few pins to name %s" % names[0])
        step = len(group) // len(names)
        for i, name in enumerate(names):
            group[i * step]["name"] = name
    by_pos = {tuple(n["position"][:2]): n["name"] for n in pins}
    f.circles = [(x, y, r, by_pos.get((round(x, 2), round(y, 2)), n)) for x, y, r, n in f.circles]


def build_board(f):
    comps = []  # drawn by the cabinet background
    if f.p["board"]:
        comps.append({"type": "PolygonCollider", "points": BOARD_SHAPE, "restitution": 0.3,
                      "friction": 0.0})
        pts = [(BOARD_CENTRE[0] + x, BOARD_CENTRE[1] + y) for x, y in BOARD_SHAPE]
        for a, b in zip(pts, pts[1:] + pts[:1]):
            f.segments.append((a, b, "LampBoard"))
    f.nodes.append(obj("LampBoard", [BOARD_CENTRE[0], BOARD_CENTRE[1], 6], comps))
    for n in range(1, 17):
        c, r = (n - 1) % 4, (n - 1) // 4
        f.nodes.append(obj("LinkLight%02d" % n, [140 + 50 * c, 635 - 50 * r, 3],
                           [sprite("Textures/Machine/link16_%02d" % n, [44, 44]),
                            {"type": "Cs_LinkLight",
                             "LineLight_Tx": "Textures/Machine/link16_%02d" % n}]))


# ---- clearance check ----------------------------------------------------------------------

def seg_point(a, b, p):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0 if L == 0 else max(0, min(1, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L))
    return math.hypot(ax + t * dx - p[0], ay + t * dy - p[1])


def seg_seg(a, b, c, d):
    return min(seg_point(a, b, c), seg_point(a, b, d), seg_point(c, d, a), seg_point(c, d, b))


def clearance_faults(f):
    """Gaps a ball can neither pass nor fall out of: wider than a touch, narrower than CLEARANCE.
    The pocket row (below y = 300) is built to hold balls and is left out."""
    faults = []
    circles = [c for c in f.circles]
    segs = [s for s in f.segments if min(s[0][1], s[1][1]) > 300 or s[2] in ("Wall_Left", "隔板")]
    for i, (x, y, r, n) in enumerate(circles):
        for (x2, y2, r2, n2) in circles[i + 1:]:
            if abs(x - x2) < r + r2:
                continue  # one above the other: nothing to hold a ball between them
            gap = math.hypot(x - x2, y - y2) - r - r2
            if gap < CLEARANCE:
                faults.append("%s (%.1f,%.1f) - %s (%.1f,%.1f): %.1f" % (n, x, y, n2, x2, y2, gap))
        for a, b, n2 in segs:
            if n2 == "Lane_Outer":
                continue
            gap = seg_point(a, b, (x, y)) - r
            if 0.5 < gap < CLEARANCE:
                faults.append("%s (%.1f,%.1f) - %s: %.1f" % (n, x, y, n2, gap))
    # Chains that meet end to end form one wall (the roof and its corners): no gap between them.
    ends = {}
    for a, b, n in f.segments:
        ends.setdefault(n, set()).update({(round(a[0], 1), round(a[1], 1)),
                                          (round(b[0], 1), round(b[1], 1))})
    joined = {(n, n2) for n in ends for n2 in ends if ends[n] & ends[n2]}
    for i, (a, b, n) in enumerate(segs):
        for (c, d, n2) in segs[i + 1:]:
            if (n, n2) in joined or {n, n2} & {"Lane_Outer", "隔板"}:
                continue
            gap = seg_seg(a, b, c, d)
            if 0.5 < gap < CLEARANCE:
                faults.append("%s - %s: %.1f" % (n, n2, gap))
    return faults


# ---- panel, pay tables, dialog ------------------------------------------------------------

def button(name, pos, tex, method, caption, capname, key):
    return obj(name, pos,
               [{"type": "Image", "size": [90, 60], "texture": "Textures/Machine/" + tex},
                {"type": "Button", "onClick": [{"target": "PinBallGame_16",
                                                "component": "Cs_PlayBall16", "method": method}]}],
               [label(capname, [0, -18, 0], caption, (90, 24), 16, key)])


def paytable(name, tex):
    suffix = name[len("PayTableUI"):]
    # Low in the corner, under the table's closing line of text rather than over it.
    close = obj("BTN_Close" + suffix, [172, -294, 0],
                [{"type": "Image", "size": [84, 30], "texture": "Textures/Dialog/dialog_btn"},
                 {"type": "Button", "onClick": [{"target": "PinBallGame_16",
                                                 "component": "Cs_PlayBall16",
                                                 "method": "BTN_PayTableUI"}]}],
                [label("Txt_Close" + suffix, [0, 0, 0], "Close", (80, 26), 16, "Machine_Close")])
    return obj(name, [240, 460, 0],
               [{"type": "Modal"},
                {"type": "Image", "size": [440, 620], "texture": "Textures/Machine/" + tex}],
               [close], active=False)


def build_ui():
    return [
        obj("TopBar", [240, 822, 0], [{"type": "Image", "size": [480, 64],
                                       "texture": "Textures/Machine/topbar",
                                       "raycastTarget": False}]),
        label("Txt_MyCoins", [80, 822, 0], "1000", (140, 40), 24),
        label("Txt_MyBet", [252, 822, 0], "10", (80, 40), 24),
        label("Txt_MyWin", [406, 822, 0], "", (128, 40), 15),
        button("MyBTN_Start", [60, 125, 0], "btn_start", "BTN_Start", "Start", "Txt_BtnStart",
               "Machine_Start"),
        button("MyBTN_Bet", [160, 125, 0], "btn_bet", "BTN_Bet", "Bet", "Txt_BtnBet",
               "Machine_Bet"),
        button("MyBTN_FreeCoins", [260, 125, 0], "btn_freecoins", "BTN_FreeCoins", "Free Coins",
               "Txt_BtnFreeCoins", "Machine_FreeCoins"),
        button("MyBTN_SoundOff", [60, 45, 0], "btn_sound_on", "BTN_Sound", "Sound",
               "Txt_BtnSound", "Machine_Sound"),
        button("MyBTN_PayTable", [160, 45, 0], "btn_paytable", "BTN_PayTable", "Pay Table",
               "Txt_BtnPayTable", "Machine_PayTable"),
        button("MyBTN_Exit", [260, 45, 0], "btn_exit", "BTN_Exit", "Exit", "Txt_BtnExit",
               "Machine_Exit"),
        # A Button with no handler: the fire button gets the pressed look of every button.
        obj("BTN_Fire", [425, 88, 0], [{"type": "Image", "size": [110, 110],
                                        "texture": "Textures/Machine/btn_fire"},
                                       {"type": "Button"}, {"type": "Ani_BtnFire"}]),
        {"template": "Prefabs/PinBallGame/Shared/PlayCues", "name": "PlayCues"},
        # A strip just over the small lamps, under the result banner that comes up at the same
        # moment, so the settled play and its result stay in view.
        obj("WaitUI", [240, 340, 0], [{"type": "Image", "size": [300, 30],
                                       "color": [0, 0, 0, 0.6], "raycastTarget": False}],
            [label("Txt_Wait", [0, 0, 0], "Please wait ...", (280, 28), 18, "Machine_Wait")],
            active=False),
        paytable("PayTableUI", "paytable16_zh"),
        paytable("PayTableUI_En", "paytable16_en"),
        {"template": "Prefabs/PinBallGame/Shared/MsgTip", "name": "MsgTip", "active": False},
    ]


def build(params):
    f = Field(params)
    build_walls(f)
    build_pockets(f)
    build_pins(f)
    build_board(f)
    f.nodes.append(obj("LaBart", [459, 136, 2], [sprite("Textures/Machine/plunger", [24, 80])]))
    f.nodes.append(obj("PinBall_Power", [345, 88, 1],
                       [sprite("Textures/Machine/gauge_empty", [60, 150])]))
    root = {"name": "PinBallGame_16", "position": [0, 0, 0],
            "components": [
                {"type": "Cs_PlayBall16", "BallSource": "Prefabs/PinBallGame/Shared/Ball",
                 "Small_LightSource": "Prefabs/PinBallGame/Shared/SmallLamp",
                 "Wall_Down": "Wall_Down",
                 "PinBall_Power_Tx": ["Textures/Machine/gauge_empty",
                                      "Textures/Machine/gauge_full"],
                 "PinBall_Power": "PinBall_Power", "LaBart": "LaBart",
                 "Txt_MyWin": "Txt_MyWin", "Txt_MyCoins": "Txt_MyCoins", "Txt_MyBet": "Txt_MyBet",
                 "Tip": "MsgTip", "Cs_Tip": "MsgTip", "MyBTN_SoundOff": "MyBTN_SoundOff",
                 "MyBTN_Start": "MyBTN_Start", "MyBTN_Bet": "MyBTN_Bet",
                 "Tx_Sound": ["Textures/Machine/btn_sound_on", "Textures/Machine/btn_sound_off"],
                 "Cs_Open": "PinBallGame_16", "PayTableUI": "PayTableUI",
                 "PayTableUI_En": "PayTableUI_En", "WaitUI": "WaitUI"},
                {"type": "Cs_Open16"}],
            "children": f.nodes + build_ui()}
    return root, f


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "..", "assets", "Prefabs", "PinBallGame",
                               "PinBallGame_16.json")
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.normpath(default_out))
    ap.add_argument("--set", default="{}", help="JSON object overriding PARAMS entries")
    ap.add_argument("--check", action="store_true", help="only run the clearance check")
    a = ap.parse_args()
    params = dict(PARAMS)
    params.update(json.loads(a.set))
    root, f = build(params)
    faults = clearance_faults(f)
    for line in faults:
        print("fieldgen: gap narrower than the ball:", line, file=sys.stderr)
    if faults:
        return 1
    if not a.check:
        with open(a.out, "w", encoding="utf-8") as out:
            out.write(json.dumps(root, ensure_ascii=False, indent=1) + "\n")
    print("fieldgen: %d pins, %d walls, clearance ok" % (len(f.circles), len(f.segments)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
