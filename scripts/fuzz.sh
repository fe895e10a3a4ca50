#!/usr/bin/env bash
# Runs every fuzz target for MINUTES minutes each (default 10), far longer than the test command
# does, starting from the kept corpus; new inputs that reach new code are kept in tests/fuzz/corpus/
# so that later runs (and CI's short ones) start from them. Commit that folder to keep them.
#   bash scripts/fuzz.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
[[ "$minutes" =~ ^[0-9]+$ ]] && [ "$minutes" -gt 0 ] || { echo "usage: scripts/fuzz.sh [MINUTES]"; exit 2; }

bash scripts/install-deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"

found=0
while IFS= read -r target; do
  name=$(basename "$target")
  kept="tests/fuzz/corpus/$name"
  mkdir -p "$kept"
  work=$(mktemp -d)
  echo "== $name: $minutes min"
  # The build's corpus holds the seeds; new inputs land in the work folder, then are merged
  # (minimised) into the kept corpus.
  "$target" -max_total_time=$((minutes * 60)) -rss_limit_mb=2048 -print_final_stats=1 \
    "$work" "$kept" "build-sanitize/fuzz-corpus/$name" || found=1
  "$target" -merge=1 "$kept" "$work" >/dev/null 2>&1 || true
  rm -rf "$work"
done < <(find build-sanitize/tests/fuzz -type f -executable -name '*[Ff]uzz*' | sort)
[ "$found" -eq 0 ] || { echo "a fuzz target found a crash: see its crash-* file in the working folder"; exit 1; }
