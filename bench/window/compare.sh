#!/usr/bin/env bash
# Our game in a window next to a peer SDL/OpenGL game (Debian's `pinball`, used only as a
# yardstick) on one private Xvfb: still-screen CPU, memory at 10 s, launch to first drawn frame
# and CPU time per frame in play, medians of paired runs. See bench/window/README.md.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
pairs=6 still=10 play=10 smaps=0 out="" size=1280x1024 window="" peer=1 revisit=0
ours="${BUILD_DIR:-$root/build}/app/pachinko"

usage() {
  cat <<EOF
usage: bench/window/compare.sh [--pairs N] [--still S] [--play S] [--smaps] [--out DIR]
                               [--size WxH] [--window WxH] [--no-peer] [--ours BINARY]
       bench/window/compare.sh --revisit [--pairs N] [--out DIR] [--ours BINARY]
  --pairs N   runs of each game, alternating (default $pairs; at least 5 for the medians)
  --still S   seconds of still screen measured, from 10 s after launch (default $still)
  --play S    seconds of play measured (default $play)
  --smaps     also the resident memory at 10 s by kind of mapping, with a headless run of ours
  --out DIR   keep each run's log and screenshots (PPM) in DIR
  --size WxH  the X server's screen (default $size)
  --window WxH  our window resized to WxH once it shows (a large window's cost)
  --no-peer   our game alone
  --revisit   ours alone: memory of a fresh lobby and of the lobby after both machines
              were opened and left (twice), and how long each machine takes to open
  --ours BIN  our game binary (default \$BUILD_DIR/app/pachinko, BUILD_DIR defaulting to build/)
EOF
}

while (($#)); do
  case "$1" in
    --pairs) pairs="$2"; shift 2 ;;
    --still) still="$2"; shift 2 ;;
    --play) play="$2"; shift 2 ;;
    --smaps) smaps=1; shift ;;
    --out) out="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --window) window="$2"; shift 2 ;;
    --no-peer) peer=0; shift ;;
    --revisit) revisit=1; peer=0; shift ;;
    --ours) ours="$2"; shift 2 ;;
    -h|--help) usage; exit 0 ;;
    *) echo "compare.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
done
[[ "$pairs" =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: --pairs needs a positive whole number" >&2; exit 2; }
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "compare.sh: --size needs WIDTHxHEIGHT" >&2; exit 2; }
((pairs >= 5)) || echo "compare.sh: note: fewer than 5 pairs make shaky medians" >&2

# Tools: command -> Debian package.
declare -A need=([Xvfb]=xvfb [xdotool]=xdotool [cc]=gcc [python3]=python3 [/usr/games/pinball]=pinball)
missing=()
for cmd in "${!need[@]}"; do
  command -v "$cmd" >/dev/null 2>&1 || missing+=("${need[$cmd]}")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get install -y "${missing[@]}"
  else
    echo "compare.sh: missing packages; run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
[[ -x "$ours" ]] || { echo "compare.sh: no game binary at $ours (build it: scripts/build)" >&2; exit 1; }

work="$(mktemp -d /tmp/window-bench.XXXXXX)"
xvfb_pid="" py_pid=""
cleanup() {
  if [[ -n "$py_pid" ]]; then
    kill "$py_pid" 2>/dev/null || true  # it stops the program it is measuring
    wait "$py_pid" 2>/dev/null || true
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cc -O2 -Wall -shared -fPIC -o "$work/present_counter.so" "$here/present_counter.c" -ldl
# The packaged peer is set-group-id (shared high-score file); the loader ignores LD_PRELOAD for
# such programs, so the frame counter needs a plain copy. Same code, same data paths.
cp /usr/games/pinball "$work/pinball"
chmod 0755 "$work/pinball"

# A display number nobody uses: other people's X servers may run on this machine.
display=""
for n in $(seq 90 199); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
[[ -n "$display" ]] || { echo "compare.sh: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 "${size}x24" -br -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done

echo "window bench: $pairs pair(s) on Xvfb $display ${size}x24; ours $ours; peer $(dpkg-query -W -f='pinball ${Version}' pinball 2>/dev/null || echo pinball)"
args=(--ours "$ours" --peer "$work/pinball" --shim "$work/present_counter.so" --display "$display"
      --xvfb-pid "$xvfb_pid" --workdir "$work" --pairs "$pairs" --still "$still" --play "$play")
((smaps)) && args+=(--smaps)
((peer)) || args+=(--no-peer)
((revisit)) && args+=(--revisit)
[[ -n "$window" ]] && args+=(--window "$window")
[[ -n "$out" ]] && args+=(--out "$(mkdir -p "$out" && cd "$out" && pwd)")
# In the background so that a signal to this script is handled at once, not after the runs.
python3 -B "$here/window_bench.py" "${args[@]}" &
py_pid=$!
status=0
wait "$py_pid" || status=$?
py_pid=""
exit "$status"
