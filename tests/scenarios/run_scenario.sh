#!/usr/bin/env bash
# Runs one scenario file with a fresh writable folder: run_scenario.sh GAMEHALL FILE.scn [ARGS...]
# Its header lines ask for more (README.md): "# hallserver: OPTIONS" starts the development hall
# server ($HALLSERVER) on a free loopback port and fills in HALL_PORT in the scenario and the Java
# options; "# java: VM OPTIONS" starts the desktop Java part from $GAMEHALL_JAR; "# then: NEXT.scn"
# (beside the file) runs NEXT on the same folder once the program has exited, and so on down the
# chain. The server and Java headers of the first file hold for the whole chain. HALL_DELAY_MS=N in
# the environment starts the server with "--delay-ms N": every chunk N ms late each way.
# Screenshots with relative paths land under the working folder (the build's tests/scenarios).
# A picture that the program could not find or read (the texture cache logs it and the screen draws
# the placeholder) fails the scenario with the picture's name.
set -euo pipefail
gamehall=$1
script=$2
shift 2
work=$(mktemp -d)
server=
port=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The words after "# NAME:" on the first such line of FILE.
header() { sed -n "s/^# $1:[[:space:]]*//p" "$2" | head -n 1; }
has_header() { grep -q "^# $1:" "$2"; }

start_server() {
  read -ra server_options <<<"$(header hallserver "$script")"
  if [ -n "${HALL_DELAY_MS:-}" ]; then server_options+=(--delay-ms "$HALL_DELAY_MS"); fi
  "${HALLSERVER:?the scenario needs the hall server}" --port 0 --seconds 300 "${server_options[@]}" \
    >"$work/server.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    port=$(grep -o '127.0.0.1:[0-9]*' "$work/server.log" | head -n 1 | cut -d: -f2 || true)
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "hallserver did not start"; cat "$work/server.log"; exit 1; }
}

# The file as the program reads it: with HALL_PORT filled in, under the same name so that failures
# point at the right file and line.
prepared() {
  [ -n "$server" ] || { echo "$1"; return; }
  mkdir -p "$work/scripts/$2"
  sed "s/HALL_PORT/$port/g" "$1" >"$work/scripts/$2/$(basename "$1")"
  echo "$work/scripts/$2/$(basename "$1")"
}

# The chain from the first file on; a file met twice or missing stops it.
parts=("$(realpath "$script")")
while has_header then "${parts[-1]}"; do
  last=${parts[-1]}
  next="$(dirname "$last")/$(header then "$last")"
  [ -f "$next" ] || { echo "$last: '# then:' names no file: $next"; exit 1; }
  next=$(realpath "$next")
  for part in "${parts[@]}"; do
    [ "$part" != "$next" ] || { echo "$last: the chain comes back to $next"; exit 1; }
  done
  for asked in hallserver java; do
    ! has_header "$asked" "$next" || { echo "$next: '# $asked:' belongs to the first file of a chain"; exit 1; }
  done
  parts+=("$next")
done

args=("$@")
if has_header hallserver "$script"; then start_server; fi
if has_header java "$script"; then
  read -ra java_options <<<"$(header java "$script")"
  args+=(--java "${GAMEHALL_JAR:?the scenario needs the Java part}")
  for option in "${java_options[@]}"; do args+=(--java-opt "${option//HALL_PORT/$port}"); done
fi

# lost_pictures FILE LOG: names each picture that LOG reports missing or unreadable; false if none.
lost_pictures() {
  local lost
  lost=$(sed -n 's/.*TextureCache: \(missing\|unreadable\) picture \(.*\)/\1 picture \2/p' "$2" | sort -u)
  [ -n "$lost" ] || return 1
  echo "--- $1 drew the missing-picture placeholder for:"
  echo "$lost"
}

mkdir "$work/data"
for index in "${!parts[@]}"; do
  run_script=$(prepared "${parts[$index]}" "$index")
  status=0
  "$gamehall" --headless --seed 1 --data-dir "$work/data" --script "$run_script" ${args[@]+"${args[@]}"} 2>&1 |
    tee "$work/program.log" || status=$?
  if lost_pictures "${parts[$index]}" "$work/program.log" && [ "$status" -eq 0 ]; then status=1; fi
  [ "$status" -ne 0 ] || continue
  [ "$index" -eq 0 ] || echo "--- ${parts[$index]} failed after $index restart(s) on the folder of $script"
  [ -z "$server" ] || { echo "--- $script ran with HALL_PORT=$port; hallserver log:"; cat "$work/server.log"; }
  exit "$status"
done
