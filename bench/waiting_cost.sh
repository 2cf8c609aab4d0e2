#!/usr/bin/env bash
# What the game costs while each of its screens waits for the player: starts
# the Release game under its own Xvfb with a player who has played before,
# measures the time from the start to the window and to the first lit pixel
# of the splash, then drives it with xdotool to the menu, the family tree and
# a board waiting for a swap, and over a window of seconds on each prints the
# process's share of one core (utime + stime of all its threads) and its
# resident memory; the peak memory (VmHWM) up to the waiting tree and of the whole run. The
# baseline is the budget of a waiting game: 0.03 of one core and 64 MB.
# Usage: bench/waiting_cost.sh [game folder] [seconds]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/game}")"
window="${2:-10}"
[ -x "$game/orbelvane" ] || { echo "no orbelvane in $game: build Release first" >&2; exit 1; }

. "$root/scripts/xgame-lib.sh"
xgame_home "$game"
trap xgame_finish EXIT
printf '[game]\r\ndebug=1\r\nfullscreen=0\r\n' >"$XG_USER/game.cfg"
printf '[players]\r\nAnn=1\r\n[info]\r\nn=2\r\ncurplayer=Ann\r\n' >"$XG_USER/players.cfg"
# The stories the road passes count as seen, pop-up help is off and the
# lessons are won, so nothing but the screen measured is on it.
printf '[cutscenes]\r\nstory_opening=1\r\nstory_generations2=1\r\n[game]\r\nshowpopuphelp=0\r\n[familytree_SorelleVerrow]\r\ntutorial1=500\r\ntutorial2=500\r\ntutorial3=500\r\n' >"$XG_USER/Ann.plr"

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
measure() {
  # The pointer rests away from anything it could hover.
  xdotool mousemove 795 5
  sleep 4
  local before after rss
  before=$(process_ticks)
  sleep "$window"
  after=$(process_ticks)
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  awk -v n="$1" -v d=$((after - before)) -v hz="$ticks" -v w="$window" -v r="$rss" \
    'BEGIN { printf "%-22s %.4f of one core (ratio to 0.03: %.2f), RSS %d MB\n", n, d / hz / w, d / hz / w / 0.03, r / 1024 }'
}

peak() {
  local hwm
  hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  echo "$1 $((hwm / 1024)) MB (budget 64 MB)"
}

wait_for "Splash state 23"
measure "menu waiting:"
xdotool mousemove 400 292 sleep 0.3 click 1
wait_for "Splash state 113"
measure "tree waiting:"
peak "peak memory from the start to the waiting tree:"
xdotool mousemove 400 300 sleep 0.3 click 1
wait_for "Splash state 128"
sleep 1
# The first of her board previews, its dialog and its Play button.
xdotool mousemove 175 72 sleep 0.3 click 1 sleep 2 mousemove 476 505 sleep 0.3 click 1
wait_for "Splash state 140"
measure "board waiting a swap:"
peak "peak memory from the start:"
