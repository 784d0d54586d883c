#!/bin/bash
# The "velmor" program as a real process (offscreen, a private data and
# runtime folder): a second start hands its request to the running app and
# exits 0, and the app opens the capture sheet for it; a restart right after
# the previous process was killed, left a stale socket behind or was stopped
# becomes the running app itself. What the app does is read from the lines it
# prints. Every wait is on a condition, with a ceiling.
set -u
bin=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/log*; do [ -f "$f" ] && { echo "== $f" >&2; cat "$f" >&2; }; done
  exit 1
}

mkdir -p -m 0700 "$work/data/velmor/ApplicationSupport" "$work/run"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=offscreen VELMOR_APPEARANCE=light
# Past onboarding, and no capture sheet of its own at launch.
printf '{"guide":false,"open_create_record":false}' >"$work/data/velmor/ApplicationSupport/preferences.json"
socket="$work/run/velmor/host"

# Starts the running app with `log` as its output; sets app (its pid).
start_app() {
  local log=$1; shift
  "$bin" "$@" >"$log" 2>&1 &
  app=$!
  pids+=("$app")
}
# Waits until `log` holds a line with the fixed text `text`.
wait_for() {
  local log=$1 text=$2
  for _ in $(seq 600); do
    grep -qF -- "$text" "$log" && return 0
    kill -0 "$app" 2>/dev/null || fail "the app ended while waiting for: $text"
    sleep 0.05
  done
  fail "no line \"$text\" in $log"
}
# A second start with `request`: it must hand it over and exit 0.
second() {
  timeout 20 "$bin" "$@" >"$work/second.out" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || fail "the second start ($*) exits 0 (got $rc): $(cat "$work/second.out")"
}

# A second start hands a share link and --new-dot to the running app.
start_app "$work/log1"
wait_for "$work/log1" "velmor.home: listening for links and capture requests"
second "velmor://share?text=hello"
wait_for "$work/log1" 'velmor.home: capture request shareText opens the capture sheet (source "share", 5 characters)'
second --new-dot
wait_for "$work/log1" "velmor.home: capture request newDot dropped: a capture sheet is open"
second "dovirizidi://id=abc"
wait_for "$work/log1" "velmor.home: link received: dovirizidi://id=abc"
kill -0 "$app" || fail "the running app is still there"

# Killed: the socket file stays behind; a start at once is the app again,
# and takes "velmor://new" from a second start.
kill -9 "$app"
wait "$app" 2>/dev/null
[ -S "$socket" ] || fail "a killed process leaves its socket file"
start_app "$work/log2"
wait_for "$work/log2" "velmor.home: listening for links and capture requests"
second "velmor://new"
wait_for "$work/log2" "velmor.home: capture request newDot opens the capture sheet"

# Terminated, with a lock file of a process that is gone: a start at once
# with --new-dot is the app and opens the sheet for it.
kill -TERM "$app"
wait "$app" 2>/dev/null
printf '999999999\nvelmor\n%s\n' "$(hostname)" >"$socket.lock"
start_app "$work/log3" --new-dot
wait_for "$work/log3" "velmor.home: capture request newDot opens the capture sheet"

# Stopped (a suspended terminal job): the socket is there but nobody answers.
# The next start does not hand its request into the void; it is the app.
kill -STOP "$app"
stopped=$app
start_app "$work/log4" --new-dot
wait_for "$work/log4" "velmor.home: capture request newDot opens the capture sheet"
grep -qF "velmor.singleinstance: the running process does not answer" "$work/log4" || fail "the take-over is told"
kill -9 "$stopped"
second "velmor://share?text=again"
wait_for "$work/log4" 'velmor.home: capture request shareText waits: a capture sheet is open'
echo "host process test passed"
