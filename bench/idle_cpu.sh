#!/usr/bin/env bash
# What the game costs while its main menu waits for the player: starts the
# Release game under its own Xvfb with per-user folders of its own and a
# player who has seen the opening story (a fresh one would be shown it),
# waits until the menu is up (the log's "Splash state 23") and has settled,
# then prints the process's share of one core over the measuring window,
# each thread's share, and the peak memory (VmHWM). The baseline is the
# budget of a waiting game: 0.03 of one core.
# Usage: bench/idle_cpu.sh [game folder] [seconds]
#   game folder: build/release/game by default (build it with a Release build)
#   seconds: the measuring window, 10 by default
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$(realpath "${1:-$root/build/release/game}")"
window="${2:-10}"
budget=0.03
[ -x "$game/orbelvane" ] || { echo "no orbelvane in $game: build Release first" >&2; exit 1; }

work="$(mktemp -d)"
mkdir -p "$work/data" "$work/run"
chmod 700 "$work/run"
xvfb="" pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$root/scripts/xgame-lib.sh"
xgame_xvfb
xvfb=$XG_XVFB

vendor="$(sed -n 's/^name=//p' "$game/cfg/vendor.cfg" | tr -d '\r' | head -n1)"
user="$work/data/$vendor/orbelvane"
mkdir -p "$user"
printf '[game]\r\ndebug=1\r\nfullscreen=0\r\n' >"$user/game.cfg"
printf '[players]\r\nAnn=1\r\n[info]\r\nn=2\r\ncurplayer=Ann\r\n' >"$user/players.cfg"
printf '[cutscenes]\r\nstory_opening=1\r\n' >"$user/Ann.plr"
settle_s=4

cd "$game"
# X11 only: without it SDL would fall back to drawing into the terminal.
XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  ./orbelvane >"$work/stdout.txt" 2>&1 &
pid=$!
echo "game $pid on $DISPLAY; measuring ${settle_s} s after the menu is up, for ${window} s"
for _ in $(seq 1 600); do
  grep -qaF "Splash state 23" "$user/debug.txt" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { echo "the game ended early:"; cat "$work/stdout.txt"; exit 1; }
  sleep 0.1
done
grep -qaF "Splash state 23" "$user/debug.txt" || { echo "the menu never came up"; exit 1; }
sleep "$settle_s"

ticks=$(getconf CLK_TCK)
# utime + stime of the whole process, threads that ended included.
process_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
# One line per thread: id, name, utime + stime.
thread_ticks() {
  for t in /proc/"$pid"/task/*; do
    awk -v id="${t##*/}" '{ name = $0; sub(/^[^(]*\(/, "", name); sub(/\).*/, "", name);
                            sub(/.*\) /, ""); print id, name, $12 + $13 }' "$t/stat" 2>/dev/null || true
  done | sort -n
}
start=$(process_ticks)
thread_ticks >"$work/threads.before"
sleep "$window"
end=$(process_ticks)
thread_ticks >"$work/threads.after"
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")

share=$(awk -v d=$((end - start)) -v hz="$ticks" -v w="$window" 'BEGIN { printf "%.4f", d / hz / w }')
echo "threads (share of one core):"
join -a 2 -e 0 -o 2.1,2.2,1.3,2.3 "$work/threads.before" "$work/threads.after" |
  awk -v hz="$ticks" -v w="$window" '{ printf "  %-8s %-16s %.4f\n", $1, $2, ($4 - $3) / hz / w }'
echo "process: $share of one core over ${window} s; peak memory $((hwm / 1024)) MB"
awk -v s="$share" -v b="$budget" 'BEGIN { printf "ratio to the %.2f-core budget: %.2f\n", b, s / b }'
