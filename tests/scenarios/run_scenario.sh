#!/usr/bin/env bash
# Runs one scenario file with a fresh writable folder: run_scenario.sh GAMEHALL FILE.scn [ARGS...]
set -euo pipefail
gamehall=$1
script=$2
shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$(dirname "$script")"
"$gamehall" --headless --seed 1 --data-dir "$data" --script "$(basename "$script")" "$@"
