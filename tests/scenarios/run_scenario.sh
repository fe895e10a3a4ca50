#!/usr/bin/env bash
# Runs one scenario file with a fresh writable folder: run_scenario.sh GAMEHALL FILE.scn [ARGS...]
# Its header lines ask for more (README.md): "# hallserver: OPTIONS" starts the development hall
# server ($HALLSERVER) on a free loopback port and fills in HALL_PORT in the scenario and the Java
# options; "# java: VM OPTIONS" starts the desktop Java part from $GAMEHALL_JAR.
# Screenshots with relative paths land under the working folder (the build's tests/scenarios).
set -euo pipefail
gamehall=$1
script=$2
shift 2
work=$(mktemp -d)
server=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The words after "# NAME:" on the first such line.
header() { sed -n "s/^# $1:[[:space:]]*//p" "$script" | head -n 1; }
has_header() { grep -q "^# $1:" "$script"; }

args=("$@")
run_script=$script
if has_header hallserver; then
  read -ra server_options <<<"$(header hallserver)"
  "${HALLSERVER:?the scenario needs the hall server}" --port 0 --seconds 300 "${server_options[@]}" \
    >"$work/server.log" 2>&1 &
  server=$!
  port=
  for _ in $(seq 100); do
    port=$(grep -o '127.0.0.1:[0-9]*' "$work/server.log" | head -n 1 | cut -d: -f2 || true)
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "hallserver did not start"; cat "$work/server.log"; exit 1; }
  # The copy keeps the file name and the line numbers, so failures point at the right line.
  run_script="$work/$(basename "$script")"
  sed "s/HALL_PORT/$port/g" "$script" >"$run_script"
fi
if has_header java; then
  read -ra java_options <<<"$(header java)"
  args+=(--java "${GAMEHALL_JAR:?the scenario needs the Java part}")
  for option in "${java_options[@]}"; do args+=(--java-opt "${option//HALL_PORT/${port:-}}"); done
fi

mkdir "$work/data"
"$gamehall" --headless --seed 1 --data-dir "$work/data" --script "$run_script" ${args[@]+"${args[@]}"} || {
  status=$?
  [ -z "$server" ] || { echo "--- $script ran with HALL_PORT=$port; hallserver log:"; cat "$work/server.log"; }
  exit "$status"
}
