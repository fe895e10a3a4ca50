#!/usr/bin/env bash
# Falling blocks played with the mouse: the hall's button, the level map and level 1 by held clicks,
# then the on-screen left button held for 0.4 s moves the piece left, and on by repeats:
# blocks_button_held.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 5" Button_game_3
locate "tap-node Button_game_3
frames 2" level
locate "tap-node Button_game_3
frames 2
tap-node level
frames 70" level_1
locate "tap-node Button_game_3
frames 2
tap-node level
frames 70
tap-node level_1
frames 20" startGame
locate "tap-node Button_game_3
frames 2
tap-node level
frames 70
tap-node level_1
frames 20
tap-node startGame
frames 2" left ElsfkPieceCell_0
read -r start_x _ <<<"${at[ElsfkPieceCell_0]}"
open_window
click_into_blocks_level_1
sleep 0.5
press ${at[left]} 400
await_recorded '^(queue )?touch up' 5
close_window
# One column is about 31 wide: the hold moved the piece at least two.
expect_replay "frames 2
expect scene ElsfkGamesScence
expect x ElsfkPieceCell_0 < $(awk -v x="$start_x" 'BEGIN { print x - 60 }')"
