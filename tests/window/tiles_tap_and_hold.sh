#!/usr/bin/env bash
# The tile game played with the mouse: the hall's button, song 1 and "start" by held clicks, the
# begin button clicked, the first tile (a long one in song 1) pressed and held and the next one
# tapped in time. The lanes are drawn from the session's own random source, so the game's player
# shows where and when on a replay of the session so far; the person then plays that with the
# mouse, a little late rather than early (a tile stays under the tap line for about half a second
# after the player's moment, and a loaded machine runs the game behind the wall clock), and
# nothing may fail: tiles_tap_and_hold.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data "setting int UseSkin 1" "setting int system_prop_1 50"
locate "frames 5" Button_game_1
locate "tap-node Button_game_1
frames 5" Button_1
locate "tap-node Button_game_1
frames 5
tap-node Button_1
frames 20" Button_start
locate "tap-node Button_game_1
frames 5
tap-node Button_1
frames 20
tap-node Button_start
frames 60" Button_begin
open_window
press ${at[Button_game_1]} 100
await_recorded '^(queue )?touch up' 1
sleep 0.5
press ${at[Button_1]} 110
await_recorded '^(queue )?touch up' 2
sleep 0.8
press ${at[Button_start]} 90
await_recorded '^(queue )?touch up' 3
sleep 1.5
inputs=$(grep -cE '^(queue )?(touch|key|wheel) ' "$work/session.scn")
replay "$work/session.scn" "frames 60
autoplay on
wait 5" "" --record "$work/player.scn" >/dev/null
# After the player's begin (its last space key), frames to its first press, where, how long held,
# frames to its next press and where.
read -r wait1 x1 y1 held wait2 x2 y2 <<<"$(awk -v skip="$inputs" '
  /^(queue )?(touch|key|wheel) / { n++ }
  n <= skip { next }
  /^frames / { frames += $2; next }
  /key up space/ { frames = 0; next }
  /touch down/ && !down1 { wait1 = frames + 1; x1 = $(NF - 1); y1 = $NF; frames = 0; down1 = 1; next }
  /touch up/ && down1 && !up1 { held = frames + 1; frames = 0; up1 = 1; next }
  /touch down/ && up1 { print wait1, x1, y1, held, frames + 1, $(NF - 1), $NF; exit }' "$work/player.scn")"
[ -n "${y2:-}" ] || fail "the player made no two moves: $(grep -v '^frames' "$work/player.scn" | tail -n 20)"
seconds() { awk -v f="$1" -v late="${2:-0}" 'BEGIN { printf "%.3f", f / 60 + late }'; }
read -r bx by <<<"$(pixel_of ${at[Button_begin]})"
read -r px1 py1 <<<"$(pixel_of "$x1" "$y1")"
read -r px2 py2 <<<"$(pixel_of "$x2" "$y2")"
# One xdotool for the whole phrase, so that its pauses are as timed as a player's. The begin button
# starts the song on its release.
xdotool mousemove --window "$window_id" "$bx" "$by" mousedown 1 sleep 0.1 mouseup 1 \
  sleep "$(seconds "$wait1" 0.15)" mousemove --window "$window_id" "$px1" "$py1" mousedown 1 \
  sleep "$(seconds "$held" -0.1)" mouseup 1 \
  sleep "$(seconds "$wait2" 0.1)" mousemove --window "$window_id" "$px2" "$py2" mousedown 1 sleep 0.08 mouseup 1
await_recorded '^(queue )?touch up' 6
close_window
expect_replay "frames 2
expect missing TileFailFlash
expect missing FuHuoLayer
expect number Score >= 2" "$(inputs_through '^(queue )?touch up' 6)"
