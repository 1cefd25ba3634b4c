#!/usr/bin/env bash
# Kills games with SIGKILL while they save, and checks the stored file after every round.
#
#   tests/stress/kill_save.sh ROUNDS [PACHINKO_BINARY]
#
# Each round starts two headless autoplay runs on one shared preferences file and kills each of
# them with kill -9 at its own random moment (from the loading screen to a dozen plays in).
# After the round the file must:
#   - be exactly what a save writes: a JSON object holding the two integer keys, whole (a torn
#     write cannot end in the closing brace);
#   - hold a balance the game legitimately had. That is decided by the ledger: the runs play at
#     bets of 10 to 100 in steps of 10, every win is a whole multiple of the bet counted in ten
#     a frame, the free-lamp bonus pays the bet, a reward pays 500, and a save never falls
#     between two halves of a movement. Starting from 1,000,003 every balance a run can have
#     therefore ends in 3, and stays far above the 100 below which the loading screen would
#     reset it. A reset to a fresh start's 1000, a wrapped or torn number, or a file replaced
#     by defaults all fail this;
#   - hold an advertisement counter the dialog can have (0, 1 or 2);
#   - have no copy moved aside (a good file was never taken for a corrupt one), and no more
#     temporary files than the two just killed can have left (each run clears those of dead
#     runs when it starts, so they never pile up).
# Prints a one-line summary; exits 1 at the first bad round and keeps its folder for a look.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rounds="${1:?usage: kill_save.sh ROUNDS [PACHINKO_BINARY]}"
bin="${2:-$root/build/app/pachinko}"
[[ -x "$bin" ]] || { echo "kill_save.sh: no game binary at $bin" >&2; exit 2; }

readonly start_balance=1000003 runs=2 max_kill_ms=1000
work="$(mktemp -d "${TMPDIR:-/tmp}/pachinko-kill-save.XXXXXX")"
prefs="$work/prefs.json"
printf '{\n  "Ads_cnt": 0,\n  "ZorUzed02_Credit": %d\n}\n' "$start_balance" >"$prefs"
# The sound switches are stored beside the coins (0 or 1 each), in the file's key order.
shape=$'^\\{\n  "Ads_cnt": (-?[0-9]+),\n(  "(Effects|Music|Sound)_Off": [01],\n)*  "ZorUzed02_Credit": (-?[0-9]+)\n\\}$'

fail() {
  echo "kill_save.sh: round $1: $2 (folder kept: $work)" >&2
  exit 1
}

# One round: the runs start together and die apart.
play_round() {
  local pids=() i
  for ((i = 0; i < runs; i++)); do
    "$bin" --headless --autoplay --plays 1000 --seed "$((RANDOM + 1))" --prefs "$prefs" \
      >/dev/null 2>>"$work/runs.log" &
    pids+=("$!")
  done
  # The first kill waits until the runs have opened the file (a kill before that tests nothing).
  local wait_ms=$((100 + RANDOM % max_kill_ms))
  for ((i = 0; i < runs; i++)); do
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "${pids[i]}" 2>/dev/null || true
    wait_ms=$((RANDOM % max_kill_ms))
  done
  for i in "${pids[@]}"; do wait "$i" 2>/dev/null || true; done
}

# Checks the file after round $1; sets `balance` and `temps`.
check_file() {
  local text
  text="$(<"$prefs")" || fail "$1" "the file is gone"
  [[ "$text" =~ $shape ]] || fail "$1" "not a whole saved file: $(head -c 200 "$prefs" | tr '\n' ' ')"
  local ads="${BASH_REMATCH[1]}"
  balance="${BASH_REMATCH[4]}"
  ((balance % 10 == start_balance % 10 && balance >= 100)) ||
    fail "$1" "balance $balance is none the game could have had"
  ((ads >= 0 && ads <= 2)) || fail "$1" "advertisement counter $ads out of its cycle"
  local copies=("$prefs".corrupt*) tmps=("$prefs".tmp-*)
  [[ -e "${copies[0]}" ]] && fail "$1" "a good file was moved aside: ${copies[*]}"
  temps=0
  [[ -e "${tmps[0]}" ]] && temps=${#tmps[@]}
  ((temps <= runs)) || fail "$1" "$temps temporary files have piled up"
}

t0=$SECONDS
changed=0 mid_save=0 lowest=$start_balance highest=$start_balance previous=$start_balance
for ((round = 1; round <= rounds; round++)); do
  play_round 2>>"$work/runs.log"  # the shell's "Killed" notes go there too
  check_file "$round"
  ((balance != previous)) && changed=$((changed + 1))
  ((temps > 0)) && mid_save=$((mid_save + 1))
  ((balance < lowest)) && lowest=$balance
  ((balance > highest)) && highest=$balance
  previous=$balance
done
echo "kill_save: $rounds rounds OK in $((SECONDS - t0)) s; balance moved in $changed rounds" \
  "(from $start_balance, range $lowest..$highest, last $balance); $mid_save rounds killed a save" \
  "part-way (its temporary file left, cleared by the next start)"
rm -rf "$work"
