#!/usr/bin/env bash
# SIGTERM and SIGINT end the program as closing its window does: the store is flushed and closed
# (the digest of the stored values is printed) and the exit status is 0.
set -uo pipefail
gamehall=$1
work=$(mktemp -d)
trap 'kill $running 2>/dev/null; rm -rf "$work"' EXIT
for signal in TERM INT; do
  "$gamehall" --headless --data-dir "$work/$signal" --frames 100000000 --digest >"$work/out" 2>"$work/err" &
  running=$!
  for _ in $(seq 100); do [ -e "$work/$signal/settings.db" ] && break; sleep 0.05; done
  kill -s "$signal" $running
  wait $running
  status=$?
  [ $status -eq 0 ] || { cat "$work/err"; echo "SIG$signal: exit status $status"; exit 1; }
  grep -q '^digest ' "$work/out" || { cat "$work/err"; echo "SIG$signal: no orderly finish (no digest)"; exit 1; }
done
