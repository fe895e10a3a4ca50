#!/usr/bin/env bash
# The hard drop from the keyboard: level 1 of the falling blocks opened by held clicks, then space
# held like a key press lands the piece at once, a step of the level used:
# blocks_space_drops.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
map="tap-node Button_game_3
frames 2
tap-node level
frames 70"
locate "frames 5" Button_game_3
locate "tap-node Button_game_3
frames 2" level
locate "$map" level_1
locate "$map
tap-node level_1
frames 20" startGame
open_window
click_into_blocks_level_1
sleep 0.5
xdotool keydown --window "$window_id" space
sleep 0.1
xdotool keyup --window "$window_id" space
await_recorded '^(queue )?key up space' 1
close_window
expect_replay "frames 2
expect scene ElsfkGamesScence
expect text stepNum 9"
