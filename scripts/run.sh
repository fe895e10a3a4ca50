#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game, logged in through the desktop Java part to
# a development hall server on this machine (loopback only; it stops when the game ends).
# Extra arguments go to the game, e.g. --scale 0.8, --mute, or --headless --frames 600.
# With --web: the game in a web browser instead (scripts/web.sh deps, build and serve), at the
# address it prints.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --web ]; then
  bash scripts/install-deps.sh
  bash scripts/web.sh deps
  bash scripts/web.sh build
  exec bash scripts/web.sh serve
fi

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

port=${GAMEHALL_HALL_PORT:-47400}
build/tools/hallserver/hallserver --port "$port" --seconds 14400 >/tmp/gamehall-hallserver.log 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
build/src/main/gamehall --java build/java/gamehall.jar \
  --java-opt -Dgamehall.user="${GAMEHALL_USER:-1001}" --java-opt -Dgamehall.port="$port" "$@"
