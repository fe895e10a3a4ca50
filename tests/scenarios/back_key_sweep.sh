#!/usr/bin/env bash
# The back key on every dialog and outcome of the five games and the hall:
#   back_key_sweep.sh GAMEHALL
# Each row of the table is one scenario on a fresh folder: it opens the dialog, presses the back
# key, checks what the key did (the dialog "closes", "stays" or "leaves" for a screen), then
# leaves by the way the game gives, so that no dialog strands the player. Scenario lines within a
# field are separated by ";". Shorthands: "@lost_board", "@passing_board" and "@bonus_board" set
# a saved star board, "@endless" continues it, "@bottom_taps" loses a level of the star level
# game, "@step_drops" spends a blocks level's steps.
set -uo pipefail
gamehall=$1
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap '[ -n "${KEEP_SWEEP:-}" ] || rm -rf "$work"' EXIT

# star_board LEVEL GRADE COLUMN...: a saved endless star game; each column lists its colours from
# the bottom, the columns not given are empty.
star_board() {
  local level=$1 grade=$2
  shift 2
  local columns=("$@") column row colours
  for column in $(seq 0 9); do
    read -ra colours <<<"${columns[$column]:-}"
    for row in $(seq 0 9); do
      printf 'setting int row%d%d_col %s;' "$column" "$row" "${colours[$row]:--1}"
    done
  done
  printf 'setting int level %s;setting int grade %s;' "$level" "$grade"
  printf 'setting int enter_level_grade 0;'
  printf 'setting bool isArchive true;'
}
# Level 1 whose only group, the yellow pair at the bottom, leaves it lost; level 2 whose pair
# passes.
lost_board=$(star_board 1 0 "4 4 0 1 0 1 0 1 0 1" "2 3 2 3")
passing_board=$(star_board 2 2480 "4 4 0 1 0 1 0 1 0 1" "2 3 2 3")
# Level 1 whose pair leaves seven stars: the bonus passes it.
bonus_board=$(star_board 1 0 "4 4 0 1 0 1 0 1 0")
# Thirty taps along the bottom row, a column on each time: level 1 of the level game ends lost.
bottom_taps=$(for i in $(seq 30); do printf 'tap %d 132;wait 0.4;' $((27 + i * 54 % 540)); done)
# Fourteen hard drops, every other one at the far wall: level 1 of the blocks game runs out of
# its steps.
step_drops=$(for i in $(seq 14); do
  [ $((i % 2)) -eq 1 ] || printf 'key left;%.0s' $(seq 9)
  printf 'key space;wait 0.6;'
done)
endless="tap-node Button_game_2;frames 2;tap-node Button_continue;frames 2;tap 27 132"

# screen | what opens | the node it shows | what the back key does | the way out
table=$(
  cat <<'EOF'
hall | tap-node Button_setting;wait 0.3 | SettingLayer | closes | key back;expect log "onPressBack"
hall | tap-node Button_skin;wait 0.3 | SkinLayer | closes | key back;expect log "onPressBack"
hall | login ok user=1001;frames 3;tap-node Button_shop;wait 0.3 | StoreLayer | closes | key back;expect log "onPressBack"
hall | setting string LastDate_Login "";frames 10 | LoginAwardLayer | closes | key back;expect log "onPressBack"
tiles | tap-node Button_game_1;frames 10 | SelectQuScene | leaves HallScene | expect scene HallScene
tiles | setting int system_prop_1 100;tap-node Button_game_1;frames 10;tap-node Button_1;frames 20 | SelectPropLayer | closes | key back;frames 2;expect scene HallScene
tiles | tap-node Button_game_1;frames 10;tap-node Button_1;frames 20;tap-node Button_start;frames 2;tap-node Button_begin;wait 0.3;key back | exitLayer | closes | key back;frames 2;tap-node Button_ok;frames 2;expect scene SelectQuScene
tiles | tap-node Button_game_1;frames 10;tap-node Button_1;frames 20;tap-node Button_start;frames 2;tap-node Button_begin;wait 1.2;tap 472 940;wait-until 8 exists FuHuoLayer;seed 6 | FuHuoLayer | closes | wait 0.5;expect exists GameOverLayer;key back;wait 0.5;expect scene SelectQuScene
rewards | tap-node Button_game_1;frames 10;tap-node Button_1;frames 20;tap-node Button_start;frames 2;tap-node Button_begin;wait 1.2;tap 472 940;wait-until 8 exists FuHuoLayer;seed 2;tap-node Button_close;frames 20 | ClickAwardLayer | closes | expect exists GameOverLayer;key back;wait 0.5;expect scene SelectQuScene
stars | tap-node Button_game_2;frames 2 | StarHallScene | leaves HallScene | expect scene HallScene
stars | tap-node Button_game_2;frames 2;tap-node Button_start;frames 2;key back;frames 2 | StarPauseGame | closes | key back;frames 2;tap-node StarPauseExit;wait 1.2;expect scene StarHallScene
stars | tap-node Button_game_2;frames 2;tap-node Button_continue;frames 2 | StarPassLevelLayer | closes | key back;frames 2;expect scene HallScene
stars | setting bool is_new_player true;setting int boom_property 0;tap-node Button_game_2;frames 2;tap-node Button_start;frames 2;tap-node Button_boom;wait 0.3 | StarPropOffer | closes | tap-node StarBackButton;frames 2;tap-node StarPauseExit;wait 1.2;expect scene StarHallScene
stars | @lost_board;@endless;wait-until 4 visible Button_revive | StarReviveOffer | stays | tap-node Button_revive_close;wait 0.3;tap-node over_back;frames 2;expect scene StarHallScene
stars | @lost_board;@endless;wait-until 4 visible Button_revive;tap-node Button_revive_close;wait-until 2 visible over_again | StarOverNode_Panel_2 | stays | tap-node over_back;frames 2;expect scene StarHallScene
stars | @passing_board;@endless;wait-until 4 visible over_next | StarOverNode_Panel_1 | stays | tap-node over_back;frames 2;expect scene StarHallScene
stars | @bonus_board;@endless;wait-until 8 exists StarNextLevel | StarNextLevel | stays | wait-until 4 text StarLevelNum 2;key back;frames 2;tap-node StarPauseExit;wait 1.2;expect scene StarHallScene
stars | tap-node Button_game_2;frames 2;tap-node Button_level;wait 1.2;tap-node StarLevelButton_1;frames 2;autoplay on;wait-until 60 exists StarLevelCleared;autoplay off | StarLevelCleared | stays | tap-node Button_back;frames 2;expect scene StarLevel
stars | tap-node Button_game_2;frames 2;tap-node Button_level;wait 1.2;tap-node StarLevelButton_1;frames 2;@bottom_taps;wait-until 3 exists StarLevelFailed | StarLevelFailed | stays | tap-node Button_close;frames 2;expect scene StarLevel
stars | setting int star_max_level 75;tap-node Button_game_2;frames 2;tap-node Button_level;wait 1.2;tap-node StarLevelButton_75;frames 2;autoplay on;wait-until 60 exists StarAllCleared;autoplay off | StarAllCleared | stays | tap-node Button_yes;frames 2;expect scene StarLevel
stars | tap-node Button_game_2;frames 2;tap-node Button_level;wait 1.2 | StarLevel | leaves StarHallScene | key back;frames 2;expect scene HallScene
blocks | tap-node Button_game_3;frames 2 | ElsfkHallScene | leaves HallScene | expect scene HallScene
blocks | tap-node Button_game_3;frames 2;tap-node level;wait 1.2 | ElsfkLevel | leaves ElsfkHallScene | key back;frames 2;expect scene HallScene
blocks | tap-node Button_game_3;frames 2;tap-node level;wait 1.2;tap-node level_1;frames 20 | startGame | closes | key back;frames 2;expect scene ElsfkHallScene
blocks | tap-node Button_game_3;frames 2;tap-node level;wait 1.2;tap-node level_1;frames 20;tap-node startGame;frames 2;@step_drops;expect visible lingqu | lingqu | closes | wait 1;key back;wait 1;expect scene ElsfkLevel
blocks | tap-node Button_game_3;frames 2;tap-node jingdian;frames 2;tap-node stop;wait 0.5 | pauseText | closes | key back;wait 0.5;tap 370 400;wait 1;expect scene ElsfkHallScene
blocks | tap-node Button_game_3;frames 2;tap-node jingdian;frames 2;key down down;wait-until 120 visible now_pint;key up down | now_pint | leaves ElsfkHallScene | key back;frames 2;expect scene HallScene
blocks | tap-node Button_game_3;frames 2;tap-node level;wait 1.2;tap-node level_1;frames 20;tap-node startGame;frames 2;autoplay on;wait-until 60 visible next;autoplay off | next | leaves ElsfkLevel | key back;frames 2;expect scene ElsfkHallScene
blocks | tap-node Button_game_3;frames 2;tap-node canju;frames 2;tap-node new_start;frames 2;wait-until 130 visible over__back | over__back | leaves ElsfkHallScene | key back;frames 2;expect scene HallScene
slide | tap-node Button_game_5;frames 3 | HallSceneHrd | leaves HallScene | expect scene HallScene
slide | tap-node Button_game_5;frames 3;tap-node Button_3;wait 1.2;tap-node HRLevelButton_5;frames 3 | HRPassLevelLayer | closes | key back;frames 3;expect scene HallSceneHrd
slide | tap-node Button_game_5;frames 3;tap-node Button_3;wait 1.2;tap-node HRLevelButton_1;frames 3;key back;frames 3 | HREscCouncilLayer | closes | key back;frames 3;tap-node HREscYes;frames 3;expect scene HallScene
slide | tap-node Button_game_5;frames 3;tap-node Button_3;wait 1.2;tap-node HRLevelButton_1;frames 3;autoplay on;wait-until 60 exists HRWinLayer;autoplay off | HRWinLayer | leaves HRLevel | key back;frames 3;expect scene HallSceneHrd
rows | tap-node Button_game_4;frames 5 | turkeyHallScene | leaves HallScene | expect scene HallScene
rows | tap-node Button_game_4;frames 5;tap-node jieshao_back;frames 5;tap-node start;frames 5;expect scene turkeyGameLayer;wait 3.6;tap-node stop;frames 20;expect visible stop_continue | turkeyPopupLayer | closes | tap-node stop;frames 20;tap-node stop_back;frames 20;expect scene turkeyHallScene
rows | setting bool turkey_newPlayer true;setting int turkey_flash_num 0;tap-node Button_game_4;frames 5;tap-node start;frames 5;expect scene turkeyGameLayer;wait 3.6;tap-node prop_1;frames 20;expect visible flash_use | turkeyPopupLayer | closes | tap-node stop;frames 20;tap-node stop_back;frames 20;expect scene turkeyHallScene
rows | tap-node Button_game_4;frames 5;tap-node jieshao_back;frames 5;tap-node start;frames 5;expect scene turkeyGameLayer;wait 3.6;tap-node get_jewel;frames 20;expect visible lingqu | lingqu | leaves turkeyHallScene | key back;frames 5;expect scene HallScene
rows | tap-node Button_game_4;frames 5;tap-node jieshao_back;frames 5;tap-node start;frames 5;expect scene turkeyGameLayer;wait 3.6;autoplay on;wait-until 900 visible pass_score;autoplay off | turkeyPopupLayer | closes | tap-node stop;frames 20;tap-node stop_back;frames 20;expect scene turkeyHallScene
rows | tap-node Button_game_4;frames 5;tap-node jieshao_back;frames 5;tap-node start;frames 5;expect scene turkeyGameLayer;wait 3.6;autoplay on;wait-until 900 visible pass_score;wait-until 900 visible revive_shiping;autoplay off | turkeyPopupLayer | closes | wait-until 5 visible over_back;tap-node over_back;frames 20;expect scene turkeyHallScene
rewards | setting bool exchangeAward false;frames 10 | RedPacketLayer | closes | key back;expect log "onPressBack"
rewards | wait 0.3;tap-node TurnableBtn;wait 0.3 | TurnableLayer | closes | key back;expect log "onPressBack"
EOF
)

failed=0
count=0
while IFS='|' read -r screen opens shows back leave; do
  count=$((count + 1))
  trim() { sed 's/^ *//;s/ *$//' <<<"$1"; }
  screen=$(trim "$screen") opens=$(trim "$opens") shows=$(trim "$shows")
  back=$(trim "$back") leave=$(trim "$leave")
  opens=${opens//@lost_board/$lost_board}
  opens=${opens//@passing_board/$passing_board}
  opens=${opens//@bonus_board/$bonus_board}
  opens=${opens//@endless/$endless}
  opens=${opens//@bottom_taps/$bottom_taps}
  opens=${opens//@step_drops/$step_drops}
  case $back in
    closes) after="wait 0.5;expect missing $shows" ;;
    stays) after="wait 0.5;expect exists $shows" ;;
    leaves*) after="frames 3;expect scene ${back#leaves }" ;;
    *) echo "row $count: unknown back-key result '$back'"; exit 2 ;;
  esac
  file="$work/row_$count.scn"
  {
    echo "# $screen: the back key on $shows $back"
    echo "date 2026-01-05 10:00:00"
    echo "setting string LastDate_Login 2026-1-5-4"
    echo "setting bool exchangeAward true"
    for game in tiles stars blocks slide; do echo "setting bool howto_seen_$game true"; done
    echo "frames 2"
    tr ';' '\n' <<<"$opens;expect exists $shows;key back;$after;$leave"
  } >"$file"
  if ! "$here/run_scenario.sh" "$gamehall" "$file" >"$work/row_$count.log" 2>&1; then
    failed=$((failed + 1))
    echo "FAILED: $screen, $shows (the back key must leave it: $back)"
    grep -m 3 'scn:[0-9]*:' "$work/row_$count.log" || tail -n 5 "$work/row_$count.log"
  fi
done <<<"$table"
[ "$failed" -eq 0 ] || { echo "$failed of $count rows failed"; exit 1; }
