#!/usr/bin/env bash
# A press on a hall button that a focus loss or a minimise interrupts is cancelled: the button does
# not fire on the release, and the next click works: interrupted_press_leaves_nothing_pressed.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 10" Button_game_5
read -r x y <<<"${at[Button_game_5]}"
root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
open_window

point_to "$x" "$y"
xdotool mousedown 1
sleep 0.1
point_to "$x" "$((${y%.*} - 20))"
await_recorded '^touch move'
xdotool windowfocus --sync "$root"
sleep 0.1
xdotool mouseup 1
await_recorded '^touch cancel'

xdotool windowfocus --sync "$window_id"
sleep 0.1
point_to "$x" "$y"
xdotool mousedown 1
sleep 0.1
xdotool windowunmap "$window_id"
sleep 0.1
xdotool mouseup 1
xdotool windowmap --sync "$window_id"
await_recorded '^foreground'

press "$x" "$y" 100
await_recorded '^touch up'
close_window
[ "$(grep -c '^touch cancel' "$work/session.scn")" = 2 ] || fail "not both presses were cancelled"
inputs_before_click=$(grep -cE '^(queue )?(touch|key) ' "$work/session.scn")
expect_replay "wait 1
expect scene HallScene" $((inputs_before_click - 2))
expect_replay "wait 1
expect scene HallSceneHrd"
