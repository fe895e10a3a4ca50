#!/usr/bin/env bash
# Records a scenario's session, replays the recording with another seed on a fresh data folder and
# checks that both end with the same digest: record_replay.sh GAMEHALL SESSION.scn
# A "# options: ARGS" line in the session adds ARGS to the recorded run.
set -euo pipefail
gamehall=$1
session=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -ra options <<<"$(sed -n 's/^# options:[[:space:]]*//p' "$session" | head -n 1)"
mkdir "$work/first" "$work/replay"
recording=$work/recorded.scn

"$gamehall" --headless --seed 1 --data-dir "$work/first" --script "$session" --record "$recording" --digest \
  ${options[@]+"${options[@]}"} >"$work/first.out"
"$gamehall" --headless --seed 9 --data-dir "$work/replay" --script "$recording" --digest >"$work/replay.out"

grep -Eq '^(queue )?(touch|key) ' "$recording" || { echo "no input was recorded"; exit 1; }
! grep -q '^autoplay' "$recording" || { echo "the recording switches autoplay on"; exit 1; }
first=$(grep '^digest ' "$work/first.out")
replayed=$(grep '^digest ' "$work/replay.out")
if [ "$first" != "$replayed" ]; then
  echo "the session ended with $first, its replay with $replayed; the recording:"
  cat "$recording"
  exit 1
fi
