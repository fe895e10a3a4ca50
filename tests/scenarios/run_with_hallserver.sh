#!/usr/bin/env bash
# Runs a scenario against a development hall server on a free loopback port:
# run_with_hallserver.sh HALLSERVER GAMEHALL FILE.scn [GAMEHALL OPTIONS...]
# The scenario and the options name the server's port as HALL_PORT; it is filled in here.
set -euo pipefail
hallserver=$1
gamehall=$2
script=$3
shift 3
work=$(mktemp -d)
"$hallserver" --port 0 --seconds 120 >"$work/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  port=$(grep -o '127.0.0.1:[0-9]*' "$work/server.log" | head -n 1 | cut -d: -f2 || true)
  [ -n "$port" ] && break
  sleep 0.05
done
[ -n "$port" ] || { echo "hallserver did not start"; cat "$work/server.log"; exit 1; }
sed "s/HALL_PORT/$port/g" "$script" >"$work/scenario.scn"
mkdir "$work/data"
"$gamehall" --headless --seed 1 --data-dir "$work/data" --script "$work/scenario.scn" "${@//HALL_PORT/$port}" || {
  echo "--- hallserver log"; cat "$work/server.log"; exit 1; }
