#!/usr/bin/env bash
# The window's cost where there is no GPU: under a virtual display, the CPU the program uses per
# second of wall time (all its threads, the GL rasteriser's too) on the idle hall, the hall with the
# sign-in dialog, each game played by its autoplay player and the minimised window, printed as a
# table with a column per renderer.
#   bash scripts/window-cost.sh [RENDERER...]      (auto, gl, software, own; default: all four)
# GAMEHALL=PATH measures another build; RENDERERS=default leaves out --renderer (a build without it).
# SECONDS_EACH (default 6) is the measured time per row, after 2 s of warming up. The games run from
# scenarios at the wall clock's pace ("realtime on"); the hall and the minimised window run the
# window's own loop.
set -euo pipefail
cd "$(dirname "$0")/.."
gamehall=${GAMEHALL:-build/src/main/gamehall}
if [ -z "${GAMEHALL:-}" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target gamehall gamehall_assets >/dev/null
fi
renderers=("$@")
[ ${#renderers[@]} -gt 0 ] || read -ra renderers <<<"${RENDERERS:-auto gl software own}"
seconds=${SECONDS_EACH:-6}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)

today=$(date +%Y-%-m-%-d)-$(($(date +%-j) - 1))
rewards_taken="setting string LastDate_Login $today
setting bool exchangeAward true"
# The scenario of each row: what it sets up; the hall rows then idle, the games autoplay.
declare -A setup=(
  [hall]="$rewards_taken"
  [sign-in]="setting bool exchangeAward true"
  [minimised]="$rewards_taken"
  [tiles]="$rewards_taken
setting int system_prop_1 50
frames 5
tap-node Button_game_1
frames 5
tap-node Button_1
frames 20
tap-node Button_start"
  [stars]="$rewards_taken
frames 2
tap-node Button_game_2
frames 2
tap-node Button_level
wait 1.2
tap-node StarLevelButton_1"
  [blocks]="$rewards_taken
frames 5
tap-node Button_game_3
frames 2
tap-node level
frames 70
tap-node level_1
frames 20
tap-node startGame"
  [rows]="$rewards_taken
setting bool turkey_newPlayer true
frames 3
tap-node Button_game_4
frames 3
tap-node start"
  [puzzle]="$rewards_taken
tap-node Button_game_5
frames 3
tap-node Button_3
frames 3
tap-node HRLevelButton_1"
)
rows=(hall sign-in tiles stars blocks rows puzzle minimised)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure ROW RENDERER: the program's CPU per wall second on that row.
measure() {
  local row=$1 renderer=$2 data=$work/data-$1-$2 pid window before after
  local args=(--mute --scale 1 --data-dir "$data")
  [ "$renderer" = default ] || args+=(--renderer "$renderer")
  mkdir -p "$data"
  case $row in
    hall | sign-in | minimised)
      # The window's own loop, on settings stored by a session before.
      printf '%s\n' "${setup[$row]}" >"$work/setup.scn"
      "$gamehall" --headless --data-dir "$data" --script "$work/setup.scn" >/dev/null 2>&1
      ;;
    *)
      printf 'realtime on\n%s\nframes 5\nautoplay on\nwait 3600\n' "${setup[$row]}" >"$work/$row.scn"
      args+=(--script "$work/$row.scn")
      ;;
  esac
  "$gamehall" "${args[@]}" >"$work/$row-$renderer.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || {
    echo "no window for $row ($renderer):" >&2
    cat "$work/$row-$renderer.log" >&2
    kill "$pid" 2>/dev/null || true
    echo "-"
    return
  }
  [ "$row" != minimised ] || xdotool windowunmap --sync "$window"
  sleep 2
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.2f", t / hz / s }'
}

run_all() {
  printf '| What |'
  for renderer in "${renderers[@]}"; do printf ' %s |' "$renderer"; done
  printf '\n|---|'
  for _ in "${renderers[@]}"; do printf -- '---|'; done
  printf '\n'
  for row in "${rows[@]}"; do
    printf '| %s |' "$row"
    for renderer in "${renderers[@]}"; do printf ' %s |' "$(measure "$row" "$renderer")"; done
    printf '\n'
  done
}

# Under a virtual display of its own, with the build already made.
if [ -z "${WINDOW_COST_DISPLAY:-}" ]; then
  GAMEHALL=$gamehall WINDOW_COST_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x1280x24" bash "$0" "${renderers[@]}"
fi
run_all
