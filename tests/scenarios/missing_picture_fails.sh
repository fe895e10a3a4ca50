#!/usr/bin/env bash
# The scenario runner fails a run that could not find a picture, and names it:
# missing_picture_fails.sh GAMEHALL ASSET_DIR
set -euo pipefail
gamehall=$1
assets=$(realpath "$2")
picture=picture/HallScene/title.png
runner=$(dirname "$0")/run_scenario.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The hall shows its title at once; the copy of the assets lacks its picture.
printf 'frames 2\n' >"$work/hall.scn"
cp -as "$assets" "$work/assets"
rm "$work/assets/$picture"

"$runner" "$gamehall" "$work/hall.scn" --assets "$assets" >"$work/whole.log" 2>&1 || {
  echo "the run fails with every picture there:"
  cat "$work/whole.log"
  exit 1
}
if "$runner" "$gamehall" "$work/hall.scn" --assets "$work/assets" >"$work/lost.log" 2>&1; then
  echo "the run passed without $picture:"
  cat "$work/lost.log"
  exit 1
fi
grep -qx "missing picture $picture" "$work/lost.log" || {
  echo "the failure does not name $picture:"
  cat "$work/lost.log"
  exit 1
}
