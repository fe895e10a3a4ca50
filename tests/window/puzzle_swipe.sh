#!/usr/bin/env bash
# The number puzzle played with the mouse: the hall's button, the 3 x 3 size and level 1 by held
# clicks, then a tile swiped into the empty cell: puzzle_swipe.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 3" Button_game_5
locate "tap-node Button_game_5
frames 3" Button_3
locate "tap-node Button_game_5
frames 3
tap-node Button_3
wait 1.2" HRLevelButton_1
open_window
press ${at[Button_game_5]} 100
await_recorded '^(queue )?touch up' 1
sleep 0.5
press ${at[Button_3]} 130
await_recorded '^(queue )?touch up' 2
# The map scrolls to the open level for about 1 s first.
sleep 2.5
press ${at[HRLevelButton_1]} 90
await_recorded '^(queue )?touch up' 3
sleep 0.8
# Level 1's empty cell is the middle one of the board (490 wide from (25, 220), cells of 163.3):
# the tile on its left, swiped right over 0.2 s, slides into it.
drag 107 465 200 465 0.2
await_recorded '^(queue )?touch up' 4
close_window
expect_replay "frames 2
expect scene HRGameScene
expect text HRSteps 1"
