#!/usr/bin/env bash
# Records the real mix of a windowed autoplay session through SDL's disk audio driver and
# measures it (mix.py): clipped samples, peak, RMS.
#   bench/mix/record.sh [--plays N] [--binary PATH] [--prefs FILE] [--out FILE.raw]
# The window is SDL's offscreen one and the ads are off (an app-open ad in a window with no
# player waits for its close box). A session plays in real time, about 65 s a play.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
plays=10 binary="$here/../../build/app/pachinko" prefs="" out=""
while (( $# )); do
    case "$1" in
        --plays) plays="$2"; shift 2 ;;
        --binary) binary="$2"; shift 2 ;;
        --prefs) prefs="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "record.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${out:-$work/mix.raw}"
prefs="${prefs:-$work/prefs.json}"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" \
    "$binary" --autoplay --plays "$plays" --seed 5 --lang en --ads off --prefs "$prefs" \
    > "$work/summary.json" 2> "$work/log.txt"
python3 "$here/mix.py" "$out"
