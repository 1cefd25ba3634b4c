#!/bin/sh
# cmake --install into a scratch prefix, the tree moved elsewhere, and a headless autoplay from
# where it now is: the game must find its assets beside itself (not in the build or source
# tree), and PACHINKO_ASSETS must still win over them.
#   install_test.sh BUILD_DIR
set -eu
build="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cmake --install "$build" --prefix "$dir/first" > "$dir/install.log"
mv "$dir/first" "$dir/moved"
game="$dir/moved/bin/pachinko"
for f in share/pachinko/assets/Prefabs/GameMenu.json share/doc/pachinko/credits.html \
         share/applications/pachinko.desktop share/icons/hicolor/512x512/apps/pachinko.png; do
  test -s "$dir/moved/$f" || { echo "install: $f missing"; exit 1; }
done
(cd / && env -u PACHINKO_ASSETS "$game" --headless --autoplay --plays 2 --seed 5 --verbose \
  --prefs "$dir/prefs.json" > "$dir/summary.json" 2> "$dir/log.txt") ||
  { echo "the moved game failed:"; tail -n 20 "$dir/log.txt"; exit 1; }
grep -qF "APP: assets in $dir/moved/share/pachinko/assets" "$dir/log.txt" ||
  { echo "the moved game did not read its own assets:"; grep "assets in" "$dir/log.txt"; exit 1; }
grep -q '"plays": *2' "$dir/summary.json" || { echo "no two plays:"; cat "$dir/summary.json"; exit 1; }
# The variable still overrides: a copy of the assets elsewhere.
cp -r "$dir/moved/share/pachinko/assets" "$dir/other"
PACHINKO_ASSETS="$dir/other" "$game" --headless --autoplay --plays 1 --seed 5 --verbose \
  --prefs "$dir/prefs2.json" > /dev/null 2> "$dir/log2.txt"
grep -qF "APP: assets in $dir/other" "$dir/log2.txt" ||
  { echo "PACHINKO_ASSETS was not followed:"; grep "assets in" "$dir/log2.txt"; exit 1; }
echo "installed, moved and played from $dir/moved"
