#!/usr/bin/env bash
# Records a scenario's session, replays the recording with another seed on a fresh data folder and
# checks that both end with the same digest, and that it is the digest pinned beside the session
# (SESSION.digest): record_replay.sh GAMEHALL SESSION.scn
# With --write-pin first it writes that digest to the pin instead (see pin.sh).
# A "# options: ARGS" line in the session adds ARGS to the recorded run.
set -euo pipefail
write_pin=false
if [ "$1" = --write-pin ]; then
  write_pin=true
  shift
fi
gamehall=$1
session=$2
pin=${session%.scn}.digest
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

if $write_pin; then
  echo "${first#digest }" >"$pin"
  echo "$pin: ${first#digest }"
  exit 0
fi
pinned=$(cat "$pin" 2>/dev/null || echo "<no pin>")
if [ "${first#digest }" != "$pinned" ]; then
  echo "$(basename "$session") ended with digest ${first#digest }, but $pin pins $pinned:"
  echo "what the session leaves (its stored values or its screen) has changed."
  echo "If that change of behaviour is intended, pin the new digest and commit it with the change:"
  echo "  bash tests/replay/pin.sh $gamehall $session"
  exit 1
fi
