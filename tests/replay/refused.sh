#!/usr/bin/env bash
# A recording that cannot be written, or that would overwrite the scenario being run, is refused at
# the start with the usage and exit status 2: refused.sh GAMEHALL SESSION.scn
set -uo pipefail
gamehall=$1
session=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/session.scn
cp "$session" "$copy"
expect_refused() {
  "$gamehall" --headless --data-dir "$work/data" "$@" >"$work/out" 2>&1
  local status=$?
  [ "$status" -eq 2 ] || { echo "exit $status for $*"; cat "$work/out"; exit 1; }
  grep -q '^usage: gamehall' "$work/out" || { echo "no usage for $*"; cat "$work/out"; exit 1; }
}
expect_refused --frames 1 --record "$work/no/such/folder/s.scn"
expect_refused --frames 1 --record "$work"
expect_refused --script "$copy" --record "$copy"
cmp -s "$session" "$copy" || { echo "the scenario was overwritten"; exit 1; }
[ ! -e "$work/data" ] || { echo "a refused run opened its data folder"; exit 1; }
