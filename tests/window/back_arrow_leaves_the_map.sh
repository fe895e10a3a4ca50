#!/usr/bin/env bash
# The way back by mouse: the hall's star button, the level-mode button, then the round arrow at the
# top left of the map and of the star hall, each a held click, bring the player back to the hall:
# back_arrow_leaves_the_map.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 5" Button_game_2
locate "tap-node Button_game_2
frames 2" Button_level
locate "tap-node Button_game_2
frames 2
tap-node Button_level
frames 5" Button_back_screen
open_window
press ${at[Button_game_2]} 100
await_recorded '^(queue )?touch up' 1
sleep 0.5
press ${at[Button_level]} 120
await_recorded '^(queue )?touch up' 2
sleep 1.5
press ${at[Button_back_screen]} 110
await_recorded '^(queue )?touch up' 3
sleep 0.5
expect_replay "frames 2
expect scene StarHallScene"
press ${at[Button_back_screen]} 90
await_recorded '^(queue )?touch up' 4
close_window
expect_replay "frames 2
expect scene HallScene"
