#!/usr/bin/env bash
# A second copy on the same data folder refuses to start; with its own folder it runs.
set -uo pipefail
gamehall=$1
work=$(mktemp -d)
trap 'kill $first 2>/dev/null; rm -rf "$work"' EXIT
printf 'realtime on\nwait 3\n' >"$work/hold.scn"
"$gamehall" --headless --data-dir "$work/data" --script "$work/hold.scn" 2>/dev/null &
first=$!
for _ in $(seq 50); do [ -e "$work/data/gamehall.lock" ] && break; sleep 0.05; done
sleep 0.3
if "$gamehall" --headless --data-dir "$work/data" --frames 1 2>"$work/err"; then
  echo "the second copy started"; exit 1
fi
grep -q "already running" "$work/err" || { cat "$work/err"; echo "no clear message"; exit 1; }
"$gamehall" --headless --data-dir "$work/other" --frames 1 2>/dev/null || { echo "a copy with its own folder was refused"; exit 1; }
wait $first || { echo "the first copy failed"; exit 1; }
