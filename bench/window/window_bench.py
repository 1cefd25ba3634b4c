#!/usr/bin/env python3
"""Runs our game and a peer game alternately on one X server and prints their figures side by
side (medians of the runs). Started by compare.sh, which owns the X server and the installs."""
import argparse
import contextlib
import os
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

import procfs
import xscreen

# Written by present_counter.c: frames, first present (ns), latest present (ns), driver names.
_RECORD = struct.Struct("<Qqq64s128s")
RSS_AT_S = 10.0
FIRST_FRAME_TIMEOUT_S = 30.0
PLAY_TIMEOUT_S = 120.0


def now_ns():
    return time.monotonic_ns()  # CLOCK_MONOTONIC, the clock present_counter.c stamps with


def read_record(path):
    try:
        with open(path, "rb") as f:
            raw = f.read(_RECORD.size)
    except OSError:
        raw = b""
    if len(raw) < _RECORD.size:
        return {"frames": 0, "first_ns": 0, "renderer": "", "gl": ""}
    frames, first, _last, renderer, gl = _RECORD.unpack(raw)
    name = lambda b: b.split(b"\0", 1)[0].decode(errors="replace")
    return {"frames": frames, "first_ns": first, "renderer": name(renderer), "gl": name(gl)}


class Xdo:
    """Input through xdotool (XTEST). Without a window manager the keyboard follows the pointer,
    so every key is sent with the pointer over the measured window."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def __call__(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Ours:
    label = "ours"
    # Design pixels of the portrait screen: the 16-ball machine's card in the lobby, the
    # machine's Start button. The window shows the design 1:1 unless it was scaled.
    DESIGN_W = 480
    MACHINE_16 = (130, 370)
    MACHINE_15 = (352, 370)
    AUTO = (380, 655)
    START = (60, 730)
    BALLS_A_PLAY = 16

    def __init__(self, binary):
        self.binary = binary

    def argv(self, tmp):
        # House ads off: an app-open ad would otherwise cover the lobby, and which one shows is
        # the ad dice's choice; the lobby itself is the same.
        return [self.binary, "--ads", "off", "--prefs", os.path.join(tmp, "prefs.json")]

    def _at(self, rect, design):
        s = rect[2] / self.DESIGN_W
        return rect[0] + int(design[0] * s), rect[1] + int(design[1] * s)

    def start_play(self, xdo, rect, _proc):
        xdo("mousemove", *self._at(rect, self.MACHINE_16))
        xdo("click", 1)
        time.sleep(2.0)
        xdo("mousemove", *self._at(rect, self.START))
        xdo("click", 1)
        time.sleep(0.5)
        self.balls = 0

    def drive(self, xdo, rect, until_ns):
        """Keeps launching balls (hold the space bar to charge, release to fire) until
        until_ns; a new play is started when the last ball of one has been fired."""
        while now_ns() < until_ns:
            xdo("keydown", "space")
            time.sleep(0.6)
            xdo("keyup", "space")
            time.sleep(0.9)
            self.balls += 1
            if self.balls % self.BALLS_A_PLAY == 0:
                time.sleep(3.0)
                xdo("mousemove", *self._at(rect, self.START))
                xdo("click", 1)


class OursHeadless(Ours):
    label = "ours headless"

    def argv(self, tmp):
        # Headless frames cost microseconds (nothing is drawn); enough of them to outlast 10 s.
        return [self.binary, "--headless", "--ads", "off", "--frames", "1000000000",
                "--prefs", os.path.join(tmp, "prefs.json")]


class Peer:
    label = "peer"

    def __init__(self, binary):
        self.binary = binary

    def argv(self, _tmp):
        return [self.binary]

    def start_play(self, xdo, rect, proc):
        # Title menu: PLAY, LOAD TABLE, ...; no table is loaded at start. Load the first table,
        # wait for the loading to finish (the process goes idle again), then PLAY.
        xdo("mousemove", rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
        self.press(xdo, "Down")
        self.press(xdo, "Return")
        self.press(xdo, "Return")
        deadline = now_ns() + 30e9
        while now_ns() < deadline:
            c0 = procfs.cpu_ticks(proc.pid)
            time.sleep(0.5)
            if (procfs.cpu_ticks(proc.pid) - c0) / procfs.CLOCK_TICKS < 0.1:
                break
        self.press(xdo, "Up")
        self.press(xdo, "Return")
        time.sleep(1.0)
        self.press(xdo, "Return")  # launch the ball

    @staticmethod
    def press(xdo, key, hold=0.2):
        # The menu samples the keyboard between idle sleeps: a press and release sent back to
        # back can fall between two samples and be lost, so each key is held a moment.
        xdo("keydown", key)
        time.sleep(hold)
        xdo("keyup", key)
        time.sleep(0.3)

    def drive(self, xdo, _rect, until_ns):
        """Flips both flippers and relaunches now and then, so a ball is usually in play."""
        while now_ns() < until_ns:
            for key in ("Shift_L", "Shift_R", "Return"):
                self.press(xdo, key, hold=0.15)


def write_ppm(path, pixels, rect):
    if pixels is None:
        return
    w, h = rect[2], rect[3]
    if len(pixels) != w * h * 4:
        return
    rgb = bytearray(w * h * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = pixels[2::4], pixels[1::4], pixels[0::4]
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (w, h))
        f.write(rgb)


def stop(proc):
    if proc.poll() is not None:
        return
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()  # the peer does not quit on SIGTERM
        proc.wait()


class Window:
    """CPU of the program and of the X server, and frames presented, over a stretch of time."""

    def __init__(self, pid, xvfb_pid, record_path):
        self.pid, self.xvfb_pid, self.record_path = pid, xvfb_pid, record_path
        self.t = now_ns()
        self.cpu = procfs.cpu_ticks(pid)
        self.xcpu = procfs.cpu_ticks(xvfb_pid)
        self.frames = read_record(record_path)["frames"]

    def close(self):
        seconds = (now_ns() - self.t) / 1e9
        cpu_s = (procfs.cpu_ticks(self.pid) - self.cpu) / procfs.CLOCK_TICKS
        xcpu_s = (procfs.cpu_ticks(self.xvfb_pid) - self.xcpu) / procfs.CLOCK_TICKS
        frames = read_record(self.record_path)["frames"] - self.frames
        return {"cpu_pct": 100 * cpu_s / seconds, "x_pct": 100 * xcpu_s / seconds,
                "fps": frames / seconds, "frames": frames,
                "ms_per_frame": 1000 * cpu_s / frames if frames else None}


@contextlib.contextmanager
def launched(argv_of, opts, screen, out_dir, tag):
    """Starts a program as every run does (a throw-away HOME and data folders, the dummy sound
    device, the frame counter preloaded, the keyboard focus reset) and stops it afterwards,
    whatever happened; yields (process, log file, frame record path, start time in ns)."""
    tmp = tempfile.mkdtemp(prefix=tag + "-", dir=opts.workdir)
    record = os.path.join(tmp, "frames.bin")
    env = dict(os.environ, HOME=tmp, XDG_CONFIG_HOME=tmp, XDG_DATA_HOME=tmp, XDG_CACHE_HOME=tmp,
               SDL_AUDIODRIVER="dummy", DISPLAY=opts.display, LD_PRELOAD=opts.shim,
               PRESENT_COUNTER_FILE=record)
    log = open(os.path.join(out_dir or tmp, tag + ".log"), "wb")
    screen.reset_focus()
    t0 = now_ns()
    proc = subprocess.Popen(argv_of(tmp), cwd=tmp, env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        yield proc, log, record, t0
    finally:
        stop(proc)
        log.close()
        if not out_dir:
            subprocess.run(["rm", "-rf", tmp], check=False)


def run_once(side, opts, screen, out_dir, tag, windowed=True):
    xdo = Xdo(opts.display)
    res = {"side": side.label, "load": procfs.load_average()}
    with launched(side.argv, opts, screen, out_dir, tag) as (proc, log, record, t0):
        rect = None
        if windowed:
            # First drawn frame: poll the screen until the program's window is viewable and
            # shows a pixel that is not black (the server's background is black). The frame
            # came between the last poll that saw nothing and the end of the one that saw it.
            last_blank = t0
            while now_ns() - t0 < FIRST_FRAME_TIMEOUT_S * 1e9 and proc.poll() is None:
                asked = now_ns()
                rect = screen.largest_window()
                pixels = screen.grab(rect) if rect else None
                seen = now_ns()
                if xscreen.has_colour(pixels):
                    res["first_ms"] = (seen - t0) / 1e6
                    res["first_res_ms"] = (seen - last_blank) / 1e6
                    break
                last_blank = asked
                time.sleep(0.002)
            if "first_ms" not in res:
                raise RuntimeError("%s drew nothing within %d s (see %s)"
                                   % (side.label, FIRST_FRAME_TIMEOUT_S, log.name))
            rec = read_record(record)
            if rec["first_ns"]:
                res["first_present_ms"] = (rec["first_ns"] - t0) / 1e6
        if windowed and opts.window and side.label == "ours":
            # A large window (a desktop's full height, a tablet's glass): our window is made
            # that size once it shows, with no window manager in the way.
            ids = subprocess.run(["xdotool", "search", "--pid", str(proc.pid)], env=xdo.env,
                                 stdout=subprocess.PIPE, text=True, check=False).stdout.split()
            for wid in ids:
                xdo("windowmove", wid, 0, 0)
                xdo("windowsize", wid, *opts.window.split("x"))
        time.sleep(max(0.0, (t0 + RSS_AT_S * 1e9 - now_ns()) / 1e9))
        if proc.poll() is not None:
            raise RuntimeError("%s ended before %d s (see %s)" % (side.label, RSS_AT_S, log.name))
        res["rss_mb"] = procfs.status_kb(proc.pid, "VmRSS") / 1024
        res["threads"] = procfs.threads(proc.pid)
        if opts.smaps:
            res["smaps"] = procfs.smaps_by_kind(proc.pid)
        if not windowed:
            return res
        rect = screen.largest_window() or rect
        res["rect"] = rect
        before = screen.grab(rect)
        w = Window(proc.pid, opts.xvfb_pid, record)
        time.sleep(opts.still)
        res["still"] = w.close()
        after = screen.grab(rect)
        res["still"]["unchanged"] = before == after
        if out_dir:
            write_ppm(os.path.join(out_dir, tag + "-still.ppm"), after, rect)
        side.start_play(xdo, rect, proc)
        time.sleep(1.0)
        before = screen.grab(rect)
        w = Window(proc.pid, opts.xvfb_pid, record)
        side.drive(xdo, rect, now_ns() + opts.play * 1e9)
        res["play"] = w.close()
        after = screen.grab(rect)
        res["play"]["unchanged"] = before == after
        if out_dir:
            write_ppm(os.path.join(out_dir, tag + "-play.ppm"), after, rect)
        rec = read_record(record)
        res["renderer"], res["gl"] = rec["renderer"], rec["gl"]
        if proc.poll() is not None:
            raise RuntimeError("%s ended during the run (see %s)" % (side.label, log.name))
        return res



# ---- a round of both machines and back to the lobby ----

def differing(a, b, samples=4000):
    """Share of pixels (colour bytes only) that differ between two grabs of one rectangle, from
    a few thousand spread over it: plenty to tell one screen from another, and quick enough
    that a poll costs about one grab."""
    if a is None or b is None or len(a) != len(b):
        return 1.0
    n = len(a) // 4
    step = max(1, n // samples) | 1  # odd: not the same column on every row
    diff = sum(a[o:o + 3] != b[o:o + 3] for o in range(0, 4 * n, 4 * step))
    return diff / len(range(0, n, step))


def wait_for_screen(screen, rect, test, timeout_s=20.0):
    """Milliseconds until a grab of the window passes `test` (grabs back to back); None on
    timeout."""
    t0 = now_ns()
    while now_ns() - t0 < timeout_s * 1e9:
        if test(screen.grab(rect)):
            return (now_ns() - t0) / 1e6
        time.sleep(0.001)
    return None


def run_revisit(opts, screen, out_dir, tag):
    """Resident memory of a fresh lobby at 10 s, then after machine 16, back, machine 15, back
    (twice over), and how long each machine takes to show after its card is clicked."""
    ours = Ours(opts.ours)
    xdo = Xdo(opts.display)
    res = {"side": "ours", "load": procfs.load_average()}
    # --verbose: the log names each change of play state, which tells when a play is over.
    argv_of = lambda tmp: ours.argv(tmp) + ["--verbose"]
    with launched(argv_of, opts, screen, out_dir, tag) as (proc, log, _record, t0):
        rect = None
        while now_ns() - t0 < FIRST_FRAME_TIMEOUT_S * 1e9 and proc.poll() is None:
            rect = screen.largest_window()
            if rect and xscreen.has_colour(screen.grab(rect)):
                break
            time.sleep(0.01)
        time.sleep(max(0.0, (t0 + RSS_AT_S * 1e9 - now_ns()) / 1e9))
        if proc.poll() is not None or rect is None:
            raise RuntimeError("ours ended or drew nothing before %d s (see %s)" % (RSS_AT_S, log.name))
        res["fresh_mb"] = procfs.status_kb(proc.pid, "VmRSS") / 1024
        res["fresh_smaps"] = procfs.smaps_by_kind(proc.pid)
        lobby = screen.grab(rect)

        # The lobby again: as fresh, but for the balance and what plays changed on it.
        in_lobby = lambda p: differing(p, lobby) < 0.1

        def logged(what):
            with open(log.name, "rb") as f:
                return f.read().count(what)

        def visit(card, key):
            screen.click(*ours._at(rect, card))
            ms = wait_for_screen(screen, rect, lambda p: differing(p, lobby) > 0.5)
            if ms is None:
                raise RuntimeError("a machine did not show (see %s)" % log.name)
            res.setdefault(key, []).append(ms)
            time.sleep(1.5)
            # A whole play, as a player leaves a machine: balls launched until the log says the
            # play is over, so the machine is at rest and Back leaves it without asking.
            plays_over = logged(b"PA_Over->")
            xdo("mousemove", *ours._at(rect, ours.START))
            xdo("click", 1)
            time.sleep(0.5)
            # One launch held long enough to reach the field, then Auto launches the rest at its
            # power; launched by hand again if a ball fell back (which switches Auto off).
            deadline = now_ns() + PLAY_TIMEOUT_S * 1e9
            auto_offs = None
            while logged(b"PA_Over->") == plays_over:
                if now_ns() > deadline or proc.poll() is not None:
                    raise RuntimeError("a play did not end within %d s (see %s)"
                                       % (PLAY_TIMEOUT_S, log.name))
                if auto_offs != logged(b"AUTO: off"):  # not yet on, or a ball fell back
                    xdo("keydown", "space")
                    time.sleep(1.0)
                    xdo("keyup", "space")
                    time.sleep(0.3)
                    auto_offs = logged(b"AUTO: off")
                    xdo("mousemove", *ours._at(rect, ours.AUTO))
                    xdo("click", 1)
                time.sleep(0.25)
            time.sleep(1.0)
            machine = screen.grab(rect)
            if out_dir:
                write_ppm(os.path.join(out_dir, "%s-%s.ppm" % (tag, key)), machine, rect)
            xdo("key", "Escape")
            if wait_for_screen(screen, rect, in_lobby, timeout_s=5.0) is None:
                raise RuntimeError("the lobby did not come back (see %s)" % log.name)
            time.sleep(2.0)

        for rnd in (1, 2):
            visit(ours.MACHINE_16, "open16_ms")
            visit(ours.MACHINE_15, "open15_ms")
            time.sleep(2.0)
            res["back%d_mb" % rnd] = procfs.status_kb(proc.pid, "VmRSS") / 1024
            res["back%d_smaps" % rnd] = procfs.smaps_by_kind(proc.pid)
        if proc.poll() is not None:
            raise RuntimeError("ours ended during the run (see %s)" % log.name)
        return res


def print_revisit(runs):
    print()
    print("Medians of %d run(s), VmRSS in MB; opening times in ms from the release of the "
          "card's click (XTEST) to the first grab of the window that shows the machine:" % len(runs))
    fresh = statistics.median(r["fresh_mb"] for r in runs)
    for key, name in (("fresh_mb", "fresh lobby at %g s" % RSS_AT_S),
                      ("back1_mb", "lobby after machines 16 and 15"),
                      ("back2_mb", "lobby after a second round")):
        v = statistics.median(r[key] for r in runs)
        print("  %-34s %6.1f MB  (%+.1f %%)" % (name, v, 100 * (v / fresh - 1)))
    for key, name in (("open16_ms", "machine 16"), ("open15_ms", "machine 15")):
        first = statistics.median(r[key][0] for r in runs)
        again = statistics.median(r[key][1] for r in runs)
        print("  open %-10s first %6.0f ms, again %6.0f ms" % (name, first, again))
    print_smaps([("fresh lobby", [r["fresh_smaps"] for r in runs]),
                 ("after round 1", [r["back1_smaps"] for r in runs]),
                 ("after round 2", [r["back2_smaps"] for r in runs])], when="in the lobby")

# ---- report ----

def med(runs, *path):
    vals = []
    for r in runs:
        v = r
        for p in path:
            v = v.get(p) if isinstance(v, dict) else None
        if v is not None:
            vals.append(v)
    return statistics.median(vals) if vals else None


def fmt(v, unit="", digits=1):
    return "n/a" if v is None else ("%.*f%s" % (digits, v, unit))


def ratio(a, b):
    if a is None or b is None:
        return "n/a"
    return "-" if b == 0 else "%.1fx" % (a / b)


def print_run(tag, r):
    parts = ["%-16s load %5.2f" % (tag, r["load"])]
    if "first_ms" in r:
        parts.append("first frame %s ms (+-%s, first present %s ms)"
                     % (fmt(r["first_ms"], digits=0), fmt(r["first_res_ms"], digits=0),
                        fmt(r.get("first_present_ms"), digits=0)))
    parts.append("rss %s MB" % fmt(r["rss_mb"]))
    if "still" in r:
        s, p = r["still"], r["play"]
        parts.append("still %s %% %s fps%s" % (fmt(s["cpu_pct"]), fmt(s["fps"]),
                                               "" if s["unchanged"] else " (screen changed!)"))
        parts.append("play %s ms/frame %s fps%s" % (fmt(p["ms_per_frame"]), fmt(p["fps"], digits=0),
                                                    " (screen did not change!)" if p["unchanged"] else ""))
    print(", ".join(parts), flush=True)


def print_table(ours, peer, opts):
    rows = []

    def row(name, a, b, unit, digits=1, note=""):
        rows.append((name, fmt(a, unit, digits), fmt(b, unit, digits), ratio(a, b), note))

    row("CPU on a still screen (%% of a core, %g s)" % opts.still,
        med(ours, "still", "cpu_pct"), med(peer, "still", "cpu_pct"), " %")
    row("  frames presented a second meanwhile", med(ours, "still", "fps"),
        med(peer, "still", "fps"), "")
    row("  X server CPU meanwhile (% of a core)", med(ours, "still", "x_pct"),
        med(peer, "still", "x_pct"), " %")
    row("resident memory at %g s (VmRSS)" % RSS_AT_S, med(ours, "rss_mb"), med(peer, "rss_mb"), " MB")
    row("launch to first drawn frame (a)", med(ours, "first_ms"), med(peer, "first_ms"), " ms", 0)
    a, b = med(ours, "play", "ms_per_frame"), med(peer, "play", "ms_per_frame")
    fa, fb = med(ours, "play", "fps"), med(peer, "play", "fps")
    rows.append(("CPU time per frame in play (b)",
                 "n/a" if a is None else "%.1f ms at %.0f fps" % (a, fa),
                 "n/a" if b is None else "%.1f ms at %.0f fps" % (b, fb), ratio(a, b), ""))
    row("  CPU in play (% of a core)", med(ours, "play", "cpu_pct"), med(peer, "play", "cpu_pct"), " %")
    row("  X server CPU in play (% of a core)", med(ours, "play", "x_pct"),
        med(peer, "play", "x_pct"), " %")
    widths = [max(len(r[i]) for r in rows + [("figure", "ours", "peer", "ratio", "")])
              for i in range(4)]
    line = "| %-*s | %*s | %*s | %*s |"
    print()
    print("Medians of %d pair(s); ratio = ours / peer." % min(len(ours), len(peer)))
    print(line % (widths[0], "figure", widths[1], "ours", widths[2], "peer", widths[3], "ratio"))
    print("|-%s-|-%s:|-%s:|-%s:|" % tuple("-" * w for w in widths))
    for r in rows:
        print(line % (widths[0], r[0], widths[1], r[1], widths[2], r[2], widths[3], r[3]))


def print_notes(ours, peer, opts, screen):
    def first(runs, key):
        return next((r[key] for r in runs if r.get(key)), None)

    o_rect, p_rect = first(ours, "rect"), first(peer, "rect")
    res = [r["first_res_ms"] for r in ours + peer if "first_res_ms" in r]
    loads = [r["load"] for r in ours + peer]
    print()
    print("X server: Xvfb %dx%d, depth 24, black background, no window manager." % (screen.width, screen.height))
    print("Windows: ours %s, peer %s (width x height at x,y)." % (
        "%dx%d at %d,%d" % (o_rect[2], o_rect[3], o_rect[0], o_rect[1]) if o_rect else "?",
        "%dx%d at %d,%d" % (p_rect[2], p_rect[3], p_rect[0], p_rect[1]) if p_rect else "?"))
    print("Render path: ours SDL render driver '%s' on '%s'; peer %s on '%s'." % (
        first(ours, "renderer"), first(ours, "gl") or "no GL", first(peer, "renderer"),
        first(peer, "gl") or "no GL"))
    print("Threads at %g s: ours %s, peer %s." % (RSS_AT_S, fmt(med(ours, "threads"), digits=0),
                                                 fmt(med(peer, "threads"), digits=0)))
    print("Load average (1 min) at the start of the runs: %.1f .. %.1f on %d CPUs%s." % (
        min(loads), max(loads), os.cpu_count(),
        " -- the machine was busy; CPU shares are less reliable" if max(loads) > os.cpu_count() else ""))
    print("(a) From exec to the end of the first screen poll that saw the window viewable with a "
          "non-black pixel (XGetImage of the window's rectangle on the root, polled every ~2 ms "
          "plus the grab; median resolution %s ms). A black first frame does not count: it is "
          "what the user sees, not what the program calls." % fmt(statistics.median(res) if res else None, digits=0))
    print("(b) CPU time (utime+stime of all threads, /proc/PID/stat) divided by the frames the "
          "program presented (SDL_RenderPresent / SDL_GL_SwapBuffers, counted by a preloaded "
          "shim) over %g s of play driven by xdotool; the X server's share is listed apart." % opts.play)
    failed = [r["side"] for r in ours + peer if "play" in r and not r["play"]["frames"]]
    if failed:
        print("n/a in play: %d run(s) presented no frame while being driven (%s): the input did "
              "not start a game, so there is no time per frame to give; see the logs of --out."
              % (len(failed), ", ".join(failed)))
    print("Still screen: ours = the lobby after loading, peer = its title menu, both from %g s "
          "after exec for %g s; CPU from /proc/PID/stat (10 ms ticks)." % (RSS_AT_S, opts.still))
    changed = [r["side"] for r in ours + peer if "still" in r and not r["still"]["unchanged"]]
    if changed:
        print("Warning: the screen changed during %d still window(s): %s." % (len(changed), ", ".join(changed)))


def print_smaps(groups, when="at %g s" % RSS_AT_S):
    """groups: [(label, [smaps dicts])]; medians of each kind's RSS (and PSS) in MB."""
    print()
    print("Resident memory %s by kind of mapping (/proc/PID/smaps, medians, MB RSS / PSS):" % when)
    kinds = procfs.GROUPS + [("total", "total")]
    w = max(len(name) for _, name in kinds)
    print("| %-*s |" % (w, "kind") + "".join(" %15s |" % g[0] for g in groups))
    print("|-" + "-" * w + "-|" + "".join("-" * 16 + ":|" for _ in groups))
    for key, name in kinds:
        cells = []
        for _, runs in groups:
            rss = statistics.median(r[key]["rss"] for r in runs) / 1024
            pss = statistics.median(r[key]["pss"] for r in runs) / 1024
            cells.append(" %15s |" % ("%.1f / %.1f" % (rss, pss)))
        print("| %-*s |" % (w, name) + "".join(cells))
    print("| %-*s |" % (w, "threads") + "".join(" %15s |" % fmt(statistics.median(r["threads"] for r in runs), digits=0)
                                            for _, runs in groups))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--ours", required=True)
    ap.add_argument("--peer", required=True)
    ap.add_argument("--shim", required=True)
    ap.add_argument("--display", required=True)
    ap.add_argument("--xvfb-pid", type=int, required=True)
    ap.add_argument("--workdir", required=True)
    ap.add_argument("--pairs", type=int, default=6)
    ap.add_argument("--still", type=float, default=10.0)
    ap.add_argument("--play", type=float, default=10.0)
    ap.add_argument("--smaps", action="store_true")
    ap.add_argument("--out", default="")
    ap.add_argument("--window", default="", help="our window's size once it shows, WxH")
    ap.add_argument("--no-peer", action="store_true")
    ap.add_argument("--revisit", action="store_true")
    opts = ap.parse_args()
    # Stopped from outside: unwind, so the program being measured is stopped too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    screen = xscreen.Screen(opts.display)
    if opts.out:
        os.makedirs(opts.out, exist_ok=True)
    if opts.revisit:
        runs = []
        for i in range(opts.pairs):
            tag = "revisit-%d" % (i + 1)
            r = run_revisit(opts, screen, opts.out, tag)
            runs.append(r)
            print("%-12s load %5.2f, fresh %.1f MB, after a round %.1f MB, after two %.1f MB, "
                  "open 16 %.0f/%.0f ms, open 15 %.0f/%.0f ms" % (
                      tag, r["load"], r["fresh_mb"], r["back1_mb"], r["back2_mb"],
                      r["open16_ms"][0], r["open16_ms"][1], r["open15_ms"][0], r["open15_ms"][1]),
                  flush=True)
            time.sleep(1.0)
        print_revisit(runs)
        return 0
    sides = [Ours(opts.ours)] + ([] if opts.no_peer else [Peer(opts.peer)])
    runs = {"ours": [], "peer": [], "ours headless": []}
    for i in range(opts.pairs):
        # Alternate who goes first, so a drift in the machine's load favours neither side.
        for side in (sides if i % 2 == 0 else sides[::-1]):
            tag = "%s-%d" % (side.label, i + 1)
            r = run_once(side, opts, screen, opts.out, tag)
            runs[side.label].append(r)
            print_run(tag, r)
            time.sleep(1.0)
        if opts.smaps:
            tag = "headless-%d" % (i + 1)
            r = run_once(OursHeadless(opts.ours), opts, screen, opts.out, tag, windowed=False)
            runs["ours headless"].append(r)
            print_run(tag, r)
    print_table(runs["ours"], runs["peer"], opts)
    print_notes(runs["ours"], runs["peer"], opts, screen)
    if opts.smaps:
        print_smaps([("ours window", [r["smaps"] for r in runs["ours"]]),
                     ("ours headless", [r["smaps"] for r in runs["ours headless"]]),
                     ("peer window", [r["smaps"] for r in runs["peer"]])])
    return 0


if __name__ == "__main__":
    sys.exit(main())
