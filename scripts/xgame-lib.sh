# Sourced by the scripts that run the Release game on a private Xvfb and
# drive it with xdotool (tools/screens.sh, bench/waiting_cost.sh,
# bench/idle_cpu.sh).
#   xgame_home GAME       makes a fresh data home; sets XG_HOME, XG_USER
#                         (the per-user folder) and XG_LOG (its debug.txt)
#   xgame_xvfb [SCREEN]   starts a private Xvfb on a free display and waits
#                         until it answers (exported DISPLAY, XG_XVFB)
#   xgame_start GAME      starts Xvfb (exported DISPLAY) and the game (XG_PID)
#   xgame_wait_for TEXT [TIMES [SECONDS]]
#                         until the log holds TEXT that many times; ends the
#                         script when the game ends first
#   xgame_win_board GAME BOARD
#                         wins the board in play through the developer
#                         commands (the game.cfg must allow them); 0 once
#                         the board is won (the log's "Splash state 141")
#   xgame_finish          stops both and removes the data home
xgame_home() {
  XG_HOME="$(mktemp -d)"
  local vendor
  vendor="$(sed -n 's/^name=//p' "$1/cfg/vendor.cfg" | tr -d '\r' | head -n1)"
  XG_USER="$XG_HOME/$vendor/orbelvane"
  XG_LOG="$XG_USER/debug.txt"
  mkdir -p "$XG_USER" "$XG_HOME/run"
  chmod 700 "$XG_HOME/run"
}

# xgame_xvfb [SCREEN]: starts a private Xvfb (800x600x24 by default) and
# waits until it answers; exports DISPLAY and sets XG_XVFB, or answers 1.
# A number is taken only when neither its socket nor its lock file is
# there: a socket without its lock (a server whose lock was taken away)
# still serves another server's clients, and a server left to pick its own
# number (-displayfd) can take such a one. The server counts as started
# only when its own pid is in the lock file and xdpyinfo gets an answer;
# one that lost a race to another starting at the same moment, died or
# never answered is stopped and another number is tried.
xgame_xvfb() {
  local screen="${1:-800x600x24}" n lock holder
  for _ in $(seq 1 12); do
    n=$((1000 + RANDOM % 30000))
    lock="/tmp/.X$n-lock"
    { [ -e "/tmp/.X11-unix/X$n" ] || [ -e "$lock" ]; } && continue
    # -noreset: without it the server resets whenever its last client
    # leaves (between two xdotool calls), and a connection made during
    # that reset is refused.
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    XG_XVFB=$!
    for _ in $(seq 1 300); do
      kill -0 "$XG_XVFB" 2>/dev/null || break
      holder="$(tr -dc '0-9' 2>/dev/null <"$lock" || true)"
      if [ "$holder" = "$XG_XVFB" ] && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$XG_XVFB" 2>/dev/null || true
    wait "$XG_XVFB" 2>/dev/null || true
    XG_XVFB=""
  done
  echo "no X server could be started" >&2
  return 1
}

xgame_start() {
  xgame_xvfb || exit 1
  XG_START_MS=$(date +%s%3N)
  (cd "$1" && XDG_DATA_HOME="$XG_HOME" XDG_RUNTIME_DIR="$XG_HOME/run" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 \
    exec ./orbelvane >"$XG_HOME/stdout.txt" 2>&1) &
  XG_PID=$!
}

xgame_wait_for() {
  local text="$1" times="${2:-1}" seconds="${3:-120}"
  for _ in $(seq 1 $((seconds * 10))); do
    [ "$(grep -caF "$text" "$XG_LOG" 2>/dev/null || true)" -ge "$times" ] 2>/dev/null && return 0
    kill -0 "$XG_PID" 2>/dev/null || { echo "the game ended:" >&2; cat "$XG_HOME/stdout.txt" >&2; exit 1; }
    sleep 0.1
  done
  echo "gave up waiting for \"$text\" ($times)" >&2
  return 1
}

# The developer commands win the board at the end of the next turn: swaps
# of neighbours over the board's own grid (its rows in the boards file, the
# top row "rowa" first; 40 px cells, column 0 centred at x 70, row 10 at
# y 90) are tried until one is played, across and then down. The board
# clears itself before it leaves: a swap played late in the tries may still
# be winning it.
xgame_win_board() {
  local rows r c nr nc dir
  sleep 0.3
  # The arming is logged only with usedebugvar=1: it is not waited for.
  xdotool key ctrl+shift+d
  sleep 0.5
  xdotool key ctrl+w
  sleep 0.5
  rows="$(awk -v want="[$2]" '
    { sub(/\r$/, "") }
    /^\[/ { inside = ($0 == want); next }
    inside && /^row[0-9a]=/ { r = substr($1, 4, 1); r = (r == "a") ? 10 : r; split($0, kv, "="); print r, kv[2] }
  ' "$1/cfg/boards/boards.cfg")"
  _xgame_solid() {  # ROW COLUMN: the cell holds a space
    local line
    line="$(printf '%s\n' "$rows" | awk -v r="$1" '$1 == r { print $2 }')"
    [ "${line:$2:1}" = 1 ]
  }
  for dir in across down; do
    for r in 10 9 8 7 6 5 4 3 2 1 0; do
      for c in 0 1 2 3 4 5 6 7 8 9 10 11 12; do
        _xgame_solid "$r" "$c" || continue
        if [ "$dir" = across ]; then nr=$r; nc=$((c + 1)); else nr=$((r - 1)); nc=$c; fi
        [ "$nr" -ge 0 ] && _xgame_solid "$nr" "$nc" || continue
        xdotool mousemove $((70 + 40 * c)) $((90 + 40 * (10 - r))) sleep 0.3 click 1
        xdotool mousemove $((70 + 40 * nc)) $((90 + 40 * (10 - nr))) sleep 0.3 click 1
        xgame_wait_for "Splash state 141" 1 2 2>/dev/null && return 0
      done
    done
  done
  xgame_wait_for "Splash state 141" 1 40
}

# The server is waited for: one still going away when the next starts on the
# same display number removes the new one's socket as it ends, and the next
# game finds no display.
xgame_finish() {
  [ -n "${XG_PID:-}" ] && kill "$XG_PID" 2>/dev/null && wait "$XG_PID" 2>/dev/null
  [ -n "${XG_XVFB:-}" ] && kill "$XG_XVFB" 2>/dev/null && wait "$XG_XVFB" 2>/dev/null
  [ -n "${XG_HOME:-}" ] && rm -rf "$XG_HOME"
}
