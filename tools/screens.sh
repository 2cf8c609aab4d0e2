#!/usr/bin/env bash
# Takes a screenshot of each screen of the Release game along the main road,
# driven with xdotool on a private Xvfb: the splash pages, the main menu and
# its dialogs, the sign-in book, the question its Delete asks (answered
# No), a name already in the book and Cancel with that name in the line;
# the family tree at its foot, after clicks on its slider's arrows, at its
# middle and top; a zoomed card, a board's preview, a board in play, the
# in-game menu, the won board with its "Board complete!" text
# (board-complete-text.png) and its bonus tally (board-tally.png), its
# story-win dialog, its award's words and the piece's flight with the
# played preview at home, the tree after it, a card's front, the strip at
# the tree's foot with its story button, the medallion's label and a
# caption of the opening story replayed from it. The pointer moves as a
# hand does, in steps of at most 10 pixels. One PNG per screen goes
# into the output folder, named in the order taken, with the game's log
# (debug.txt) beside them. Then three newcomers' roads with pop-up help on:
# the tree's first balloon, the strip's and the medallion's labels, the
# card, a padlocked preview's label and its blink after a click, and the
# lesson's preview; the first, second and third lessons' balloons before
# their first move, over their boards, the first lesson won with the
# balloon after it beside the Help again button, and the second lesson's
# swap clicked the other way round (their logs are lesson1-debug.txt, lesson2-debug.txt and
# lesson3-debug.txt). Last, a newcomer's first piece:
# the satchel opened by the pointer resting on it, the piece carried from it
# onto its card, and the card with the piece and the chart's share (its log
# is satchel-debug.txt). Then the third lesson played to its end by its X
# test: the no-more-moves text and the lose dialog (what the test wrote is
# lesson3-test.txt). The exit status is 0 once the main road is shot.
#
#   tools/screens.sh [GAME_FOLDER [OUTPUT_FOLDER]]
#
# Defaults: build/release/game and build/release/screens. The game runs with
# its own per-user folders (removed at the end) and the developer commands
# allowed (and the log of their arming written), so a board can be won at
# once.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath -m "${1:-$root/build/release/game}")"
out="$(realpath -m "${2:-$root/build/release/screens}")"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screens.sh: $tool is needed" >&2; exit 2; }
done
[ -x "$game/orbelvane" ] || { echo "screens.sh: no game in $game (build the Release game first)" >&2; exit 2; }
mkdir -p "$out"
rm -f "$out"/*.png

. "$root/scripts/xgame-lib.sh"
xgame_home "$game"
trap 'cp "$XG_LOG" "$out/debug.txt" 2>/dev/null; xgame_finish' EXIT
# A player who has played before: the menu shows, the opening story counts
# as seen, pop-up help is off so nothing takes the clicks of the road, and
# the lessons are won and counted in her totals (a board that waits for
# another board to be played stays locked until then), so Enter on her card
# plays her own board, one that is not a lesson. Her settings replace the
# shipped ones, so they name the slide show the stories play as.
printf '[game]\r\ndebug=1\r\nusedebugvar=1\r\nfullscreen=0\r\nuseslidershow=1\r\nOVE_allowcheatmode=1\r\n' >"$XG_USER/game.cfg"
printf '[players]\r\nSorelle=1\r\n[info]\r\nn=2\r\ncurplayer=Sorelle\r\n' >"$XG_USER/players.cfg"
# Every generation is open, so the tree's middle and top show their cards.
open=""
for g in 1 2 3 4 5 6 7 8 9 10 11 12; do open="${open}generation$g=1\r\n"; done
printf "[cutscenes]\r\nstory_opening=1\r\n[game]\r\nshowpopuphelp=0\r\n[stats]\r\ntotalTutorials=3\r\n[familytree]\r\n${open}[familytree_SorelleVerrow]\r\ntutorial1=500\r\ntutorial2=500\r\ntutorial3=500\r\n" >"$XG_USER/Sorelle.plr"
xgame_start "$game"
log="$XG_LOG"

shots=0
wait_for() { xgame_wait_for "$1" "${2:-1}" "${3:-60}"; }
# shot NAME [DELAY]: after the delay, the screen as NAME.png.
shot() {
  sleep "${2:-0.8}"
  shots=$((shots + 1))
  local file
  file="$(printf '%s/%02d-%s.png' "$out" "$shots" "$1")"
  import -window root "$file" && echo "$file"
}
# The pointer travels as a hand moves it, in steps of at most 10 pixels.
px=400; py=300
move() {
  local words="" dx dy
  while [ "$px" -ne "$1" ] || [ "$py" -ne "$2" ]; do
    dx=$(($1 - px)); dy=$(($2 - py))
    [ "$dx" -gt 10 ] && dx=10; [ "$dx" -lt -10 ] && dx=-10
    [ "$dy" -gt 10 ] && dy=10; [ "$dy" -lt -10 ] && dy=-10
    px=$((px + dx)); py=$((py + dy))
    words="$words mousemove $px $py sleep 0.008"
  done
  [ -z "$words" ] || xdotool $words
}
click() { move "$1" "$2"; sleep 0.3; xdotool click 1; }
key() { sleep 0.3; xdotool key "$@"; }
# press KEY TEXT [TRIES [SECONDS]]: the key, pressed again until the log
# holds TEXT (a key pressed before the state that takes it is lost).
press() {
  local try
  for try in $(seq 1 "${3:-8}"); do
    key "$1"
    xgame_wait_for "$2" 1 "${4:-5}" 2>/dev/null && return 0
  done
  return 1
}

# The splash: each page is shown once it has faded in (state 3).
wait_for "Splash state 3" 1 && shot splash-studio 0.6
wait_for "Splash state 3" 2 && shot splash-title 0.6
wait_for "Splash state 23" 1 || exit 1
shot menu 1.0
move 400 292
shot menu-play-hovered 0.6
# The menu's dialogs: options, rules, the sign-in book; Esc closes each.
click 500 370
shot options 1.5
key Escape
sleep 1
click 300 430
shot rules 1.5
key Escape
sleep 1
click 300 370
shot sign-in-book 1.8
# Delete asks about the chosen player over the book; No keeps her.
click 276 446
if wait_for "over itself at" 1 10; then
  shot sign-in-delete-question 1.0
  no="$(grep -aoE 'its buttons at [0-9]+, [0-9]+ and [0-9]+, [0-9]+' "$log" | tail -n1 | sed 's/.* and //; s/,//')"
  [ -n "$no" ] && click $no
  shot sign-in-delete-kept 1.0
fi
# A name already in the book: OK tells so with the name; its OK leaves the
# name in the line, and Cancel (still enabled with text there) leaves the
# book.
xdotool type --delay 120 Sorelle
shot sign-in-book-typed 0.6
click 470 446
if wait_for "is already in the guest book.\" over itself at" 1 10; then
  shot sign-in-already-in-book 1.0
  ok="$(grep -aoE 'in the guest book\." over itself at .*its buttons at [0-9]+, [0-9]+' "$log" | tail -n1 | sed 's/.*its buttons at //; s/,//')"
  [ -n "$ok" ] && click $ok
fi
move 580 446
shot sign-in-cancel-with-name 1.0
xdotool click 1
sleep 1.5
shot menu-back 0.5

# Into the game: the tree, her card, her own board (the first one not yet
# won, which Enter on the card opens in its preview dialog; Enter there is
# Play). Each key waits for the state that takes it: one pressed early (the
# card still turning its button in, the dialog still growing) is lost and
# pressed again.
click 400 292
wait_for "Splash state 113" 1 || exit 1
shot tree 1.5
# The slider's arrows scroll the tree while they are held: five clicks on
# the upper one, each held as long as a hand holds a click, move the tree
# up; five on the lower one bring it back down.
hold_click() { move "$1" "$2"; sleep 0.3; xdotool mousedown 1 sleep 0.15 mouseup 1; }
for _ in 1 2 3 4 5; do hold_click 775 31; sleep 0.3; done
shot tree-after-up-arrow 1.5
for _ in 1 2 3 4 5; do hold_click 775 567; sleep 0.3; done
shot tree-after-down-arrow 1.5
# The wheel scrolls the tree up to its middle generations and its top
# (a notch up is a percent of the way, one down two), then back to its foot.
move 400 300
xdotool click --repeat 22 --delay 30 4
shot tree-middle 1.5
xdotool click --repeat 80 --delay 30 4
shot tree-top 1.5
xdotool click --repeat 120 --delay 60 5
sleep 3
click 400 300
wait_for "Splash state 128" 1 || exit 1
shot card 1.5
press Return "Board preview dialog shown" || { echo "screens.sh: the card opened no preview" >&2; exit 1; }
shot preview 2.0
board="$(grep -aoE 'Board preview dialog shown for "[^"]*"' "$log" | tail -n1 | sed 's/.*for "//; s/"$//')"
press Return "Splash state 136" 12 6
wait_for "Splash state 138" 1 || exit 1
# Her generation's story comes first when it has not been seen; Esc skips it.
if xgame_wait_for "Splash state 114" 1 10 2>/dev/null; then
  shot generation-story 2.0
  key Escape
fi
wait_for "Splash state 140" 1 || exit 1
shot board 2.0
move 300 300
shot board-hovered 0.6

# The in-game menu: Esc on the board in play, as its Menu button does; its
# Resume button closes it again.
press Escape "The in-game menu opens" 4 && shot ingame-menu 1.2
click 400 93
sleep 1.5

won=0
# The bonus tally at the end of the board, its caption saying what it
# counts: shot from the side while the board is being won.
( xgame_wait_for "the bonus tally starts" 1 600 2>/dev/null && sleep 2.2 &&
  import -window root "$out/board-tally.png" && echo "$out/board-tally.png" ) &
tally=$!
# The big text that ends the board, and its shadow, shot from the side.
( xgame_wait_for "shows the big text img_bigtext_complete" 1 600 2>/dev/null && sleep 0.6 &&
  import -window root "$out/board-complete-text.png" && echo "$out/board-complete-text.png" ) &
complete=$!
xgame_win_board "$game" "$board" && won=1
wait "$tally" "$complete" 2>/dev/null
if [ "$won" = 1 ]; then
  shot board-won 0.4
  shot board-won-later 1.5
  # The story-win dialog waits for its OK (Enter).
  if wait_for "Splash state 143" 1 30; then
    shot story-win 1.5
    press Return "Splash state 144" 4
  fi
  # The award: the piece flies from the board's preview into the
  # inventory bar under the card, and the card shows the result.
  # The award's words over the show, then the piece's flight with the
  # played board's preview back at its own place on the card.
  wait_for "Splash state 145" 1 60 && shot award-words 0.3
  wait_for "Splash state 146" 1 60 && shot award 1.0
  wait_for "Splash state 147" 1 60 && shot card-after-win 1.0
  # Her last board won, her card closes by itself and the tree shows the
  # next generation open.
  wait_for "Splash state 113" 2 60 && shot tree-after-win 2.0
  # Tobren's card, its picture still a puzzle, zoomed on its front; Esc
  # sends it home.
  click 345 100
  if wait_for "Splash state 128" 2 30; then
    shot card-front 1.5
    key Escape
    sleep 2
  fi
  # The medallion at the tree's foot replays the opening story: its first
  # caption under the first slide.
  # At the foot: her generation's strip, its story told, with its button
  # beside the place's name; the medallion's label while the pointer rests
  # on it.
  move 400 300
  xdotool click --repeat 120 --delay 60 5
  sleep 1.5
  shot tree-foot-strip 0.5
  move 400 478
  shot medallion-label 1.2
  click 400 478
  wait_for "Splash state 103" 1 30 && shot story-caption 4.5
  key Escape
else
  echo "screens.sh: no swap was played; the won board is not shown" >&2
fi
cp "$XG_LOG" "$out/debug.txt" 2>/dev/null
xgame_finish
trap - EXIT

# balloon N: waits for the Nth balloon of the run to have popped up.
# A balloon has stood once the dialog logs its button where it stands (the
# manager logs where it will stand first): two such lines a balloon.
balloon() {
  local t
  for t in $(seq 1 80); do
    [ "$(grep -caE 'Hint hint[a-z0-9]+ button at' "$log" 2>/dev/null || true)" -ge $((2 * $1)) ] && { sleep 0.3; return 0; }
    sleep 0.1
  done
  return 1
}
# A newcomer with pop-up help on (LESSONS_WON lessons played): the tree's
# first balloon, her card, the lesson's preview, and the lesson's first
# balloons over its board, each closed with Enter, its done button.
lesson_road() {
  local name="$1" won="$2" log_name="$3" lesson=$(($2 + 1))
  xgame_home "$game"
  trap 'cp "$XG_LOG" "$out/$log_name" 2>/dev/null; xgame_finish' EXIT
  printf '[game]\r\ndebug=1\r\nusedebugvar=1\r\nfullscreen=0\r\nOVE_allowcheatmode=1\r\n' >"$XG_USER/game.cfg"
  printf "[players]\r\n$name=1\r\n[info]\r\nn=2\r\ncurplayer=$name\r\n" >"$XG_USER/players.cfg"
  local lessons=""
  [ "$won" -ge 1 ] && lessons="[familytree_SorelleVerrow]\r\ntutorial1=500\r\n"
  [ "$won" -ge 2 ] && lessons="${lessons}tutorial2=500\r\n"
  printf "[cutscenes]\r\nstory_opening=1\r\n[game]\r\nshowpopuphelp=1\r\n[stats]\r\ntotalTutorials=$won\r\n$lessons" \
    >"$XG_USER/$name.plr"
  # Under load a fresh X server may refuse the game's first connection:
  # the game is started again on a new one.
  local attempt
  for attempt in 1 2 3; do
    xgame_start "$game"
    sleep 2
    kill -0 "$XG_PID" 2>/dev/null && break
    kill "$XG_XVFB" 2>/dev/null; wait "$XG_XVFB" 2>/dev/null
  done
  log="$XG_LOG"
  px=400; py=300
  wait_for "Splash state 23" 1 || return 1
  sleep 1
  click 400 292
  wait_for "Splash state 113" 1 || return 1
  local seen=0
  if [ "$won" = 0 ]; then
    balloon 1 && shot lesson$lesson-tree-balloon 0.2
    seen=1
    key Return
    sleep 1.2
    # Her generation's strip says what it is while the pointer rests on it,
    # before its story has been told; a click on it; the medallion's label.
    move 100 300
    shot lesson$lesson-strip-label 1.2
    xdotool click 1
    shot lesson$lesson-strip-clicked 0.5
    move 400 478
    shot lesson$lesson-medallion-label 1.2
  fi
  click 400 300
  wait_for "Splash state 128" 1 || return 1
  if [ "$won" = 0 ]; then
    seen=2
    balloon 2
  fi
  shot lesson$lesson-card 1.0
  if [ "$won" = 0 ]; then
    # Her last board is padlocked: its label while the pointer rests on the
    # padlock, and the padlock blinking after a click.
    key Return
    sleep 1.2
    move 175 372
    shot lesson$lesson-padlock-label 1.2
    xdotool click 1
    shot lesson$lesson-padlock-clicked 0.15
  fi
  press Return "Board preview dialog shown" 10 || return 1
  shot lesson$lesson-preview 2.0
  press Return "Splash state 136" 12 6
  wait_for "Splash state 138" 1 || return 1
  if xgame_wait_for "Splash state 114" 1 10 2>/dev/null; then
    key Escape
  fi
  wait_for "Splash state 140" 1 || return 1
  local step steps pair
  # Each lesson shows one balloon more than the one before it ahead of its
  # swap: the first two, the second three, the third four.
  steps=$((lesson + 1))
  for step in $(seq 1 $steps); do
    seen=$((seen + 1))
    balloon "$seen" || break
    shot lesson$lesson-balloon$step 0.2
    key Return
    sleep 1.2
  done
  # The glowing pair, from the board's log line, as screen points (40 px
  # cells, column 0 centred at x 70, row 10 at y 90).
  pair="$(grep -aoE 'hints the pair at [0-9]+,[0-9]+ and [0-9]+,[0-9]+' "$log" | tail -n1 |
    sed 's/.* at //; s/ and / /; s/,/ /g' | awk '{ print 70 + 40 * $1, 90 + 40 * (10 - $2), 70 + 40 * $3, 90 + 40 * (10 - $4) }')"
  if [ "$lesson" = 1 ] && [ -n "$pair" ]; then
    # The pair swapped, the goal's balloon closed, the board won through
    # the developer commands: the balloon after the lesson names the Help
    # again button beside it.
    set -- $pair
    click "$1" "$2"; sleep 0.3; click "$3" "$4"
    seen=$((seen + 1))
    balloon "$seen" && shot lesson1-goal-balloon 0.2
    key Return
    sleep 1.2
    xdotool key ctrl+shift+d; sleep 0.5; xdotool key ctrl+w
    # Enter is taken once the balloon has stood.
    if wait_for "Hint hintexcellent button at" 2 20; then
      sleep 0.3
      key Return
      wait_for "Hint hintmorehelp button at" 2 30 && shot lesson1-after-lesson-balloon 0.3
    fi
  elif [ "$lesson" = 2 ] && [ -n "$pair" ]; then
    # The swap played the other way round: the pair's second orbel clicked
    # first, then the first.
    set -- $pair
    click "$3" "$4"
    shot lesson2-swap-second-first 0.3
    click "$1" "$2"
    seen=$((seen + 1))
    balloon "$seen" && shot lesson2-swap-taken 0.2
  fi
  cp "$XG_LOG" "$out/$log_name" 2>/dev/null
  xgame_finish
  trap - EXIT
}
# A newcomer's first piece: the first lesson won (its piece waits in the
# satchel) and Tobren's generation open. The satchel opened by resting the
# pointer on it, with the piece standing on its shelf; Tobren's card zoomed
# with the satchel open under it; the piece carried onto his portrait with
# the button held down, the chart's share in the satchel's top row.
satchel_road() {
  xgame_home "$game"
  trap 'cp "$XG_LOG" "$out/satchel-debug.txt" 2>/dev/null; xgame_finish' EXIT
  printf '[game]\r\ndebug=1\r\nusedebugvar=1\r\nfullscreen=0\r\n' >"$XG_USER/game.cfg"
  printf '[players]\r\nTamsin=1\r\n[info]\r\nn=2\r\ncurplayer=Tamsin\r\n' >"$XG_USER/players.cfg"
  printf '[cutscenes]\r\nstory_opening=1\r\nstory_generations12=1\r\n[game]\r\nshowpopuphelp=0\r\n[stats]\r\ntotalTutorials=1\r\n[familytree]\r\ngeneration11=1\r\n[familytree_SorelleVerrow]\r\ntutorial1=500\r\n' \
    >"$XG_USER/Tamsin.plr"
  xgame_start "$game"
  log="$XG_LOG"
  px=400; py=300
  wait_for "Splash state 23" 1 || return 1
  sleep 1
  press_click() {  # X Y TEXT: clicked again until the log holds TEXT
    local try
    for try in 1 2 3 4; do click "$1" "$2"; xgame_wait_for "$3" 1 8 2>/dev/null && return 0; done
    return 1
  }
  press_click 400 292 "Splash state 113" || return 1
  sleep 2
  local opened
  opened="$(grep -caF 'The satchel is open at ' "$log")"
  move 45 568
  wait_for "The satchel is open at " $((opened + 1)) 10 && shot satchel-open-with-piece 0.5
  # Tobren's card stands above Sorelle's at the tree's foot.
  press_click 345 100 "Splash state 128" || return 1
  wait_for "The satchel is open at " $((opened + 2)) 10
  shot card-with-satchel 0.8
  local at
  at="$(grep -aoE 'img_pz_tobren_1 at [0-9]+, [0-9]+ \([0-9]+ x [0-9]+\)' "$log" | tail -n1 | tr -d ',()' | awk '{ print $3 + $5 / 2, $4 + $7 / 2 }')"
  [ -n "$at" ] || return 1
  move $at
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  move 300 300
  shot piece-carried 0.2
  move 400 142
  sleep 0.3
  xdotool mouseup 1
  wait_for "The card takes the piece" 1 10 && shot piece-on-card 1.5
  cp "$XG_LOG" "$out/satchel-debug.txt" 2>/dev/null
  xgame_finish
  trap - EXIT
}
# A newcomer's third lesson, where the orbels are limited, played to its end
# on this game by its X test (which reads the board off the screen and
# plays it as a player does): its shots of the empty-square step's and the
# orbels-running-low balloons, of the no-more-moves text and of the lose
# dialog, and what the test wrote (lesson3-test.txt). The test
# program comes from the test build beside the Release one.
lesson3_road() {
  local runner="$root/build/test/tests/test_flow" taken="$out/lesson3" name file copy
  if [ ! -x "$runner" ]; then
    echo "screens.sh: no $runner (build the tests): the third lesson's end is not shot" >&2
    return 1
  fi
  mkdir -p "$taken"
  ORBELVANE_GAME_DIR="$game" ORBELVANE_SHOTS_DIR="$taken" "$runner" --gtest_filter='LimitedLessonOnX.*' \
    >"$out/lesson3-test.txt" 2>&1
  # The balloons of the lesson's later steps (the empty square, the orbels
  # running low), as the test took them, when they came.
  for name in hintlimitedorbelsemptyspace hintlimitedorbelsemptyspace2 hintlimitedorbelsoutoforbels; do
    file="$(ls -v "$taken"/*-"$name".png 2>/dev/null | head -n1)"
    [ -n "$file" ] || continue
    shots=$((shots + 1))
    copy="$(printf '%s/%02d-lesson3-%s.png' "$out" "$shots" "${name#hintlimitedorbels}")"
    cp "$file" "$copy" && echo "$copy"
  done
  for name in no-more-moves lose-dialog; do
    file="$(ls -v "$taken"/*-"$name".png 2>/dev/null | tail -n1)"
    [ -n "$file" ] || return 1
    shots=$((shots + 1))
    copy="$(printf '%s/%02d-lesson3-%s.png' "$out" "$shots" "$name")"
    cp "$file" "$copy" && echo "$copy"
  done
  rm -rf "$taken"
}
lesson_road Wren 0 lesson1-debug.txt || echo "screens.sh: the first lesson's road stopped early" >&2
lesson_road Maren 1 lesson2-debug.txt || echo "screens.sh: the second lesson's road stopped early" >&2
lesson_road Ysolde 2 lesson3-debug.txt || echo "screens.sh: the third lesson's road stopped early" >&2
satchel_road || echo "screens.sh: the satchel's road stopped early" >&2
lesson3_road || echo "screens.sh: the third lesson's road stopped early (see lesson3-test.txt)" >&2
echo "screens.sh: $shots screens in $out"
[ "$won" = 1 ]
