#!/usr/bin/env bash
# Long run: the headless, muted program autoplays each of the five games in turn (tests/soak/round.scn,
# repeated: five games a round) while logged in to the development hall server, which is restarted
# every RESTART_SECONDS (default 1) of wall time, so the session has to reconnect. Its resident
# memory after the first round and at the end are printed; the run fails when the end is more than
# 5 % above the first. The defaults play 400 games in at least 10^6 frames.
#   scripts/soak.sh [BUILD_DIR] [FRAMES] [ROUNDS]      (defaults: build 1000000 80)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
frames=${2:-1000000}
rounds=${3:-80}
restart_seconds=${RESTART_SECONDS:-1}
gamehall=$build/src/main/gamehall
hallserver=$build/tools/hallserver/hallserver
round=$root/tests/soak/round.scn

work=$(mktemp -d)
server=
program=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  [ -z "$program" ] || kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
start_server() {
  "$hallserver" --port "$port" --seconds 86400 >>"$work/server.log" 2>&1 &
  server=$!
}

# Frames the round runs for certain: its frames and wait lines (wait-until adds more).
fixed_frames=$(awk '$1 == "frames" && $2 ~ /^[0-9]+$/ {n += $2} $1 == "wait" {n += int($2 * 60 + 0.5)}
  END {print n}' "$round")
autoplay_frames=$(((frames + rounds - 1) / rounds - fixed_frames))
[ "$autoplay_frames" -gt 0 ] || autoplay_frames=1

script=$work/soak.scn
{
  echo "date 2026-03-02 10:00:00"
  echo "setting string LastDate_Login 2026-3-2-60"
  echo "setting bool exchangeAward true"
  echo "setting bool turkey_newPlayer true"
  echo "frames 2"
  echo "login ok user=1001 type=1 host=127.0.0.1 port=$port"
  echo "wait 1"
  for r in $(seq "$rounds"); do
    sed -e "s/AUTOPLAY_FRAMES/$autoplay_frames/" -e "s#ROUND_PICTURE#$work/round_$r.png#" "$round"
  done
} >"$script"

rss() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || true; }

start_server
mkdir "$work/data"
"$gamehall" --headless --mute --seed 1 --data-dir "$work/data" --script "$script" >"$work/program.log" 2>&1 &
program=$!
first=
last=
restarts=0
next_restart=$((SECONDS + restart_seconds))
while kill -0 "$program" 2>/dev/null; do
  now=$(rss "$program")
  [ -z "$now" ] || last=$now
  if [ -z "$first" ] && [ -e "$work/round_1.png" ]; then first=$last; fi
  if [ "$SECONDS" -ge "$next_restart" ]; then
    kill "$server"
    wait "$server" 2>/dev/null || true
    start_server
    restarts=$((restarts + 1))
    next_restart=$((SECONDS + restart_seconds))
  fi
  sleep 0.2
done
status=0
wait "$program" || status=$?
if [ "$status" -ne 0 ]; then
  grep -v '^call_java' "$work/program.log" | tail -n 20
  echo "soak: the program failed (status $status)"
  exit 1
fi

connections=$(grep -c 'client connected' "$work/server.log" || true)
pings=$(grep -c 'recv c77' "$work/server.log" || true)
echo "frames: at least $((rounds * (fixed_frames + autoplay_frames))) in $rounds rounds"
echo "server restarts: $restarts; connections: $connections; pings received: $pings"
echo "resident memory after the first round: ${first:-?} kB; at the end: ${last:-?} kB"
if [ -z "$first" ] || [ -z "$last" ]; then
  echo "soak: the run was too short to sample"
  exit 1
fi
if [ "$last" -gt $((first * 105 / 100)) ]; then
  echo "soak: memory grew by more than 5 %"
  exit 1
fi
echo "soak: memory within 5 % of the first round"
