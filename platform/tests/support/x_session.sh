# Sourced by the tests that drive a program's real window on a private X
# server (Xvfb, xdotool). They wait on what the program itself prints under
# "velmor.window" (platform/quick_window/window_progress.h): its first frame
# drawn and its window active, that is, Qt's own view of the keyboard, not
# only the X server's. A failure says what the program was doing.
#
# The caller sets `work` (a private folder, removed by the caller) and keeps
# the pids it starts in the array `pids` (killed by the caller's cleanup).

. "$(dirname "${BASH_SOURCE[0]}")/steady_clock.sh"

# Starts a private X server of `size` (800x700) and exports DISPLAY and
# QT_QPA_PLATFORM=xcb; its pid joins `pids` and is `x_server`.
start_x_server() {
  local size=$1
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  x_server=$!
  pids+=($!)
  disown $!  # ended by the caller's cleanup, without a line about it
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=":$(head -1 "$work/display")" QT_QPA_PLATFORM=xcb
  # The programs' window lines, beside whatever else the caller turned on.
  export QT_LOGGING_RULES="${QT_LOGGING_RULES:+$QT_LOGGING_RULES;}velmor.window.debug=true"
}

# Ends the X server that start_x_server started at once, under whatever
# runs on it, as a session's end or the server's crash does (a terminated
# Xvfb takes a while to close its connections); returns once it is gone (at
# most 30 s). Its lock file stays, which the next server on that display
# number finds stale and takes over.
end_x_server() {
  kill -KILL "$x_server" 2>/dev/null
  for _ in $(seq 600); do kill -0 "$x_server" 2>/dev/null || return 0; sleep 0.05; done
  return 1
}

# Waits until `log`, the standard error of process `pid`, holds every one of
# the fixed texts that follow (at most `seconds`). Returns 1 when the process
# ended first, 2 at the ceiling.
wait_for_lines() {
  local log=$1 pid=$2 seconds=$3
  shift 3
  local end now text missing
  steady_deadline "$seconds"
  while :; do
    missing=
    for text in "$@"; do grep -qF -- "$text" "$log" 2>/dev/null || { missing=1; break; }; done
    [ -z "$missing" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    steady_before || return 2
    sleep 0.05
  done
}

# Waits until process `pid` has ended (at most `seconds`); sets rc to its
# exit status. Returns 2 at the ceiling, the process still running.
wait_for_exit() {
  local pid=$1 seconds=$2
  local end now
  steady_deadline "$seconds"
  while kill -0 "$pid" 2>/dev/null; do
    steady_before || return 2
    sleep 0.05
  done
  wait "$pid"
  rc=$?
  return 0
}

# What process `pid` is doing, for a failure's message: its state, the
# window that holds the X keyboard focus, and the stack of each of its
# threads when gdb is at hand.
what_it_was_doing() {
  local pid=$1
  echo "process $pid: $(grep -E '^State:' /proc/"$pid"/status 2>/dev/null | tr -s '\t ' ' '), $(ls /proc/"$pid"/task 2>/dev/null | wc -l) threads"
  echo "X keyboard focus: $(xdotool getwindowfocus 2>/dev/null || echo none); the process's windows: $(xdotool search --pid "$pid" 2>/dev/null | tr '\n' ' ')"
  if command -v gdb >/dev/null; then
    timeout 60 gdb -p "$pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^(Thread|#)' | head -200
  fi
}
