#!/usr/bin/env bash
# The Debian package as a user gets it (CI, as root): installed with apt from the file, started
# the way the desktop menu's entry starts it, played headless, then removed again.
#   dist/deb_test.sh FILE.deb
set -euo pipefail
deb="$(realpath "$1")"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" > /dev/null
trap 'apt-get remove -y -qq pachinko > /dev/null' EXIT
entry=/usr/share/applications/pachinko.desktop
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
icon="$(sed -n 's/^Icon=//p' "$entry")"
test -s "/usr/share/icons/hicolor/512x512/apps/$icon.png" || { echo "deb: no icon $icon"; exit 1; }
command -v "$exec_line" > /dev/null || { echo "deb: the menu's Exec=$exec_line is not on PATH"; exit 1; }
scratch="$(mktemp -d)"
(cd / && "$exec_line" --headless --autoplay --plays 2 --seed 9 --prefs "$scratch/prefs.json" \
  > "$scratch/summary.json") || { echo "deb: the installed game failed"; exit 1; }
grep -q '"plays": *2' "$scratch/summary.json" || { cat "$scratch/summary.json"; exit 1; }
test -s /usr/share/doc/pachinko/credits.html || { echo "deb: no credits page"; exit 1; }
"$exec_line" --version
rm -rf "$scratch"
echo "deb: $(basename "$deb") installed with apt, started from its menu entry, played, removed"
