#!/usr/bin/env bash
# Runs the program headless for 120 frames, then checks a scenario against the same writable folder.
set -euo pipefail
gamehall=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$gamehall" --headless --frames 120 --data-dir "$data"
"$gamehall" --headless --data-dir "$data" --script "$script"
