#!/usr/bin/env bash
# Clicks held like a person's (80 to 150 ms, press and release in different frames) open a game from
# the hall and bring the player back: click_opens_a_game.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 10" Button_game_5
open_window
press ${at[Button_game_5]} 120
await_recorded '^touch up'
close_window
grep -q '^frames' "$work/session.scn" || fail "press and release came in the same frame"
expect_replay "wait 1
expect scene HallSceneHrd"
