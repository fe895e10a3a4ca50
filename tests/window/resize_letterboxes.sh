#!/usr/bin/env bash
# A resized window keeps the design area's shape between bars: a press on a bar touches nothing, a
# press on a button maps through the letterbox, and windows of 1 x 1 and 8000 x 8000 break
# nothing: resize_letterboxes.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 10" Button_game_5 Button_shop
open_window
resize 1 1
resize 8000 8000
# Bars left and right, 303 wide each, beside an area of 394 x 700.
resize 1000 700
press_pixel 100 500
press_pixel 990 200
# The shop's button at the design area's bottom right is where it should be only when the area
# keeps 9:16 in the middle of the window.
press ${at[Button_shop]} 100
await_recorded '^(queue )?touch up'
sleep 0.5
# Bars above and below, 160 high each.
resize 540 1280
press_pixel 270 100
press_pixel 270 1200
press ${at[Button_game_5]} 100
await_recorded '^(queue )?touch up' 2
close_window
presses=$(grep -cE '^(queue )?touch down' "$work/session.scn")
[ "$presses" = 2 ] || fail "$presses presses reached the game, not 2: the bars took some"
expect_replay "wait 0.5
expect exists GameToast" "$(inputs_through '^(queue )?touch up')"
expect_replay "wait 1
expect scene HallSceneHrd"
