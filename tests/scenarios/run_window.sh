#!/usr/bin/env bash
# Runs a scenario in a real window (under Xvfb) and checks that it wrote its screenshot:
# run_window.sh GAMEHALL FILE.scn SCREENSHOT
set -euo pipefail
gamehall=$1
script=$2
screenshot=$3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
rm -f "$screenshot"
"$gamehall" --mute --seed 1 --data-dir "$data" --script "$script"
test -s "$screenshot"
