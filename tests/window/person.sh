# Sourced by the window tests: the program in a real window under a virtual display, driven by X
# events timed like a person's (a press held a while, drags and wheel turns over time). The session
# is recorded, and the test decides by replaying the recording headless with its expectations
# appended, never by reading pixels.
#
#   source person.sh GAMEHALL      (under xvfb-run, with a screen of at least 540 x 960)
#   prepare_data [SETTING LINES]   the data folder the session starts on: today's rewards taken and
#                                  the first-play pages seen
#   locate "LINES" NAME...         design-space centres of nodes once LINES ran headless: ${at[NAME]}
#   open_window [ARGS]             the program at scale 1 in the screen's top left corner, so window
#                                  pixels are design units until a resize
#   press X Y [MS] | drag X1 Y1 X2 Y2 SECONDS | wheel X Y up|down NOTCHES   (design points)
#   resize W H                     the window's new size; design points map through its letterbox
#   press_pixel X Y [MS]           a press at a window pixel
#   await_recorded PATTERN [N]     wait until the recording holds N (default 1) lines matching PATTERN
#   click_into_blocks_level_1      held clicks from the hall to falling-block level 1 (its buttons'
#                                  places in ${at[...]}: Button_game_3 level level_1 startGame)
#   close_window                   end the session
#   expect_replay "LINES" [N]      replay the recording (its first N input lines only), then LINES;
#                                  fail unless all of them hold
#   replay FILE "LINES" [N] [ARGS] the same for any recording, printing the "where" and digest lines
#   inputs_through PATTERN [NTH]   how many input lines the recording holds up to its NTH (default
#                                  first) line matching PATTERN
set -euo pipefail
gamehall=$1
work=$(mktemp -d)
window_pid=
window_id=
window_w=540
window_h=960
declare -A at

cleanup() {
  [ -z "$window_pid" ] || kill "$window_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ ! -f "$work/session.scn" ] || { echo "the recording:" >&2; cat "$work/session.scn" >&2; }
  exit 1
}

# The settings the session starts with; by default today's daily rewards are taken, so no reward
# dialog opens over the hall.
prepare_data() {
  local today
  today=$(date +%Y-%-m-%-d)-$(($(date +%-j) - 1))
  mkdir -p "$work/start"
  # The games' first-play pages are seen: the sessions play, they do not read.
  printf '%s\n' "setting string LastDate_Login $today" "setting bool exchangeAward true" \
    "setting bool howto_seen_tiles true" "setting bool howto_seen_stars true" \
    "setting bool howto_seen_blocks true" "setting bool howto_seen_slide true" "$@" >"$work/start.scn"
  "$gamehall" --headless --data-dir "$work/start" --script "$work/start.scn" >/dev/null 2>&1 ||
    fail "the starting settings could not be written"
}

# The design-space centres of NAMES once LINES ran headless on the starting data: ${at[NAME]} is "X Y".
locate() {
  local lines=$1 name x y
  shift
  rm -rf "$work/probe" && cp -r "$work/start" "$work/probe"
  { printf '%s\n' "$lines"; for name in "$@"; do echo "where $name"; done; } >"$work/probe.scn"
  while read -r _ name x y; do at[$name]="$x $y"; done < <(
    "$gamehall" --headless --data-dir "$work/probe" --script "$work/probe.scn" 2>"$work/probe.err" | grep '^where ')
  for name in "$@"; do [ -n "${at[$name]:-}" ] || fail "no $name: $(tail -n 30 "$work/probe.err")"; done
}

open_window() {
  rm -rf "$work/window" && cp -r "$work/start" "$work/window"
  "$gamehall" --mute --scale 1 --data-dir "$work/window" --record "$work/session.scn" "$@" \
    >"$work/window.out" 2>&1 &
  window_pid=$!
  window_id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$window_pid" 2>/dev/null | head -n 1) ||
    fail "no window appeared: $(cat "$work/window.out")"
  xdotool windowmove --sync "$window_id" 0 0
  await_recorded '^date '
}

resize() {
  xdotool windowsize --sync "$window_id" "$1" "$2"
  window_w=$1
  window_h=$2
  sleep 0.2
}

# The window pixel of a design point (y runs up in design space, down in the window), through the
# letterbox: the design area as large as fits whole, centred.
pixel_of() {
  awk -v x="$1" -v y="$2" -v W="$window_w" -v H="$window_h" 'BEGIN {
    s = W / 540 < H / 960 ? W / 540 : H / 960
    w = int(540 * s + 0.5); h = int(960 * s + 0.5)
    printf "%d %d", int((W - w) / 2) + int(x * w / 540), int((H - h) / 2) + int((960 - y) * h / 960) }'
}

point_to() {
  local x y
  read -r x y <<<"$(pixel_of "$1" "$2")"
  xdotool mousemove --window "$window_id" "$x" "$y"
}

# A press held MS milliseconds (default 100) where it began.
press_here() {
  sleep 0.05
  xdotool mousedown 1
  sleep "$(awk -v ms="${1:-100}" 'BEGIN { print ms / 1000 }')"
  xdotool mouseup 1
}
press() {
  point_to "$1" "$2"
  press_here "${3:-100}"
}
press_pixel() {
  xdotool mousemove --window "$window_id" "$1" "$2"
  press_here "${3:-100}"
}

# A press, moves along the line over SECONDS (about 60 a second), a release at the end.
drag() {
  local steps i
  steps=$(awk -v s="$5" 'BEGIN { n = int(s * 60); print n < 2 ? 2 : n }')
  point_to "$1" "$2"
  sleep 0.05
  xdotool mousedown 1
  for ((i = 1; i <= steps; i++)); do
    point_to "$(awk -v a="$1" -v b="$3" -v i="$i" -v n="$steps" 'BEGIN { print a + (b - a) * i / n }')" \
      "$(awk -v a="$2" -v b="$4" -v i="$i" -v n="$steps" 'BEGIN { print a + (b - a) * i / n }')"
    sleep 0.016
  done
  sleep 0.05
  xdotool mouseup 1
}

# NOTCHES turns of the wheel, 50 ms apart, with the pointer at the design point.
wheel() {
  local button=4 i
  [ "$3" = up ] || button=5
  point_to "$1" "$2"
  for ((i = 0; i < $4; i++)); do
    xdotool click "$button"
    sleep 0.05
  done
}

await_recorded() {
  local tries
  for ((tries = 0; tries < 200; tries++)); do
    [ "$(grep -cE "$1" "$work/session.scn" 2>/dev/null)" -ge "${2:-1}" ] && return 0
    kill -0 "$window_pid" 2>/dev/null || fail "the program ended early: $(cat "$work/window.out")"
    sleep 0.05
  done
  fail "the recording never held a line like /$1/"
}

# Ends the program; every recorded line is already on disk, so the file replays up to here.
# Held clicks from the hall through the falling-block map into level 1; the game starts there.
click_into_blocks_level_1() {
  press ${at[Button_game_3]} 100
  await_recorded '^(queue )?touch up' 1
  sleep 0.5
  press ${at[level]} 120
  await_recorded '^(queue )?touch up' 2
  # The map glides to the open level for about 1.2 s first.
  sleep 2.5
  press ${at[level_1]} 90
  await_recorded '^(queue )?touch up' 3
  sleep 0.6
  press ${at[startGame]} 110
  await_recorded '^(queue )?touch up' 4
}

close_window() {
  kill "$window_pid" 2>/dev/null || true
  wait "$window_pid" 2>/dev/null || true
  window_pid=
}

inputs_through() {
  awk -v pattern="$1" -v nth="${2:-1}" '
    /^(queue )?(touch|key|wheel) / { n++ }
    $0 ~ pattern && ++seen == nth { print n; found = 1; exit }
    END { if (!found) exit 1 }' "$work/session.scn" || fail "the recording has no line like /$1/ (#${2:-1})"
}

# replay RECORDING "LINES" [N] [OPTIONS]: the recording's first N inputs (all when N is empty), then
# LINES, headless on the starting data; prints the "where" lines (and the digest with --digest).
replay() {
  rm -rf "$work/replay" && cp -r "$work/start" "$work/replay"
  {
    awk -v most="${3:-}" 'most != "" && /^(queue )?(touch|key|wheel) / && ++inputs > most { exit } { print }' "$1"
    printf '%s\n' "$2"
  } >"$work/replay.scn"
  "$gamehall" --headless --data-dir "$work/replay" --script "$work/replay.scn" "${@:4}" >"$work/replay.out" 2>&1 ||
    fail "the replay: $(grep -v '^call_java' "$work/replay.out" | tail -n 20)"
  grep -E '^(where|digest) ' "$work/replay.out" || true
}

expect_replay() { replay "$work/session.scn" "$1" "${2:-}" >/dev/null; }
