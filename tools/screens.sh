#!/usr/bin/env bash
# Takes a screenshot of each screen of the Release game along the main road,
# driven with xdotool on a private Xvfb: the splash pages, the main menu and
# its dialogs, the sign-in book, the family tree, a zoomed card, a board's
# preview, a board in play, the in-game menu and the won board's way back.
# One PNG per screen goes into the output folder, named in the order taken.
#
#   tools/screens.sh [GAME_FOLDER [OUTPUT_FOLDER]]
#
# Defaults: build/release/game and build/release/screens. The game runs with
# its own per-user folders (removed at the end) and the developer commands
# allowed, so a board can be won at once.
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
trap xgame_finish EXIT
# A player who has played before: the menu shows, the opening story counts
# as seen, pop-up help is off so nothing takes the clicks of the road, and
# the lessons are won, so Enter on her card plays her own board.
printf '[game]\r\ndebug=1\r\nfullscreen=0\r\nOVE_allowcheatmode=1\r\n' >"$XG_USER/game.cfg"
printf '[players]\r\nSorelle=1\r\n[info]\r\nn=2\r\ncurplayer=Sorelle\r\n' >"$XG_USER/players.cfg"
printf '[cutscenes]\r\nstory_opening=1\r\n[game]\r\nshowpopuphelp=0\r\n[familytree_SorelleVerrow]\r\ntutorial1=500\r\ntutorial2=500\r\ntutorial3=500\r\n' >"$XG_USER/Sorelle.plr"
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
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool click 1; }
key() { sleep 0.3; xdotool key "$@"; }

# The splash: each page is shown once it has faded in (state 3).
wait_for "Splash state 3" 1 && shot splash-studio 0.6
wait_for "Splash state 3" 2 && shot splash-title 0.6
wait_for "Splash state 23" 1 || exit 1
shot menu 1.0
xdotool mousemove 400 292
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
xdotool type --delay 120 Rowan
shot sign-in-book-typed 0.6
key Escape
sleep 1.5
shot menu-back 0.5

# Into the game: the tree, a card, its board.
click 400 292
wait_for "Splash state 113" 1 || exit 1
shot tree 1.5
click 400 300
wait_for "Splash state 128" 1 || exit 1
shot card 1.0
# The first of her board previews, its dialog and its Play button.
click 175 72
shot preview 2.0
click 476 505
wait_for "Splash state 138" 1 || exit 1
shot generation-story 2.0
key Escape
wait_for "Splash state 140" 1 || exit 1
shot board 1.5
xdotool mousemove 300 300
shot board-hovered 0.6

# The board's first hint balloon takes the clicks until its OK is pressed.
click 351 157
# A second balloon follows the first; an open balloon keeps Esc (it closes
# the balloon), so it goes first.
if wait_for "Hint hintstandardplay shown" 1 10; then
  sleep 0.8
  key Escape
  wait_for "Hint hintstandardplay closed" 1 10
fi
sleep 0.8
# The in-game menu: Esc on the board in play, as its Menu button does; a
# click beside it closes it again.
key Escape
wait_for "The in-game menu opens" 1 20
shot ingame-menu 1.2
click 700 250
sleep 1.2
# The developer commands win the board at the end of the next turn: swaps
# of neighbours over the whole 7 x 7 grid (40 px cells, the first centred
# at 190, 170) are tried until one is played, across and then down.
key ctrl+shift+d
key ctrl+w
won=0
for dir in across down; do
  for y in 170 210 250 290 330 370 410; do
    for x in 190 230 270 310 350 390 430; do
      if [ "$dir" = across ]; then
        [ "$x" -lt 430 ] || continue
        click "$x" "$y"; click $((x + 40)) "$y"
      else
        [ "$y" -lt 410 ] || continue
        click "$x" "$y"; click "$x" $((y + 40))
      fi
      sleep 1.0
      if grep -qaF "Splash state 141" "$log"; then won=1; break 3; fi
    done
  done
done
if [ "$won" = 1 ]; then
  shot board-won 0.4
  shot board-won-later 1.5
  # The story-win dialog waits for its OK (Enter).
  wait_for "Splash state 143" 1 30 && shot story-win 1.5
  key Return
  wait_for "Splash state 128" 2 30 && shot card-after-win 1.0
  # The card's Close button (its back, once the card's picture is whole).
  click 505 507
  wait_for "Splash state 113" 2 30 && shot tree-after-win 1.0
else
  echo "screens.sh: no swap was played; the won board is not shown" >&2
fi
echo "screens.sh: $shots screens in $out"
