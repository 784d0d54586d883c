#!/bin/bash
# velmor-share as a real process on a private X server, driven by keys the way
# a user drives it: save (Ctrl+Enter), cancel (Escape), a pipe on standard
# input, and a usage error. Every wait is on a condition, with a ceiling.
set -u
bin=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Usage errors need no display.
"$bin" --bogus >/dev/null 2>"$work/usage.err"
[ $? -eq 2 ] || fail "a usage error exits 2"
grep -q "unknown option --bogus" "$work/usage.err" || fail "the usage error is printed"

Xvfb -displayfd 3 -screen 0 800x700x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "no X server"
export DISPLAY=":$(head -1 "$work/display")"
export QT_QPA_PLATFORM=xcb
mkdir -p -m 0700 "$work/data" "$work/run"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" VELMOR_APPEARANCE=light
inbox="$work/data/velmor/AppGroups/group.brisvander.velmor.past/inbox"

# Prints the id of the mapped window named `velmor` of process `pid` once it
# shows (300 tries, 0.1 s apart). Only that process's window counts: a window of the
# previous run can still be listed after its process ended, until the X
# server has noticed. A window destroyed while xdotool walks the tree makes
# that search fail (BadWindow); the search is then run again.
wait_for_window() {
  local pid=$1 wid
  for _ in $(seq 300); do
    wid=$(xdotool search --all --onlyvisible --pid "$pid" --name '^velmor$' 2>/dev/null | head -1)
    [ -n "$wid" ] && { echo "$wid"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Prints the window that holds the keyboard focus ("" for none or the root).
focused_window() { xdotool getwindowfocus 2>/dev/null; }

# What the process is doing, for a failure's message.
process_state() {
  local pid=$1
  echo "process state: $(grep -E '^State:' /proc/$pid/status 2>/dev/null | tr -s '\t ' ' '), $(ls /proc/$pid/task 2>/dev/null | wc -l) threads"
}

# Starts velmor-share (arguments as given, standard input from $stdin_file),
# waits until its window has taken the keyboard focus (it asks for it as it
# shows; no window manager runs here to hand it over), then sends `key` to it
# until the process ends (at most 60 s); sets rc.
run_with_key() {
  local key=$1; shift
  "$bin" "$@" <"${stdin_file:-/dev/null}" >"$work/out" 2>"$work/err" &
  local pid=$!
  local wid
  wid=$(wait_for_window $pid)
  [ -n "$wid" ] || { kill $pid 2>/dev/null; fail "no window: $(cat "$work/err")"; }
  local end=$((SECONDS + 60))
  while [ "$(focused_window)" != "$wid" ]; do
    kill -0 $pid 2>/dev/null || break
    [ $SECONDS -lt $end ] || { kill -9 $pid; fail "the window did not take the keyboard focus in 60 s: $(cat "$work/err")"; }
    sleep 0.1
  done
  end=$((SECONDS + 60))
  while kill -0 $pid 2>/dev/null && [ $SECONDS -lt $end ]; do
    xdotool key --window "$wid" "$key" 2>/dev/null
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then
    local state
    state=$(process_state $pid)
    kill -9 $pid
    fail "$key did not end the window in 60 s ($state): $(cat "$work/err")"
  fi
  wait $pid
  rc=$?
}

inbox_files() { ls "$inbox"/*.json 2>/dev/null | wc -l; }

# Cancel: exit 1, the error printed, no file.
run_with_key Escape --text hello
[ $rc -eq 1 ] || fail "cancel exits 1 (got $rc)"
grep -q "brisvander.velmor.share" "$work/err" && grep -q "3072" "$work/err" || fail "cancel prints the domain and code"
[ "$(inbox_files)" -eq 0 ] || fail "cancel writes nothing"

# Save: one inbox file with the source "share", exit 0.
run_with_key ctrl+Return --text hello
[ $rc -eq 0 ] || fail "save exits 0 (got $rc): $(cat "$work/err")"
[ "$(inbox_files)" -eq 1 ] || fail "save writes one file"
grep -q '"content":"hello"' "$inbox"/*.json && grep -q '"source":"share"' "$inbox"/*.json \
  || fail "the file holds the text and the source: $(cat "$inbox"/*.json)"
rm -f "$inbox"/*.json

# A pipe still open while collecting: the window is live and Cancel works.
mkfifo "$work/pipe"
exec 4<>"$work/pipe"
stdin_file="$work/pipe"
run_with_key Escape
exec 4>&-
[ $rc -eq 1 ] || fail "cancel while a pipe is open exits 1 (got $rc)"

# A pipe fills the editor; an emoji of several code points goes through whole.
rm -f "$work/pipe" && mkfifo "$work/pipe"
printf 'piped text \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\n' >"$work/pipe" &
run_with_key ctrl+Return
stdin_file=
[ $rc -eq 0 ] || fail "saving piped text exits 0 (got $rc)"
grep -q "\"content\":\"piped text $(printf '\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7')\"" "$inbox"/*.json \
  || fail "the piped text is saved: $(cat "$inbox"/*.json)"
echo "velmor-share process tests passed"
