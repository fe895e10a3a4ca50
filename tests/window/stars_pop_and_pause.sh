#!/usr/bin/env bash
# The star game played with held clicks: the hall's button, "continue" on a saved board, a pair of
# stars popped (20 points) and the pause button pressed: stars_pop_and_pause.sh GAMEHALL
source "$(dirname "$0")/person.sh"
# A saved board (ten rows a column) whose first column holds a pair at the bottom (colours 4 4)
# under a stripe of singles, and two more pairs in the column beside it, so the game goes on
# after the first pop.
board=()
for colour in 4 4 0 1 0 1 0 1 0 1 2 2 3 3; do board+=("setting int row$(printf '%02d' ${#board[@]})_col $colour"); done
for ((row = ${#board[@]}; row < 100; row++)); do board+=("setting int row$(printf '%02d' "$row")_col -1"); done
prepare_data "${board[@]}" "setting int level 1" "setting int grade 0" "setting bool isArchive true"
locate "frames 2" Button_game_2
locate "frames 2
tap-node Button_game_2
frames 2" Button_continue
locate "frames 2
tap-node Button_game_2
frames 2
tap-node Button_continue
frames 2" StarCell_0_0 StarBackButton
open_window
press ${at[Button_game_2]} 100
await_recorded '^(queue )?touch up' 1
sleep 0.5
press ${at[Button_continue]} 120
await_recorded '^(queue )?touch up' 2
sleep 0.5
press ${at[StarCell_0_0]} 90
await_recorded '^(queue )?touch up' 3
sleep 0.5
press ${at[StarBackButton]} 110
await_recorded '^(queue )?touch up' 4
close_window
expect_replay "frames 2
expect text StarScore 20
expect visible StarPauseGame"
