#!/bin/bash
# The display ending under the windowed programs, as a session's end or the
# X server's crash does it: each round starts a private X server and kills
# it under the program, in rounds ($VELMOR_ROUNDS, default 1) of each
# sequence:
#   backup  velmor on a store of many dots, the display ended as the start's
#           housekeeping begins (checks and copies the store): velmor quits
#           as on SIGTERM (the copy stopped, none half-written left, its
#           socket gone), with a status that is no signal, and the store is
#           whole;
#   gl      the same with the threaded OpenGL render loop (a desktop with
#           hardware GL has it), whose render thread often meets the
#           display's end first, in its swap: velmor still quits;
#   sheet   words typed into an open capture sheet, the display ended while
#           keys still come (within the draft's own delay): every key
#           velmor read is kept, as a quit keeps it;
#   others  velmor-share with its window up and the widget of
#           velmor-glanceboard on the same store: each ends with a status
#           that is no signal; velmor-share ended before a save exits 1 with
#           nothing in the inbox, and ended as soon as its save is in the
#           inbox (within the 0.35 s before the request's own end) exits 0,
#           the text in the inbox once, also with the threaded GL loop.
# Every wait is on what the programs print, with a ceiling.
# $VELMOR_SEQUENCES picks some of them (default: all).
set -u
bin=$1 share_bin=$2 glanceboard_bin=$3
here=$(dirname "$0")
rounds=${VELMOR_ROUNDS:-1}
sequences=" ${VELMOR_SEQUENCES:-backup gl sheet others} "
wanted() { [[ $sequences == *" $1 "* ]]; }
dots=${VELMOR_DOTS:-100000}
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
  [ -n "${log:-}" ] && [ -f "$log" ] && { echo "== $log" >&2; grep -v "^qt\.q" "$log" | tail -40 >&2; }
  exit 1
}
export VELMOR_APPEARANCE=light

# A user of its own: data, runtime folder, App Group; past the onboarding,
# no sheet of its own at launch.
user() {
  user_dir=$work/$1
  mkdir -p -m 0700 "$user_dir/data/velmor/ApplicationSupport" "$user_dir/run" "$user_dir/groups"
  export XDG_DATA_HOME="$user_dir/data" XDG_RUNTIME_DIR="$user_dir/run" VELMOR_APP_GROUP_ROOT="$user_dir/groups"
  support=$user_dir/data/velmor/ApplicationSupport
  db=$user_dir/groups/group.brisvander.velmor.past/Velmor.db
  socket=$(velmor_socket)
  printf '{"guide":false,"open_create_record":false}' >"$support/preferences.json"
}
# The store of the current user made by a start (offscreen), then filled with
# `dots` dots straight through SQL.
fill_store() {
  local log=$user_dir/made.log
  QT_QPA_PLATFORM=offscreen "$bin" >"$log" 2>&1 &
  local p=$!
  pids+=("$p")
  wait_for_lines "$log" "$p" 60 "velmor.home: listening for links and capture requests" || fail "no store made"
  kill -TERM "$p"
  wait_for_exit "$p" 60 || fail "the start that made the store did not end"
  sqlite3 "$db" "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1)
    INSERT INTO MemoTable (id, createTime, updateTime, content, stick, upload)
    SELECT 'id-' || i, t, t, 'A thought worth keeping, number ' || i || ' #idea', 0, 0
    FROM (SELECT i, strftime('%Y-%m-%dT%H:%M:%f', 1609459200 + i * 2000, 'unixepoch') || '000' AS t FROM n);" \
    || fail "the dots were not added"
}
# Starts `program` with its arguments on the display, its output in `log`;
# sets pid.
start() {
  log=$user_dir/log.$RANDOM
  "$@" >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
}
# Waits for every text in the program's output (at most 60 s).
wait_lines() {
  wait_for_lines "$log" "$pid" 60 "$@"
  case $? in
    1) fail "the program ended while waiting for: $*" ;;
    2) fail "no \"$*\" in 60 s" ;;
  esac
}
# Ends the display under the program; it must end with a status that is no
# signal (Qt's 1: the program did not end by its own choice).
end_display() {
  end_x_server || fail "the X server did not end"
  wait_for_exit "$pid" 60 || fail "the program did not end with its display"
  [ "$rc" -lt 128 ] || fail "the display's end killed the program (status $rc)"
}
quit_line="velmor.window: the program exits before its quit (status 1): quitting first"

# backup, gl: the display ends as the start's housekeeping begins, which
# checks and copies the store once the first frame is drawn.
stopped=0 xlib_first=0
if wanted backup || wanted gl || wanted others; then
  user store
  fill_store "$dots"
fi
for sequence in backup gl; do
  wanted $sequence || continue
  for r in $(seq "$rounds"); do
    rm -f "$support"/velmor_safety/daily_*  # the day's copy is made again
    start_x_server 600x900 || fail "no X server"
    export QT_LOGGING_RULES="velmor.window.debug=true;velmor.appdata.debug=true"
    if [ $sequence = gl ]; then
      QSG_RHI_BACKEND=opengl QSG_RENDER_LOOP=threaded start "$bin"
    else
      start "$bin"
    fi
    wait_lines "velmor.window: first frame drawn"
    end_display
    grep -qF "$quit_line" "$log" || fail "$sequence round $r: velmor did not quit"
    [ -e "$socket" ] && fail "$sequence round $r: the socket is left: the quit did not run"
    left=$(find "$support/velmor_safety" -name '*.tmp*' 2>/dev/null)
    [ -z "$left" ] || fail "$sequence round $r: a stopped copy is left: $left"
    grep -qF "dailySnapshotIfNeeded failed: SqliteException(9): interrupted" "$log" && stopped=$((stopped + 1))
    grep -qF "velmor.window: the connection to the display broke" "$log" && xlib_first=$((xlib_first + 1))
  done
done
if wanted backup || wanted gl; then
  [ "$(sqlite3 "file:$db?mode=ro" "PRAGMA quick_check;")" = ok ] || fail "the store is damaged"
  [ "$(sqlite3 "file:$db?mode=ro" "SELECT count(*) FROM MemoTable;")" -eq "$dots" ] || fail "dots are missing"
fi

# sheet: the words typed up to the display's end are kept. The display ends
# while keys still come (a key every 40 ms, within the draft's own delay),
# so what the sheet holds then is kept by the quit alone, and it is known:
# the keys that velmor read.
draft() { sed -n 's/^ *"draft": "\(.*\)",\{0,1\}$/\1/p' "$support/preferences.json"; }
keys_read() { grep -cF "qt.qpa.events: Event | XCB_KEY_PRESS" "$log"; }
letters=abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz
kept_before=0
wanted sheet && for r in $(seq "$rounds"); do
  user "sheet-$r"
  start_x_server 600x900 || fail "no X server"
  # Qt's own lines: the editor that holds the keyboard, each key read.
  export QT_LOGGING_RULES="velmor.window.debug=true;velmor.home.debug=true;qt.quick.focus=true;qt.qpa.events=true"
  start "$bin" --new-dot
  wait_lines "velmor.home: capture request newDot opens the capture sheet"
  # No window manager runs here to hand the window the keyboard.
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^velmor$' 2>/dev/null); do
      xdotool windowfocus "$w" 2>/dev/null
    done
    grep -qF "velmor.window: active" "$log" && break
    sleep 0.1
  done
  editor='activeFocusItem .* -> DSEditor_QMLTYPE_[0-9]+\([^,]*, name="editor"'
  for _ in $(seq 600); do grep -qE "$editor" "$log" && break; sleep 0.05; done
  grep -qE "$editor" "$log" || fail "sheet round $r: the editor never took the keyboard"
  xdotool type --delay 0 "words"
  for _ in $(seq 600); do [ "$(draft)" = words ] && break; sleep 0.05; done
  [ "$(draft)" = words ] || fail "sheet round $r: the first words never reached the draft"
  read_before=$(keys_read)
  xdotool type --delay 40 "$letters" 2>/dev/null &
  typist=$!
  for _ in $(seq 6000); do [ "$(keys_read)" -ge $((read_before + 5)) ] && break; sleep 0.01; done
  stored=$(draft)
  end_display
  wait "$typist" 2>/dev/null
  n=$(($(keys_read) - read_before))
  [ "$n" -lt "${#letters}" ] || fail "sheet round $r: the typing was over before the display ended"
  expected="words${letters:0:n}"
  [ "$(draft)" = "$expected" ] ||
    fail "sheet round $r: velmor read \"$expected\" and kept \"$(draft)\" (its delay had kept \"$stored\")"
  [ "$stored" = "$expected" ] && kept_before=$((kept_before + 1))
  grep -qF "$quit_line" "$log" || fail "sheet round $r: velmor did not quit"
done

# others: velmor-share and the widget end with their display.
inbox_with() { grep -lF -- "\"content\":\"$1\"" "$inbox"/*.json 2>/dev/null | wc -l; }
ended_after_save=0
wanted others && for r in $(seq "$rounds"); do
  user store
  inbox=$user_dir/groups/group.brisvander.velmor.past/inbox
  start_x_server 600x900 || fail "no X server"
  export QT_LOGGING_RULES="velmor.window.debug=true;velmor.dropquill.debug=true"
  start "$share_bin" "a shared text"
  wait_lines "velmor.window: first frame drawn" "velmor.dropquill: shared input ready"
  end_display
  [ "$rc" -eq 1 ] || fail "others round $r: velmor-share ended before a save exits 1 (got $rc)"
  grep -qF "velmor-share: the display ended before a save; nothing was saved" "$log" ||
    fail "others round $r: velmor-share says that nothing was saved"
  [ "$(inbox_with "a shared text")" -eq 0 ] || fail "others round $r: a text nobody saved is in the inbox"
  # Saved, then the display ends as the save's file is in the inbox; also
  # with the threaded OpenGL render loop, whose render thread often meets
  # the end first, while the main thread still ends the save.
  for loop in basic threaded; do
    start_x_server 600x900 || fail "no X server"
    text="saved at the end $r $loop"
    if [ $loop = threaded ]; then
      QSG_RHI_BACKEND=opengl QSG_RENDER_LOOP=threaded start "$share_bin" "$text"
    else
      start "$share_bin" "$text"
    fi
    wait_lines "velmor.window: first frame drawn" "velmor.window: active" "velmor.dropquill: shared input ready"
    xdotool key ctrl+Return
    for _ in $(seq 6000); do [ "$(inbox_with "$text")" -gt 0 ] && break; sleep 0.01; done
    end_display
    [ "$(inbox_with "$text")" -eq 1 ] || fail "others round $r ($loop): the saved text is not in the inbox once"
    [ "$rc" -eq 0 ] || fail "others round $r ($loop): velmor-share ended after its save exits 0 (got $rc)"
    grep -qF "velmor-share: the display ended after the save; the dot is saved" "$log" &&
      ended_after_save=$((ended_after_save + 1))
  done
  start_x_server 600x900 || fail "no X server"
  start "$glanceboard_bin" widget large
  wait_lines "velmor.window: first frame drawn"
  end_display
done

echo "rounds: $rounds of each of:$sequences; backups stopped by the display's end: $stopped;" \
  "rounds where a call through Xlib met the end first: $xlib_first;" \
  "sheets whose text its delay had kept before the end: $kept_before;" \
  "velmor-share saves whose display ended before the request's own end: $ended_after_save"
echo "display end passed"
