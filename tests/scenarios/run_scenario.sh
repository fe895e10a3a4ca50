#!/usr/bin/env bash
# Runs one scenario file with a fresh writable folder: run_scenario.sh GAMEHALL FILE.scn [ARGS...]
# Screenshots with relative paths land under the working folder (the build's tests/scenarios).
set -euo pipefail
gamehall=$1
script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$gamehall" --headless --seed 1 --data-dir "$data" --script "$script" "$@"
