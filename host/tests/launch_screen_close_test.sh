#!/bin/bash
# Closing velmor's launch screen as the user does (the close button: the
# window manager's close message), as soon as it shows, while the start
# still runs, in rounds ($VELMOR_ROUNDS, default 1): velmor quits as when
# its window is closed (status 0, its socket gone), and never runs on. Every
# wait is on what the program prints or the X server holds, with a ceiling.
set -u
bin=$1 wm_close=$2
here=$(dirname "$0")
rounds=${VELMOR_ROUNDS:-1}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/../../platform/tests/support/x_session.sh"
. "$here/../../platform/tests/support/host_socket.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -n "${log:-}" ] && [ -f "$log" ] && { echo "== $log" >&2; tail -40 "$log" >&2; }
  exit 1
}

mkdir -p -m 0700 "$work/data/velmor/ApplicationSupport" "$work/run" "$work/groups"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" VELMOR_APP_GROUP_ROOT="$work/groups"
export VELMOR_APPEARANCE=light
printf '{"guide":false,"open_create_record":false}' >"$work/data/velmor/ApplicationSupport/preferences.json"
socket=$(velmor_socket)
start_x_server 600x900 || fail "no X server"
export QT_LOGGING_RULES="$QT_LOGGING_RULES;velmor.home.debug=true"

early=0
for r in $(seq "$rounds"); do
  log=$work/log.$r
  "$bin" >"$log" 2>&1 &
  app=$!
  pids+=("$app")
  # The launch screen is the program's first window (the lowest id); it
  # stays, hidden, after the main window has come.
  splash=
  for _ in $(seq 6000); do
    splash=$(xdotool search --pid "$app" --name '^velmor$' 2>/dev/null | sort -n | head -1)
    [ -n "$splash" ] && break
    kill -0 "$app" 2>/dev/null || fail "round $r: velmor ended before its launch screen showed"
    sleep 0.01
  done
  [ -n "$splash" ] || fail "round $r: no launch screen"
  # Closed while it shows and the start still runs, as a rule; counted.
  if xwininfo -id "$splash" 2>/dev/null | grep -qF "Map State: IsViewable" &&
    ! grep -qF "velmor.window: first frame drawn" "$log"; then
    early=$((early + 1))
  fi
  "$wm_close" "$splash" || fail "round $r: the close was not sent"
  wait_for_exit "$app" 60 || fail "round $r: velmor runs on after its launch screen was closed"
  [ "$rc" -eq 0 ] || fail "round $r: closing the launch screen ended velmor with status $rc"
  [ -e "$socket" ] && fail "round $r: the socket is left: velmor did not quit as its window's close does"
  grep -qF "quitting first" "$log" && fail "round $r: velmor ended as if its display had ended"
done

echo "rounds: $rounds; closed while the start ran: $early"
echo "launch screen close passed"
