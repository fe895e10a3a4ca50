#!/usr/bin/env bash
# Visits every screen (tests/scenarios/tour/), builds a contact sheet of the pictures and puts it,
# with one picture of the hall and of each game, under docs/tour/ for the README.
# Fails, as the tests do, when a screen misses a picture.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target gamehall hallserver contactsheet gamehall_assets

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HALLSERVER=$PWD/build/tools/hallserver/hallserver
for scenario in tests/scenarios/tour/*.scn; do
  echo "tour: $scenario"
  (cd "$work" && "$OLDPWD/tests/scenarios/run_scenario.sh" "$OLDPWD/build/src/main/gamehall" \
    "$OLDPWD/$scenario" >"$work/$(basename "$scenario").log" 2>&1) || {
    cat "$work/$(basename "$scenario").log"
    exit 1
  }
done

pictures=("$work"/out/tour/*.png)
echo "tour: ${#pictures[@]} pictures"
mkdir -p docs/tour
rm -f docs/tour/*.png
build/tools/contactsheet/contactsheet docs/tour/contact_sheet.png 8 "${pictures[@]}"
# One picture per game: the hall, and each game mid-play.
declare -A chosen=([hall]=hall [tiles]=tiles_skins_long [stars]=stars_game [blocks]=blocks_classic
  [rows]=rows_game [slide]=slide_4x4)
for area in "${!chosen[@]}"; do
  cp "$work"/out/tour/[0-9][0-9]_"${chosen[$area]}".png "docs/tour/$area.png"
done
ls -l docs/tour
