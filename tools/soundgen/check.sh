#!/usr/bin/env bash
# Checks every generated clip against the audio limits of the game and prints a table:
# mono 22050 Hz 16-bit, peak <= -0.5 dBFS, RMS > -40 dBFS, |DC| small, music >= 30 s, effects
# (other than loops) short, and loops (music and the roulette) joining head to tail within 1 % of
# full scale. Exits non-zero if any clip fails or is missing.
#   tools/soundgen/check.sh [assets/Sounds folder]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="${1:-$here/../../assets/Sounds}"

command -v sox >/dev/null || { echo "check.sh: sox is not installed" >&2; exit 2; }

effects=(add_coin.wav coin_tick.wav Bet.wav Press.wav line.wav PinBallGame/FireBall.wav PinBallGame/ballhitball.wav
         PinBallGame/mar1.wav PinBallGame/mar11.wav PinBallGame/mar6.wav PinBallGame/HitFreeNum.wav)
loops=(PinBallGame/FreeLight.wav PinBallGame/MUSIC10.wav PinBallGame/MUSIC11.wav
       PinBallGame/MUSIC12.wav PinBallGame/MUSIC13.wav PinBallGame/MUSIC14.wav Lobby.wav)

peak_max_db=-0.5
rms_min_db=-40
dc_max=0.005          # fraction of full scale
seam_max=328          # 1 % of 32767
music_min_s=30
effect_max_s=2.0

# Prints one signed 16-bit sample value: the first (trim 0 1s) or the last (trim -1s).
sample_at() { sox "$1" -t s16 - trim "$2" 1s 2>/dev/null | od -An -td2 | tr -d ' \n'; }
stat_of() { awk -v key="$2" 'index($0, key) == 1 { print $NF }' <<<"$1"; }

failures=0
printf '%-28s %8s %8s %8s %9s %6s  %s\n' clip length_s peak_dB rms_dB dc seam result
for rel in "${effects[@]}" "${loops[@]}"; do
    f="$root/$rel"
    if [[ ! -f "$f" ]]; then
        printf '%-28s %s\n' "$rel" "MISSING"
        failures=$((failures + 1))
        continue
    fi
    problems=()
    [[ "$(sox --i -r "$f")" == 22050 ]] || problems+=("rate")
    [[ "$(sox --i -c "$f")" == 1 ]] || problems+=("channels")
    [[ "$(sox --i -b "$f")" == 16 ]] || problems+=("bits")
    [[ "$(sox --i -e "$f")" == "Signed Integer PCM" ]] || problems+=("encoding")
    length="$(sox --i -D "$f")"
    stats="$(sox "$f" -n stats 2>&1)"
    peak="$(stat_of "$stats" 'Pk lev dB')"
    rms="$(stat_of "$stats" 'RMS lev dB')"
    dc="$(stat_of "$stats" 'DC offset')"
    awk -v p="$peak" -v m="$peak_max_db" 'BEGIN { exit !(p <= m) }' || problems+=("peak")
    awk -v r="$rms" -v m="$rms_min_db" 'BEGIN { exit !(r > m) }' || problems+=("quiet")
    awk -v d="$dc" -v m="$dc_max" 'BEGIN { if (d < 0) d = -d; exit !(d <= m) }' || problems+=("dc")

    seam="-"
    case " ${loops[*]} " in
        *" $rel "*)
            first="$(sample_at "$f" 0)"
            last="$(sample_at "$f" -1s)"
            seam=$(( first > last ? first - last : last - first ))
            (( seam <= seam_max )) || problems+=("seam")
            ;;
    esac
    case "$rel" in
        */MUSIC*|Lobby.wav) awk -v l="$length" -v m="$music_min_s" 'BEGIN { exit !(l >= m) }' || problems+=("short") ;;
        */FreeLight.wav) ;;
        *) awk -v l="$length" -v m="$effect_max_s" 'BEGIN { exit !(l <= m) }' || problems+=("long") ;;
    esac

    result="ok"
    if (( ${#problems[@]} > 0 )); then
        result="FAIL(${problems[*]})"
        failures=$((failures + 1))
    fi
    printf '%-28s %8.3f %8s %8s %9s %6s  %s\n' "$rel" "$length" "$peak" "$rms" "$dc" "$seam" "$result"
done

total="$(du -sk "$root" | cut -f1)"
printf 'total size of %s: %d KiB\n' "$root" "$total"
if (( total > 15 * 1024 )); then
    echo "FAIL: sound folder is larger than 15 MiB"
    failures=$((failures + 1))
fi
count=$(( ${#effects[@]} + ${#loops[@]} ))
echo "$(( count - failures < 0 ? 0 : count - failures )) passed, $failures failed"
exit $(( failures > 0 ? 1 : 0 ))
