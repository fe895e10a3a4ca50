#!/usr/bin/env bash
# Writes the digest each replay session ends with to its pin (SESSION.digest), after checking that
# the session replays: pin.sh [GAMEHALL [SESSION.scn...]]
# Run it when a change of behaviour is intended, and commit the pins with the change. Without
# sessions it pins every session here; without GAMEHALL it uses build/src/main/gamehall.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
gamehall=${1:-$here/../../build/src/main/gamehall}
shift || true
[ $# -gt 0 ] || set -- "$here"/*.scn
for session in "$@"; do
  bash "$here/record_replay.sh" --write-pin "$gamehall" "$session"
done
