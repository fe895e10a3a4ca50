#!/usr/bin/env bash
# Options that cannot be honoured end the program with status 2 and the usage, before it starts.
set -uo pipefail
gamehall=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
refuse() {
  "$gamehall" --headless "$@" >/dev/null 2>"$work/err"
  local status=$?
  if [ "$status" -ne 2 ] || ! grep -q "usage:" "$work/err"; then
    echo "not refused with usage (status $status): $*"; failures=$((failures + 1))
  fi
}
refuse --data-dir ""
refuse --assets "$work/missing"
refuse --frames 99999999999999999999
refuse --frames -1
refuse --seed 99999999999999999999
exit $failures
