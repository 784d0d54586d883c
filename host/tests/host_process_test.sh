#!/bin/bash
# The "velmor" program as a real process (offscreen, a private data and
# runtime folder): a second start hands its request to the running app and
# exits 0, and the app opens the capture sheet for it; a restart right after
# the previous process was killed (a stale socket) or ended becomes the running
# app itself; a start while the app is busy waits for it and never becomes a
# second app; of two started together one is the app. What the app does is
# read from the lines it prints. Every wait is on a condition, with a ceiling.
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
# Waits for the process `pid` to end, with a ceiling; sets rc to its status.
wait_exit() {
  for _ in $(seq 600); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$1" 2>/dev/null && fail "process $1 did not end"
  wait "$1"
  rc=$?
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

# Terminated: a start at once with --new-dot is the app and opens the sheet
# for it.
kill -TERM "$app"
wait "$app" 2>/dev/null
start_app "$work/log3" --new-dot
wait_for "$work/log3" "velmor.home: capture request newDot opens the capture sheet"

# Busy (here stopped, as a suspended terminal job): the socket is there but
# nobody answers for a while. The next start waits and says so; it does not
# become a second app on the same store, and hands its request over once the
# app answers again.
kill -STOP "$app"
busy=$app
"$bin" "velmor://share?text=later" >"$work/log4" 2>&1 &
app=$!
pids+=("$app")
wait_for "$work/log4" "velmor.singleinstance: velmor is busy; waiting for it to take the request"
! grep -qF "listening for links" "$work/log4" || fail "a start while the app is busy became a second app"
[ -S "$socket" ] || fail "the busy app's socket is left alone"
kill -CONT "$busy"
wait_exit "$app"
[ "$rc" -eq 0 ] || fail "the start that waited exits 0 once the app answers (got $rc)"
app=$busy
wait_for "$work/log3" 'velmor.home: capture request shareText waits: a capture sheet is open'

# Two started together after the app is gone: one is the app, the other hands
# its request to it and exits 0.
kill -9 "$app"
wait "$app" 2>/dev/null
"$bin" --new-dot >"$work/log5" 2>&1 &
first=$!
"$bin" --new-dot >"$work/log6" 2>&1 &
other=$!
pids+=("$first" "$other")
for _ in $(seq 600); do
  kill -0 "$first" 2>/dev/null && kill -0 "$other" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$first" 2>/dev/null; then app=$first ended=$other log=$work/log5; else app=$other ended=$first log=$work/log6; fi
kill -0 "$ended" 2>/dev/null && fail "two started together both run as the app"
wait_exit "$ended"
[ "$rc" -eq 0 ] || fail "of two started together, the one that hands over exits 0 (got $rc)"
wait_for "$log" "velmor.home: capture request newDot opens the capture sheet"
wait_for "$log" "velmor.home: capture request newDot dropped: a capture sheet is open"
echo "host process test passed"
