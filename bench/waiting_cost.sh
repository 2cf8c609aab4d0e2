#!/usr/bin/env bash
# What the game costs while each of its screens waits for the player: starts
# the Release game under its own Xvfb with a player who has played before,
# measures the time from the start to the window and to the first lit pixel
# of the splash, then drives it with xdotool to the menu, the family tree and
# the boards a player meets waiting for a swap, and over a window of seconds
# on each prints the process's share of one core (utime + stime of all its
# threads) and its resident memory; the peak memory (VmHWM) up to the waiting
# tree and of the first run. The boards, each from a fresh start:
#   Sorelle's first board (a lesson) with its balloon up, then with the
#   balloons closed (the lesson's pair pulsing);
#   her fourth board (no lesson; the gulls and the shooting star of her
#   generation) from the moment it takes swaps, before the idle hint and
#   after it has shown (and, apart, the start before it takes swaps);
#   Tobren's first board (generation XI: no ambience), the same two.
# Last, a played road from a fresh start: menu, tree, Sorelle's card, the
# preview dialog of her fourth board waiting (measured as the screens above),
# that board won (through the developer commands, so its swaps and
# cascades are played), the story-win dialog, the award, the card and back
# to the tree, then the quit. It prints the road's peak memory and, from
# the game's frame figures (written into its log at the quit), the longest
# main-thread frame once the splash is up with the place it fell in, every
# place with a frame over 16 ms, and the longest frame of the cascades.
# The baseline is the budget of a waiting game: 0.03 of one core and 64 MB.
# Usage: [SHOTS=folder] [ONLY=road] bench/waiting_cost.sh [game folder] [seconds]
#   ONLY=road: the played road alone; KEEP_LOG=file keeps its log
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/game}")"
window="${2:-10}"
[ -x "$game/orbelvane" ] || { echo "no orbelvane in $game: build Release first" >&2; exit 1; }

. "$root/scripts/xgame-lib.sh"
xgame_home "$game"
trap xgame_finish EXIT
# The stories the road passes count as seen, pop-up help is off and the
# lessons are won, so nothing but the screen measured is on it. With "more"
# the player has played boards (Sorelle's others are open), and generation XI
# is open with Tobren's picture whole.
player_files() {
  printf '[game]\r\ndebug=1\r\nfullscreen=0\r\n' >"$XG_USER/game.cfg"
  [ "${2:-}" = cheats ] && printf 'OVE_allowcheatmode=1\r\n' >>"$XG_USER/game.cfg"
  printf '[players]\r\nAnn=1\r\n[info]\r\nn=2\r\ncurplayer=Ann\r\n' >"$XG_USER/players.cfg"
  {
    printf '%s\r\n' '[cutscenes]' story_opening=1 story_generations2=1 story_generations3=1 '[game]' showpopuphelp=0 \
      '[familytree_SorelleVerrow]' tutorial1=500 tutorial2=500 tutorial3=500
    [ "${1:-}" = more ] && printf '%s\r\n' '[stats]' totalBoards=3 totalTutorials=3 \
      '[familytree]' generation11=1 generation12=1 '[familytree_TobrenVerrow]' img_pz_tobren_1=1 img_pz_tobren_2=1
  } >"$XG_USER/Ann.plr"
}
player_files

now_ms() { date +%s%3N; }
xgame_start "$game"
pid=$XG_PID
start_ms=$XG_START_MS
# The window, then the first frame of the splash with anything lit in it
# (the studio page's lamp, fading in from black).
window_ms=""
for _ in $(seq 1 400); do
  if xdotool search --onlyvisible --name . >/dev/null 2>&1; then window_ms=$(($(now_ms) - start_ms)); break; fi
  sleep 0.01
done
lit_ms=""
for _ in $(seq 1 400); do
  level=$(import -window root -crop 1x1+400+207 -depth 8 txt:- 2>/dev/null | sed -n '2s/.*(\([0-9]*\),.*/\1/p')
  if [ -n "$level" ] && [ "$level" -gt 8 ]; then lit_ms=$(($(now_ms) - start_ms)); break; fi
done
echo "start to window: ${window_ms:-?} ms; start to the first lit splash frame: ${lit_ms:-?} ms"

wait_for() { xgame_wait_for "$1" "${2:-1}" || exit 1; }
ticks=$(getconf CLK_TCK)
process_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
# measure NAME [SETTLE [SECONDS]]: the share over SECONDS (the window given
# on the command line) after SETTLE seconds (4).
measure() {
  local settle="${2:-4}" w="${3:-$window}"
  # The pointer rests away from anything it could hover.
  xdotool mousemove 795 5
  sleep "$settle"
  local before after rss
  before=$(process_ticks)
  sleep "$w"
  after=$(process_ticks)
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  awk -v n="$1" -v d=$((after - before)) -v hz="$ticks" -v w="$w" -v r="$rss" \
    'BEGIN { printf "%-40s %.4f of one core (ratio to 0.03: %.2f), RSS %d MB\n", n, d / hz / w, d / hz / w / 0.03, r / 1024 }'
  # SHOTS=folder keeps a screenshot of each screen measured, to compare looks.
  [ -n "${SHOTS:-}" ] && import -window root "$SHOTS/$(echo "$1" | tr -c 'a-zA-Z0-9\n' '-' | sed 's/-*$//').png"
  return 0
}

peak() {
  local hwm
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  echo "$1 $((hwm / 1024)) MB (budget 64 MB)"
}

# to_board CARD_X CARD_Y PREVIEW_X PREVIEW_Y: from the waiting tree, the
# card, then that board preview, its dialog's Play, until the board plays.
to_board() {
  xdotool mousemove "$1" "$2" sleep 0.3 click 1
  wait_for "Splash state 128"
  sleep 1
  xdotool mousemove "$3" "$4" sleep 0.3 click 1 sleep 2 mousemove 660 451 sleep 0.3 click 1
  wait_for "Splash state 140"
}

# restart [cheats]: the game again from a fresh start with the same player,
# to the tree.
restart() {
  xgame_finish
  xgame_home "$game"
  player_files more "${1:-}"
  xgame_start "$game"
  pid=$XG_PID
  wait_for "Splash state 23"
  xdotool mousemove 400 292 sleep 0.3 click 1
  wait_for "Splash state 113"
  sleep 2
}

# An ordinary board: its items fall in and the texts Ready and Go pop in and
# fade for about 5 s before it takes swaps (that start is shown apart: the
# board does not wait for the player yet); the idle hint shows 10 s after
# play begins and again every 11 to 14 s. The first window lies between the
# start and the first hint, the second starts at the hint.
ordinary_board() {
  local began t0 t1 before after
  t0=$(now_ms)
  before=$(process_ticks)
  wait_for "play begins"
  after=$(process_ticks)
  began=$(now_ms)
  t1=$began
  awk -v n="$1 its start (not waiting):" -v d=$((after - before)) -v hz="$ticks" -v ms=$((t1 - t0)) \
    'BEGIN { printf "%-40s %.4f of one core over %.1f s\n", n, d / hz / (ms / 1000), ms / 1000 }'
  measure "$1 before the idle hint:" 1 8
  local rest=$((began + 10000 - $(now_ms)))
  [ "$rest" -gt 0 ] && sleep "$(awk -v r="$rest" 'BEGIN { print r / 1000 }')"
  measure "$1 after the idle hint:" 0 20
}

waiting_screens() {
  wait_for "Splash state 23"
  measure "menu waiting:"
  xdotool mousemove 400 292 sleep 0.3 click 1
  wait_for "Splash state 113"
  measure "tree waiting:"
  peak "peak memory from the start to the waiting tree:"
  # Sorelle's card, the first of her board previews: the first lesson.
  to_board 400 300 175 72
  measure "lesson board, balloon up:"
  peak "peak memory from the start:"
  # Return closes each open balloon (the welcome has another chained to it).
  for _ in 1 2 3 4; do
    [ "$(grep -caE 'Hint .* shown' "$XG_LOG")" -gt "$(grep -caE 'Hint .* closed' "$XG_LOG")" ] || break
    xdotool key Return
    sleep 1.5
  done
  measure "lesson board, balloons closed:"

  restart
  # Her fourth board: no lesson, the gulls over the harbour.
  to_board 400 300 175 372
  ordinary_board "her fourth board (gulls),"

  restart
  # Tobren's card in generation XI, his first board.
  to_board 345 100 175 72
  ordinary_board "Tobren's first board (no ambience),"
}
[ "${ONLY:-}" = road ] || waiting_screens

restart cheats
# The card, the preview of her fourth board and its dialog, waiting; then Play.
xdotool mousemove 400 300 sleep 0.3 click 1
wait_for "Splash state 128"
sleep 1
xdotool mousemove 175 372 sleep 0.3 click 1
wait_for "Board preview dialog shown"
measure "board preview dialog waiting:" 3
xdotool mousemove 660 451 sleep 0.3 click 1
wait_for "Splash state 140"
board="$(grep -aoE 'Board preview dialog shown for "[^"]*"' "$XG_LOG" | tail -n1 | sed 's/.*for "//; s/"$//')"
wait_for "play begins"
xgame_win_board "$game" "$board" || { echo "the board was not won" >&2; exit 1; }
# The story-win dialog, when the win ends a story, waits for its OK.
if xgame_wait_for "Splash state 143" 1 20 2>/dev/null; then
  for _ in 1 2 3 4; do
    sleep 1
    xdotool key Return
    xgame_wait_for "Splash state 144" 1 3 2>/dev/null && break
  done
fi
# The award flies into the bar under the card; then the card closes (by
# itself after a generation's last board, with Esc otherwise).
wait_for "Splash state 147" 1
for _ in $(seq 1 10); do
  xgame_wait_for "Splash state 113" 2 3 2>/dev/null && break
  xdotool key Escape
done
wait_for "Splash state 113" 2
sleep 3
peak "peak memory of the played road:"
# The quit writes the frame figures into the log.
kill "$pid"
wait "$pid" 2>/dev/null
XG_PID=""
# KEEP_LOG=file keeps the log of the played road.
[ -n "${KEEP_LOG:-}" ] && cp "$XG_LOG" "$KEEP_LOG"
# Places before the first splash page is up (screen states 0 to 2) are the
# start, not counted.
awk '
  /Frames in screen state/ {
    line = $0; sub(/.*Frames in /, "", line)
    split(line, part, ":"); place = part[1]
    state = place; sub(/screen state /, "", state); sub(/,.*/, "", state)
    if (state + 0 < 3) next
    ms = line; sub(/.*longest /, "", ms); sub(/ ms.*/, "", ms)
    over = line; sub(/.*, /, "", over); sub(/ over 16 ms.*/, "", over)
    if (ms + 0 > longest) { longest = ms + 0; where = place }
    if (over + 0 > 0) stutters = stutters sprintf("  %s: %d frames over 16 ms (longest %.2f ms)\n", place, over, ms)
    if (place ~ /play state 21[12]$/ && ms + 0 > cascade) { cascade = ms + 0; cwhere = place }
  }
  END {
    printf "longest frame once the splash is up: %.2f ms, in %s (budget 16 ms)\n", longest, where
    printf "%s", stutters
    printf "longest cascade frame: %.2f ms, in %s (budget 2 ms)\n", cascade, cwhere
  }' "$XG_LOG"
