#!/bin/bash
# The "velmor" program as a real process (offscreen, a private data and
# runtime folder): a second start hands its request to the running app and
# exits 0, and the app opens the capture sheet for it; a restart right after
# the previous process was killed (a stale socket) or ended becomes the running
# app itself; a start while the app is busy waits for it and never becomes a
# second app; of two started together one is the app. Then the faults:
# requests handed over while the app cannot show them (a capture sheet open,
# the onboarding) are kept and come back after the app was killed or
# terminated; SIGTERM and SIGINT end the app as its own quit does; a start
# that gives up on a stopped app tells the truth and its request never
# arrives later; starts from another runtime folder, or none, hand their
# requests to the app of their store; the socket removed, a folder at its
# name and the folder's files removed under the running app; its output read
# by nobody (a write fails, SIGPIPE ends nothing); a kept request that a
# start cannot read. What the app does is read from the
# lines it prints. Every wait is on a condition, with a ceiling of seconds.
set -u
bin=$1
. "$(dirname "$0")/../../platform/tests/support/unread_output.sh"
. "$(dirname "$0")/../../platform/tests/support/steady_clock.sh"
. "$(dirname "$0")/../../platform/tests/support/host_socket.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; kill -CONT "$p" 2>/dev/null; done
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
socket=$(velmor_socket)

# Starts the running app with `log` as its output; sets app (its pid). The
# log is emptied here, before the start: the new process empties it only once
# it runs, and a wait that reads it before then must not find an earlier
# start's lines there.
start_app() {
  local log=$1; shift
  : >"$log"
  "$bin" "$@" >"$log" 2>&1 &
  app=$!
  pids+=("$app")
}
# Every wait is for at most `ceiling` seconds, not a count of tries: each try
# starts processes, which take many times longer on a busy machine, and a
# line that never comes must end in a failure that names it well before the
# test's time limit. The seconds are the machine's uptime (steady_clock.sh),
# which a step of the date leaves alone.
ceiling=30
# Waits until `log` holds a line with the fixed text `text`.
wait_for() {
  local log=$1 text=$2 end now
  steady_deadline $ceiling
  until grep -qF -- "$text" "$log"; do
    kill -0 "$app" 2>/dev/null || fail "the app ended while waiting for: $text"
    steady_before || fail "no line \"$text\" in $log"
    sleep 0.05
  done
}
# Waits for the process `pid` to end, with a ceiling; sets rc to its status.
wait_exit() {
  local end now
  steady_deadline $ceiling
  while kill -0 "$1" 2>/dev/null; do
    steady_before || fail "process $1 did not end"
    sleep 0.05
  done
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
# and takes "velmor://new" from a second start. (What the killed app kept
# comes back at the restart, host_faults_test.sh; here it is left out.)
kill -9 "$app"
wait "$app" 2>/dev/null
rm -rf "$work/data/velmor/ApplicationSupport/handover"
[ -S "$socket" ] || fail "a killed process leaves its socket file"
start_app "$work/log2"
wait_for "$work/log2" "velmor.home: listening for links and capture requests"
second "velmor://new"
wait_for "$work/log2" "velmor.home: capture request newDot opens the capture sheet"

# Terminated: a start at once with --new-dot is the app and opens the sheet
# for it.
kill -TERM "$app"
wait_exit "$app"
rm -rf "$work/data/velmor/ApplicationSupport/handover"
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
rm -rf "$work/data/velmor/ApplicationSupport/handover"
"$bin" --new-dot >"$work/log5" 2>&1 &
first=$!
"$bin" --new-dot >"$work/log6" 2>&1 &
other=$!
pids+=("$first" "$other")
steady_deadline $ceiling
while kill -0 "$first" 2>/dev/null && kill -0 "$other" 2>/dev/null && steady_before; do sleep 0.05; done
if kill -0 "$first" 2>/dev/null; then app=$first ended=$other log=$work/log5; else app=$other ended=$first log=$work/log6; fi
kill -0 "$ended" 2>/dev/null && fail "two started together both run as the app"
wait_exit "$ended"
[ "$rc" -eq 0 ] || fail "of two started together, the one that hands over exits 0 (got $rc)"
wait_for "$log" "velmor.home: capture request newDot opens the capture sheet"
# The other new dot is dropped: by the open sheet, or, handed over before
# the home screen listened, by the app's start.
steady_deadline $ceiling
until grep -qE "capture request newDot dropped: a capture sheet is open|request dropped, no home screen listens: --new-dot" \
  "$log" || ! steady_before; do
  sleep 0.05
done
grep -qE "capture request newDot dropped|request dropped, no home screen listens: --new-dot" "$log" \
  || fail "the second new dot is dropped"

# The faults. What follows needs a few more helpers: a start whose status is
# looked at (rc, its output in second.out), a count of lines waited for.
second_rc() {
  timeout 60 "$bin" "$@" >"$work/second.out" 2>&1
  rc=$?
}
# Waits until `log` holds `count` lines with the fixed text `text`.
wait_count() {
  local log=$1 text=$2 count=$3 end now
  steady_deadline $ceiling
  until [ "$(grep -cF -- "$text" "$log")" -ge "$count" ]; do
    kill -0 "$app" 2>/dev/null || fail "the app ended while waiting for $count of: $text"
    steady_before || fail "no $count lines \"$text\" in $log"
    sleep 0.05
  done
}
support="$work/data/velmor/ApplicationSupport"
prefs() { printf '{"guide":%s,"open_create_record":false}' "$1" >"$support/preferences.json"; }
kill -9 "$app"
wait "$app" 2>/dev/null
rm -rf "$support/handover"

listening="velmor.home: listening for links and capture requests"
opens() { echo "velmor.home: capture request shareText opens the capture sheet (source \"share\", $1 characters)"; }
waits="velmor.home: capture request shareText waits: a capture sheet is open"

# Shared texts waiting behind an open capture sheet, and one shared during
# the onboarding, come back after the app is killed or terminated: the one
# whose sheet was open and every one that waited.
for how in KILL TERM onboarding; do
  log="$work/log-$how"
  if [ "$how" = onboarding ]; then prefs true; else prefs false; fi
  rm -f "$socket"  # left by the one killed before: the next socket is the new app's
  start_app "$log"
  if [ "$how" = onboarding ]; then
    steady_deadline $ceiling
    until [ -S "$socket" ] || ! steady_before; do sleep 0.05; done
    second "velmor://share?text=a"
    for t in bb ccc; do second "velmor://share?text=$t"; done
    grep -qF "$listening" "$log" && fail "the home screen listened during the onboarding"
    kill -TERM "$app"
  else
    wait_for "$log" "$listening"
    second "velmor://share?text=a"
    wait_for "$log" "$(opens 1)"
    for t in bb ccc; do second "velmor://share?text=$t"; done
    wait_count "$log" "$waits" 2
    kill -"$how" "$app"
  fi
  wait_exit "$app"
  prefs false
  start_app "$log-again"
  wait_for "$log-again" "$(opens 1)"
  wait_count "$log-again" "$waits" 2
  kill -9 "$app"
  wait "$app" 2>/dev/null
  rm -rf "$support/handover"
done

# SIGTERM and SIGINT end the app as its quit does: status 0, the socket gone,
# the store closed (SQLite removes its write-ahead log with the last
# connection).
for sig in TERM INT; do
  start_app "$work/log-SIG$sig"
  wait_for "$work/log-SIG$sig" "$listening"
  [ -n "$(find "$work/data" -name '*-wal')" ] || fail "SIG$sig: the running store has its write-ahead log"
  kill -"$sig" "$app"
  wait_exit "$app"
  [ "$rc" -eq 0 ] || fail "SIG$sig: the app exits 0 (got $rc)"
  [ -e "$socket" ] && fail "SIG$sig: the socket is removed"
  [ -e "$work/data/velmor/AppGroups/group.brisvander.velmor.past/.velmor-host" ] &&
    fail "SIG$sig: the store's folder no longer says where the app listens"
  wals=$(find "$work/data" -name '*-wal' | wc -l)
  [ "$wals" -eq 0 ] || fail "SIG$sig: the store was not closed ($(find "$work/data" -name '*-wal'))"
done

# Its output read by nobody any more (the terminal it was started from
# closed): the app runs on, takes requests and ends by its own quit.
unread_output "$bin" &
app=$!
pids+=("$app")
steady_deadline $ceiling
until [ -S "$socket" ] || ! kill -0 "$app" 2>/dev/null || ! steady_before; do sleep 0.05; done
for id in unread-1 unread-2; do second "dovirizidi://id=$id"; done
kill -TERM "$app"
wait_exit "$app"
[ "$rc" -eq 0 ] || fail "the app whose output nobody reads ends with 0 on SIGTERM (got $rc)"

start_app "$work/log-run"
wait_for "$work/log-run" "$listening"

# Stopped: the start gives up after its wait and says so; once the app runs
# again it does not show that request (a marker sent after it shows).
kill -STOP "$app"
second_rc "velmor://share?text=stopped"
[ $rc -eq 1 ] || fail "a start while the app is stopped exits 1 (got $rc)"
grep -qF "did not take the request within 30 s" "$work/second.out" || fail "the start says it gave up"
kill -CONT "$app"
second "velmor://share?text=mark"
wait_for "$work/log-run" "$(opens 4)"
grep -qF "$(opens 7)" "$work/log-run" && fail "the request the start gave up on was shown"
grep -qF "$waits" "$work/log-run" && fail "the request the start gave up on was taken"

# One store, one app, however each start was made: a start with another
# runtime folder, and one without XDG_RUNTIME_DIR (a cron job, an ssh
# session), find the running app through the store's folder, hand their
# requests to it and exit 0; neither listens as a second app on the store.
mkdir -p -m 0700 "$work/run-elsewhere"
for how in elsewhere unset; do
  if [ $how = elsewhere ]; then
    timeout 20 env XDG_RUNTIME_DIR="$work/run-elsewhere" "$bin" "dovirizidi://id=$how" >"$work/second.out" 2>&1
  else
    timeout 20 env -u XDG_RUNTIME_DIR "$bin" "dovirizidi://id=$how" >"$work/second.out" 2>&1
  fi
  rc=$?
  [ $rc -eq 0 ] || fail "a start with the runtime folder $how exits 0 (got $rc): $(cat "$work/second.out")"
  wait_for "$work/log-run" "velmor.home: link received: dovirizidi://id=$how"
done
[ -e "$(velmor_socket "$work/run-elsewhere")" ] && fail "a start with another runtime folder listens"

# Under the running app: the socket removed, every file of its folder
# removed (the socket too; once the lock was a file there). The next start still hands its request over and never becomes a second app.
for fault in socket files; do
  case $fault in
    socket) rm -f "$socket" ;;
    files) find "$(dirname "$socket")" -maxdepth 1 ! -type d -delete ;;
  esac
  second "dovirizidi://id=$fault"
  wait_for "$work/log-run" "velmor.home: link received: dovirizidi://id=$fault"
  [ -S "$socket" ] || fail "$fault: the app listens again"
done

# A folder at the socket's name: a start says so at once and exits 1. The
# app is stopped meanwhile, since it makes its socket again as soon as it is
# removed.
kill -STOP "$app"
rm -f "$socket"
mkdir "$socket" || fail "cannot put a folder at the socket's name"
second_rc "velmor://new"
[ $rc -eq 1 ] || fail "with a folder at the socket's name a start exits 1 (got $rc)"
grep -qF "a folder stands at $socket" "$work/second.out" || fail "the folder is named: $(cat "$work/second.out")"
kill -9 "$app"
wait "$app" 2>/dev/null
start_app "$work/log-folder"
wait_exit "$app"
[ "$rc" -eq 1 ] || fail "the app does not start with a folder at its socket's name (got $rc)"
grep -qF "a folder stands at $socket" "$work/log-folder" || fail "the app names the folder"
rmdir "$socket"

# A kept shared text that a start cannot read (denied here; too many files
# open or the disk failing alike) stays in the queue, named once, and its
# sheet opens at a later start that can read it. Run as a user whom a file
# of mode 000 denies: root reads it all the same.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
user=$work/user
mkdir -p -m 0700 "$user/data/velmor/ApplicationSupport/handover/cur" "$user/run" "$user/groups"
printf '{"guide":false,"open_create_record":false}' >"$user/data/velmor/ApplicationSupport/preferences.json"
kept=$user/data/velmor/ApplicationSupport/handover/cur/0000000000000001-0000000a
printf 'velmor://share?text=unreadable' >"$kept"
chmod 000 "$kept"
if [ ${#as_user[@]} -gt 0 ]; then
  chmod 0711 "$work"
  chown -R 65534:65534 "$user"
fi
for readable in no yes; do
  log=$work/log-unreadable-$readable
  env HOME="$user" XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/run" VELMOR_APP_GROUP_ROOT="$user/groups" \
    "${as_user[@]}" "$bin" >"$log" 2>&1 &
  app=$!
  pids+=("$app")
  wait_for "$log" "$listening"
  if [ $readable = no ]; then
    wait_for "$log" "request skipped: open $kept: Permission denied; it stays in the queue"
    grep -qF "opens the capture sheet" "$log" && fail "a request that cannot be read was shown"
    [ -f "$kept" ] || fail "a request that cannot be read was removed"
  else
    wait_for "$log" "$(opens 10)"
  fi
  [ "$(grep -cF "$kept" "$log")" -le 1 ] || fail "the unreadable request is named more than once"
  kill -TERM "$app"
  wait_exit "$app"
  [ "$rc" -eq 0 ] || fail "the app ends with 0 on SIGTERM (got $rc)"
  chmod 600 "$kept"
done
echo "host process test passed"
