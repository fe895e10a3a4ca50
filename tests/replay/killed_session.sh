#!/usr/bin/env bash
# A session killed while it records leaves a file that replays: killed_session.sh GAMEHALL SESSION.scn
# The session runs at wall-clock pace, so a kill after a second lands in its middle.
set -euo pipefail
gamehall=$1
session=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/first" "$work/replay"
recording=$work/recorded.scn
{ echo "realtime on"; cat "$session"; } >"$work/session.scn"
"$gamehall" --headless --seed 1 --data-dir "$work/first" --script "$work/session.scn" --record "$recording" &
sleep 1.5
kill -KILL $!
wait $! 2>/dev/null && { echo "the session ended before it was killed"; exit 1; }
grep -Eq '^(queue )?(touch|key) ' "$recording" || { echo "nothing was recorded before the kill"; exit 1; }
"$gamehall" --headless --data-dir "$work/replay" --script "$recording"
