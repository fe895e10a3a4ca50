#!/usr/bin/env bash
# A window session of fixed 1/60 s frames, recorded, replays headless to the same digest:
# window_session.sh GAMEHALL (run under a virtual display)
set -euo pipefail
gamehall=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/window" "$work/replay"
"$gamehall" --mute --frames 150 --data-dir "$work/window" --record "$work/recorded.scn" --digest >"$work/window.out"
"$gamehall" --headless --data-dir "$work/replay" --script "$work/recorded.scn" --digest >"$work/replay.out"
grep -qx 'frames 150' "$work/recorded.scn" || { echo "not 150 frames:"; cat "$work/recorded.scn"; exit 1; }
first=$(grep '^digest ' "$work/window.out")
replayed=$(grep '^digest ' "$work/replay.out")
[ "$first" = "$replayed" ] || { echo "the window ended with $first, its replay with $replayed"; exit 1; }
