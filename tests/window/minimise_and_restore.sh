#!/usr/bin/env bash
# A minimised window is the app in the background: no frames run (game time stands still), and on
# its return the program's clock catches up on the time away; a click then works at once:
# minimise_and_restore.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 10" Button_game_5
open_window
sleep 0.3
xdotool windowunmap --sync "$window_id"
sleep 1
xdotool windowmap --sync "$window_id"
await_recorded '^foreground'
press ${at[Button_game_5]} 100
await_recorded '^(queue )?touch up'
close_window
away=$(awk '/^background/ { inside = 1; next } inside && /^frames/ { print "frames"; exit }
            inside && /^advance-clock/ { print $2 } /^foreground/ { exit }' "$work/session.scn")
case $away in
  frames | "") fail "frames ran in the background, or the clock never caught up" ;;
esac
awk -v s="$away" 'BEGIN { exit !(s >= 0.9 && s < 5) }' || fail "the clock caught up by $away s after about 1 s away"
[ "$(grep -c '^background' "$work/session.scn")" = 1 ] || fail "not one trip to the background"
expect_replay "wait 1
expect scene HallSceneHrd"
