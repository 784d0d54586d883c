#!/bin/bash
# A SIGTERM just after words were typed into a long draft keeps them: the
# app opens a new dot's sheet on a draft of about 1 MiB (its preference
# file's), words are typed at its end, and the SIGTERM comes as soon as
# velmor has read the last key, within the draft's own delay. velmor ends
# with status 0 and its preference file holds the draft and the words, byte
# for byte: the quit hands the text over, and the writes that run beside the
# window are finished before the program ends. In rounds ($VELMOR_ROUNDS,
# default 1); every wait is on what velmor prints, with a ceiling.
set -u
bin=$1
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
fail() {
  echo "FAIL: $*" >&2
  [ -n "${log:-}" ] && [ -f "$log" ] && { echo "== $log" >&2; grep -v "^qt\.q" "$log" | tail -40 >&2; }
  exit 1
}
export VELMOR_APPEARANCE=light
# The editor that holds the keyboard, and each key read.
export QT_LOGGING_RULES="velmor.window.debug=true;velmor.home.debug=true;qt.quick.focus=true;qt.qpa.events=true"

# The draft as the preference file spells it: lines of words, each line
# break escaped.
line='A long draft, kept line by line while the user writes on #idea\n'
long=$work/long
: >"$long"
while [ "$(stat -c %s "$long")" -lt 1048576 ]; do
  printf '%s' "$line$line$line$line$line$line$line$line$line$line$line$line$line$line$line$line" >>"$long"
done
draft() { sed -n 's/^ *"draft": "\(.*\)",\{0,1\}$/\1/p' "$support/preferences.json"; }
keys_read() { grep -cF "qt.qpa.events: Event | XCB_KEY_PRESS" "$log"; }
words="and the last words"

for r in $(seq "$rounds"); do
  user_dir=$work/round-$r
  mkdir -p -m 0700 "$user_dir/data/velmor/ApplicationSupport" "$user_dir/run" "$user_dir/groups"
  export XDG_DATA_HOME="$user_dir/data" XDG_RUNTIME_DIR="$user_dir/run" VELMOR_APP_GROUP_ROOT="$user_dir/groups"
  support=$user_dir/data/velmor/ApplicationSupport
  { printf '{"guide":false,"open_create_record":false,"draft":"'; cat "$long"; printf '"}'; } \
    >"$support/preferences.json"
  start_x_server 600x900 || fail "no X server"
  log=$user_dir/log
  "$bin" --new-dot >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
  wait_for_lines "$log" "$pid" 60 "velmor.home: capture request newDot opens the capture sheet" ||
    fail "round $r: no capture sheet"
  # No window manager runs here to hand the window the keyboard.
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^velmor$' 2>/dev/null); do
      xdotool windowfocus "$w" 2>/dev/null
    done
    grep -qF "velmor.window: active" "$log" && break
    sleep 0.1
  done
  editor='activeFocusItem .* -> DSEditor_QMLTYPE_[0-9]+\([^,]*, name="editor"'
  for _ in $(seq 1200); do grep -qE "$editor" "$log" && break; sleep 0.05; done
  grep -qE "$editor" "$log" || fail "round $r: the editor never took the keyboard"
  # The restored draft puts the caret at its end; the words go there.
  read_before=$(keys_read)
  xdotool type --delay 0 "$words"
  n=0
  for _ in $(seq 1200); do
    n=$(($(keys_read) - read_before))
    [ "$n" -ge "${#words}" ] && break
    sleep 0.01
  done
  [ "$n" -ge "${#words}" ] || fail "round $r: velmor read $n of the ${#words} keys"
  kill -TERM "$pid"
  wait_for_exit "$pid" 60 || fail "round $r: velmor did not end on SIGTERM"
  [ "$rc" -eq 0 ] || fail "round $r: SIGTERM ended velmor with status $rc"
  { cat "$long"; printf '%s' "$words"; } >"$work/expected"
  draft >"$work/kept"
  printf '%s' "$(cat "$work/kept")" >"$work/kept.trimmed"  # sed's own line break
  cmp -s "$work/expected" "$work/kept.trimmed" ||
    fail "round $r: the draft kept is $(stat -c %s "$work/kept.trimmed") bytes, not the $(stat -c %s "$work/expected") typed"
  end_x_server
done
echo "long draft quit passed: $rounds rounds"
