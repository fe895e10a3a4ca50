#!/usr/bin/env bash
# Under a file-size limit every flush fails like one on a full disk. The program must end in order:
# no signal, no crash in the store's last flush at exit, and a line naming the failure.
set -uo pipefail
gamehall=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
big=$(head -c 200000 /dev/zero | tr '\0' 'x')
printf 'setting string big %s\nframes 2\n' "$big" >"$work/big.scn"
(ulimit -f 64; "$gamehall" --headless --data-dir "$work/data" --script "$work/big.scn") 2>"$work/err"
status=$?
cat "$work/err" | cut -c1-200
[ "$status" -lt 128 ] || { echo "ended by signal $((status - 128))"; exit 1; }
grep -q "flush to .* failed" "$work/err" || { echo "no line names the failed flush"; exit 1; }
! grep -q "not an error" "$work/err" || { echo "the line hides the cause"; exit 1; }
