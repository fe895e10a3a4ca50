#!/usr/bin/env bash
# Runs every tour scenario (or the scenarios named) with every frame drawn on the off-screen surface
# and prints, per screen, how many frames it ran and their p50, p99 and worst time in milliseconds,
# with the scenario and frame of the worst one.
#   bash scripts/frame-times.sh [FILE.scn...]
# The frames' own lines stay in the folder given by FRAME_TIMES_DIR when it is set.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target gamehall hallserver gamehall_assets >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
times=${FRAME_TIMES_DIR:-$work/times}
mkdir -p "$times"
export HALLSERVER=$PWD/build/tools/hallserver/hallserver
scenarios=("$@")
[ ${#scenarios[@]} -gt 0 ] || scenarios=(tests/scenarios/tour/*.scn)
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario" .scn)
  (cd "$work" && "$OLDPWD/tests/scenarios/run_scenario.sh" "$OLDPWD/build/src/main/gamehall" \
    "$OLDPWD/$scenario" --draw-every-frame --frame-times "$times/$name.times" >"$work/$name.log" 2>&1) || {
    cat "$work/$name.log"
    exit 1
  }
done

# Lines "scenario frame screen ms", sorted by screen and time; then one row per screen.
for file in "$times"/*.times; do
  awk -v scenario="$(basename "$file" .times)" '{ print scenario, $1, $2, $3 }' "$file"
done | sort -k3,3 -k4,4g | awk '
  function row() {
    if (!count) return
    p50 = ms[int((count - 1) * 0.50) + 1]
    p99 = ms[int((count - 1) * 0.99) + 1]
    printf "| %s | %d | %.2f | %.2f | %.2f | %s |\n", screen, count, p50, p99, ms[count], worstAt
  }
  $3 != screen { row(); screen = $3; count = 0 }
  { ms[++count] = $4; worstAt = $1 " frame " $2 }
  END { row() }
  BEGIN { print "| Screen | Frames | p50 ms | p99 ms | Worst ms | Worst frame |"; print "|---|---|---|---|---|---|" }'
