#!/usr/bin/env bash
# A picture of the game's window as a desktop shows it: on Xvfb under a window manager
# (openbox), with its title bar and the icon the game sets (engine/app.cpp).
#   dist/window_shot.sh GAME OUT.png
# Installs what it needs (dist/debian-packages.txt) through scripts/setup.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/../scripts/setup" "$here/debian-packages.txt"
game="$1" out="$2"
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp & xvfb=$!
pids=("$xvfb")
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
# openbox draws the window's own icon at the left of its title bar.
openbox --config-file /dev/null > /dev/null 2>&1 & pids+=($!)
sleep 1
scratch="$(mktemp -d)"
"$game" --ads off --prefs "$scratch/prefs.json" > /dev/null 2>&1 & pids+=($!)
for _ in $(seq 100); do
  xwininfo -root -tree | grep -q '"PACHINKO\|"Pachinko\|"pachinko' && break
  sleep 0.1
done
sleep 6  # past the loading screen, to the lobby
xwininfo -root -tree | grep -i pachinko | head -3
# The window's _NET_WM_ICON, which the window manager shows: its size says the game set one.
xprop -id "$(xdotool search --name Pachinko | head -n 1)" _NET_WM_ICON | head -c 80; echo
import -window root "$out"
rm -rf "$scratch"
