#!/usr/bin/env bash
# The song list scrolled by a person: a drag of 400 over half a second moves it with the pointer,
# two wheel notches move it 120 more, and a storm of wheel turns stops at its end:
# song_list_drag_and_wheel.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data
locate "frames 10" Button_game_1
open_window
press ${at[Button_game_1]} 100
sleep 1
# Button_2 stands at 622 with the list at its top and 2320 at its bottom; a drag that starts on a
# song gives its first few units to the song's button before the list takes it over.
drag 270 300 270 700 0.5
await_recorded '^(queue )?touch up 270.5 699'
wheel 270 500 down 2
await_recorded '^(queue )?wheel '
sleep 0.3
xdotool click --repeat 60 --delay 2 5
sleep 0.5
close_window
[ "$(grep -c '^wheel ' "$work/session.scn")" -ge 2 ] || fail "the storm came as a single turn"
expect_replay "wait 0.5
expect scene SelectQuScene
expect y Button_2 > 1005
expect y Button_2 <= 1022" "$(inputs_through '^(queue )?touch up' 2)"
expect_replay "wait 0.5
expect y Button_2 = 2320
expect scene SelectQuScene"
# The two notches alone, which may come in one pass or two.
two_notches=$(awk '/^(queue )?(touch|key|wheel) / { n++ } /^(queue )?wheel / && (s += $(NF - 1)) <= -2 { print n; exit }' \
  "$work/session.scn")
expect_replay "wait 0.5
expect y Button_2 > 1125
expect y Button_2 <= 1142" "$two_notches"
