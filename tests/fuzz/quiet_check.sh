#!/bin/sh
# A short, seeded run of the fuzzer: it must end cleanly and print nothing but its own report
# (the library's warnings about broken records stay out of the console). The seeds in seeds/
# are inputs known to make the library warn, so the check does not hang on what the fuzzer
# happens to find.
#   quiet_check.sh path/to/util_fuzz
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$(dirname "$0")"/seeds/* "$work/corpus/"
"$1" -runs=30000 -seed=1 "$work/corpus" 2>"$work/err" >"$work/out" || {
  tail -n 40 "$work/err" >&2
  exit 1
}
if grep -hE '^\[(INFO|WARN)\]' "$work/err" "$work/out" >/dev/null; then
  echo "fuzz: the library's log reached the console:" >&2
  grep -h -m 5 -E '^\[(INFO|WARN)\]' "$work/err" "$work/out" >&2
  exit 1
fi
