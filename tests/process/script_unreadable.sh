#!/usr/bin/env bash
# A scenario that cannot be read (a folder, a missing file) fails the run instead of running nothing.
set -uo pipefail
gamehall=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$work" "$work/missing.scn"; do
  if "$gamehall" --headless --data-dir "$work/data" --script "$script" 2>"$work/err"; then
    echo "ran nothing and passed: $script"; exit 1
  fi
  grep -q "cannot read the scenario file" "$work/err" || { cat "$work/err"; exit 1; }
done
