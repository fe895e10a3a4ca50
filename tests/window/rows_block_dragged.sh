#!/usr/bin/env bash
# The row game played with the mouse: the hall's button and "start" by held clicks, then a block
# dragged along its row over 0.3 s. Which block can move depends on the board the session drew, so
# the game's own player picks the move on a replay of the session so far; once the board has
# settled, the person's drag must have left the same program (its digest) as the player's move:
# rows_block_dragged.sh GAMEHALL
source "$(dirname "$0")/person.sh"
prepare_data "setting bool turkey_newPlayer true"
locate "frames 3" Button_game_4
locate "tap-node Button_game_4
frames 3" start
open_window
press ${at[Button_game_4]} 100
await_recorded '^(queue )?touch up' 1
sleep 0.5
press ${at[start]} 120
await_recorded '^(queue )?touch up' 2
# The first board takes about 1.5 s of game time to come in, and the board refuses drags until
# then; a drag that came sooner (a loaded machine runs the game behind the wall clock) is made again.
sleep 2.5
for attempt in 1 2 3; do
  inputs=$(grep -cE '^(queue )?(touch|key|wheel) ' "$work/session.scn")
  before=$(replay "$work/session.scn" "wait 5" "" --digest)
  replay "$work/session.scn" "frames 30
autoplay on
wait 3" "" --record "$work/player.scn" >/dev/null
  # The player's first slide after the session's inputs: where it pressed and where its finger
  # went last. A block slides only while the finger is past its end; the player lets go over the
  # block's first cell, which for a wide block slid right lies inside the cells it left.
  read -r x1 y1 x2 y2 ends_at <<<"$(awk -v skip="$inputs" '/^(queue )?(touch|key|wheel) / { n++ }
    n > skip && /touch down / { x = $(NF - 1); y = $NF; mx = "" }
    n > skip && /touch move / && x { mx = $(NF - 1); my = $NF }
    n > skip && /touch up / && mx { print x, y, mx, my, n; exit }' "$work/player.scn")"
  [ -n "${ends_at:-}" ] || fail "the player made no move: $(cat "$work/player.scn")"
  drag "$x1" "$y1" "$x2" "$y2" 0.3
  await_recorded '^(queue )?touch up' $((2 + attempt))
  # Game frames from "start" to this drag's press.
  since_start=$(awk '/^(queue )?touch up/ { ups++ } ups >= 2 && /^frames / { n += $2 } /^(queue )?touch down/ { last = n }
    END { print last }' "$work/session.scn")
  [ "$since_start" -lt 100 ] || break
done
close_window
players=$(replay "$work/player.scn" "wait 5" "$ends_at" --digest)
# Both from their last release on, so that the score counts up for as long in each.
persons=$(replay "$work/session.scn" "wait 5" "$(inputs_through '^(queue )?touch up' $((2 + attempt)))" --digest)
[ "$players" != "$before" ] || fail "the player's move changed nothing: $before"
[ "$persons" = "$players" ] || fail "the drag ended with $persons, the player's move with $players"
