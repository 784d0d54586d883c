#!/bin/bash
# The hand-over of requests between starts of "velmor", as a user and a
# hostile machine meet it, on a private X server, in rounds ($VELMOR_ROUNDS,
# default 1) of each sequence:
#   typed   a shared text's sheet, words typed into it, then SIGTERM (before
#           the draft's delay is over) or SIGKILL (after it): the next start
#           shows the sheet once, with the words; saved, the text is one dot;
#   saved   the sheet saved, then SIGKILL 0 to 120 ms later: the next start
#           never offers the saved text again, and the text is one dot;
#   newdot  "velmor --new-dot" while the fallback screen shows: the next
#           start that reaches the home screen opens no sheet;
#   folder  folders at requests' names in the queue: every other request is
#           shown, each start is told the truth, each folder named once;
#   senders starts killed while they write a long request (as their
#           temporary file appears): the next start leaves none of their
#           temporary files;
#   note    a damaged note on a kept shared text (naming a dot stored with
#           another text, or without its text line): the next start opens
#           the sheet with the note's text or the shared one, says so, and
#           the text is one dot once saved;
#   asked   Escape right after typing, then SIGTERM while "Keep Draft" is
#           asked: the next start has the words, in the shared text's sheet
#           or in the draft.
#   hostfile what the app says in the store's folder (.velmor-host) removed
#           or replaced while it runs (a folder, a link to /dev/zero, a FIFO,
#           a file of 100 MB, a socket out of reach, places not velmor's,
#           a change in place), or a folder, link or FIFO there before its
#           start: the app starts and listens at once, starts from its own
#           runtime folder and from another one hand their requests over,
#           and the app puts the file back (a folder, which it leaves, the
#           other start names at once); nothing is made where a damaged file
#           points, no process ends of SIGPIPE;
#   stores  two stores (their own data folders and App Groups) on one
#           runtime folder: a plain start of the second becomes its app
#           beside the first's, its share is shown by its own app and kept
#           in its own queue, a plain start reaches its own app; the first
#           app sees and keeps nothing of them;
#   moved   the store's folder renamed under the running app (a sync tool's
#           conflict copy): the app says so in its log, a text shared to it
#           then is saved where the store went and no read of the store
#           fails, a start from its runtime folder still reaches it, one from another runtime folder
#           says why and exits 1; no store is made at the name, no second
#           app runs;
#   nofd    the app's limit of open files lowered just under what it holds:
#           a shared text's start is told that velmor cannot take requests
#           now (status 1, long before its wait would end), its text stays in
#           the queue, and the app says so in a line or two, also as the
#           store's folder changes again and again (it cannot read or write
#           .velmor-host then); with the limit back, the next start is served
#           and the kept text's sheet opens.
# Each round counts what was lost, what came twice and what crashed; the
# test fails on any. Every wait is on a condition, with a ceiling.
# $VELMOR_SEQUENCES picks some of them (default: all).
set -u
bin=$1
here=$(dirname "$0")
rounds=${VELMOR_ROUNDS:-1}
sequences=" ${VELMOR_SEQUENCES:-typed saved newdot folder senders note asked hostfile stores moved nofd} "
wanted() { [[ $sequences == *" $1 "* ]]; }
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
  [ -n "${app:-}" ] && kill -0 "$app" 2>/dev/null && what_it_was_doing "$app" >&2
  [ -n "${log:-}" ] && [ -f "$log" ] && { echo "== $log" >&2; tail -40 "$log" >&2; }
  exit 1
}

start_x_server 600x900 || fail "no X server"
export QT_LOGGING_RULES="$QT_LOGGING_RULES;velmor.home.debug=true;velmor.handover.debug=true"
export VELMOR_APPEARANCE=light

lost=0 twice=0 crashed=0
listening="velmor.home: listening for links and capture requests"
opens() { echo "velmor.home: capture request shareText opens the capture sheet (source \"share\", $1 characters)"; }

# A fresh user for a round: data, runtime folder, App Group; past the
# onboarding, no sheet of its own at launch.
fresh() {
  round_dir=$work/round-$1
  mkdir -p -m 0700 "$round_dir/data/velmor/ApplicationSupport" "$round_dir/run" "$round_dir/groups"
  export XDG_DATA_HOME="$round_dir/data" XDG_RUNTIME_DIR="$round_dir/run" VELMOR_APP_GROUP_ROOT="$round_dir/groups"
  support="$round_dir/data/velmor/ApplicationSupport"
  queue="$support/handover"
  db="$round_dir/groups/group.brisvander.velmor.past/Velmor.db"
  printf '{"guide":false,"open_create_record":false}' >"$support/preferences.json"
  starts=0
}
# Starts the app; sets app and log.
start_app() {
  starts=$((starts + 1))
  log=$round_dir/log.$starts
  "$bin" "$@" >"$log" 2>&1 &
  app=$!
  pids+=("$app")
}
# Waits for every text in the app's log (at most 60 s).
wait_app() {
  wait_for_lines "$log" "$app" 60 "$@"
  case $? in
    1) crashed=$((crashed + 1)); fail "velmor ended while waiting for: $*" ;;
    2) fail "no \"$*\" in 60 s" ;;
  esac
}
# The app ends by `sig`; a SIGTERM must end it with status 0.
end_app() {
  local sig=$1
  kill -"$sig" "$app"
  wait_for_exit "$app" 60 || fail "velmor did not end on SIG$sig"
  if [ "$sig" = TERM ] && [ "$rc" -ne 0 ]; then
    crashed=$((crashed + 1))
    fail "SIGTERM ended velmor with status $rc"
  fi
}
# A later start handing `request` over; must exit 0.
hand_over() {
  timeout 60 "$bin" "$@" >"$round_dir/second.out" 2>&1
  local status=$?
  [ $status -eq 0 ] || fail "the start with $* exits 0 (got $status): $(cat "$round_dir/second.out")"
}
# Gives the app's window the keyboard (no window manager runs here to do
# so) and waits until the app says it has it.
focus_app() {
  local w
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$app" --name '^velmor$' 2>/dev/null); do
      xdotool windowfocus "$w" 2>/dev/null
    done
    grep -qF "velmor.window: active" "$log" && return 0
    sleep 0.1
  done
  fail "the window never took the keyboard"
}
# Presses keys in the app's window, which holds the keyboard once it says so.
keys() { xdotool key --delay 30 "$@"; }
typed_into_sheet() { xdotool type --delay 0 "$1"; }
# Dots holding exactly `text`.
dots() { sqlite3 "file:$db?mode=ro" "SELECT count(*) FROM MemoTable WHERE content = '$1';" 2>/dev/null || echo 0; }
# Waits (at most 30 s) until `text` is stored `n` times.
wait_dots() {
  for _ in $(seq 600); do
    [ "$(dots "$1")" -eq "$2" ] && return 0
    sleep 0.05
  done
  return 1
}
# The note of the one kept shared text, once it holds `text`.
wait_note() {
  for _ in $(seq 600); do
    grep -qF -- "$1" "$queue"/cur/*.note 2>/dev/null && return 0
    sleep 0.05
  done
  fail "the sheet's text \"$1\" was not kept with its request"
}
sheets_opened() { grep -cF "opens the capture sheet" "$log"; }

# typed: the words typed into a shared text's sheet come back once.
wanted typed && for r in $(seq "$rounds"); do
  for sig in TERM KILL; do
    fresh "typed-$sig-$r"
    start_app
    wait_app "$listening" "velmor.window: first frame drawn"
    hand_over "velmor://share?text=hello"
    wait_app "$(opens 5)" "velmor.window: active"
    sleep 0.5  # the sheet has risen and its editor has the keyboard
    typed_into_sheet " world"
    if [ $sig = KILL ]; then
      wait_note "hello world"
    else
      sleep 0.15  # the keys are in, the draft's delay is not over
    fi
    end_app $sig
    start_app
    wait_app "$listening" "velmor.window: first frame drawn"
    sleep 1
    if ! grep -qF "$(opens 11)" "$log"; then
      lost=$((lost + 1))
      echo "typed/$sig round $r: the sheet did not come back with the words: $(grep -F 'opens the capture' "$log")" >&2
    fi
    [ "$(sheets_opened)" -gt 1 ] && twice=$((twice + 1))
    grep -qF "hello" "$support/preferences.json" && twice=$((twice + 1))
    focus_app
    sleep 0.5
    keys ctrl+Return
    wait_dots "hello world" 1 || { lost=$((lost + 1)); echo "typed/$sig round $r: not saved" >&2; }
    end_app TERM
    [ "$(dots "hello world")" -eq 1 ] || twice=$((twice + 1))
    [ -z "$(ls "$queue/cur")" ] || { twice=$((twice + 1)); echo "typed/$sig round $r: left in the queue: $(ls "$queue/cur")" >&2; }
  done
done

# saved: a kill just after the save never offers the text again.
before_dot=0
wanted saved && for r in $(seq "$rounds"); do
  fresh "saved-$r"
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  hand_over "velmor://share?text=hello"
  wait_app "$(opens 5)" "velmor.window: active"
  sleep 0.5
  typed_into_sheet " saved"
  wait_note "hello saved"
  keys ctrl+Return
  sleep "0.$(printf '%03d' $((RANDOM % 121)))"
  end_app KILL
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  sleep 1.5
  if grep -qF "$(opens 11)" "$log"; then  # killed before the dot was stored
    before_dot=$((before_dot + 1))
    focus_app
    sleep 0.5
    keys ctrl+Return
    wait_dots "hello saved" 1
  fi
  n=$(dots "hello saved")
  [ "$n" -eq 0 ] && { lost=$((lost + 1)); echo "saved round $r: the text is gone" >&2; }
  [ "$n" -gt 1 ] && { twice=$((twice + 1)); echo "saved round $r: stored $n times" >&2; }
  end_app TERM
  [ -z "$(ls "$queue/cur")" ] || { twice=$((twice + 1)); echo "saved round $r: left in the queue" >&2; }
done

# newdot: "New Dot" while the fallback screen shows acts at no later start.
wanted newdot && for r in $(seq "$rounds"); do
  fresh "newdot-$r"
  mkdir -p "$db"  # a folder where the store belongs: the fallback screen
  start_app
  for _ in $(seq 600); do [ -S "$(velmor_socket)" ] && break; sleep 0.05; done
  hand_over --new-dot
  wait_app "velmor.handover: request dropped, no home screen listens: --new-dot"
  end_app TERM
  rmdir "$db"
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  sleep 1
  [ "$(sheets_opened)" -eq 0 ] || { twice=$((twice + 1)); echo "newdot round $r: a sheet opened" >&2; }
  end_app TERM
done

# folder: a folder at a request's name keeps no other request from coming.
wanted folder && for r in $(seq "$rounds"); do
  fresh "folder-$r"
  mkdir -p -m 0700 "$queue/cur/0000000000000001-0000000a/x" "$queue/new/0000000000000002-0000000b"
  chmod 0700 "$queue" "$queue/cur" "$queue/new"
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  hand_over "velmor://share?text=through"
  wait_app "$(opens 7)"
  hand_over "velmor://share?text=also"  # waits for the open sheet
  wait_app "velmor.home: capture request shareText waits: a capture sheet is open"
  for f in "$queue/cur/0000000000000001-0000000a" "$queue/new/0000000000000002-0000000b"; do
    n=$(grep -cF "$f" "$log")
    [ "$n" -eq 1 ] || fail "folder round $r: $f named $n times"
  done
  end_app TERM
done

# senders: what killed senders leave is removed by the next start.
big=$(head -c 90000 /dev/zero | tr '\0' 'x')
left_total=0
wanted senders && for r in $(seq "$rounds"); do
  fresh "senders-$r"
  start_app
  wait_app "$listening"
  for i in $(seq 10); do
    "$bin" "velmor://share?text=$big$i" >/dev/null 2>&1 &
    sender=$!
    # Killed as its temporary file appears (while it writes), or at once
    # when it ended first.
    while kill -0 "$sender" 2>/dev/null && ! compgen -G "$queue/new/*.tmp-*" >/dev/null; do :; done
    kill -9 "$sender" 2>/dev/null
    wait "$sender" 2>/dev/null
  done
  left=$(ls "$queue/new" 2>/dev/null | grep -c '\.tmp-')
  left_total=$((left_total + left))
  end_app TERM
  start_app
  wait_app "$listening"
  n=$(ls "$queue/new" 2>/dev/null | grep -c '\.tmp-')
  [ "$n" -eq 0 ] || fail "senders round $r: $n temporary files left after the start"
  end_app KILL
done

# note: a "saving" note counts as saved only where its dot holds its text.
sequence_note() {
  local r=$1 damaged id name words
  for damaged in other-text no-text; do
    fresh "note-$damaged-$r"
    start_app "velmor://share?text=other%20text"
    wait_app "$(opens 10)" "velmor.window: first frame drawn"
    focus_app
    sleep 0.5
    keys ctrl+Return
    wait_dots "other text" 1 || fail "note round $r: the first dot was not saved"
    end_app TERM
    id=$(sqlite3 "file:$db?mode=ro" "SELECT id FROM MemoTable WHERE content = 'other text';")
    # A shared text kept in the queue as its start leaves it, then the note.
    start_app "velmor://share?text=hello"
    wait_app "$(opens 5)"
    end_app KILL
    name=$(ls "$queue/cur" | grep -v '\.note$')
    [ "$(echo "$name" | wc -l)" -eq 1 ] || fail "note round $r: the queue holds: $(ls "$queue/cur")"
    if [ $damaged = other-text ]; then
      printf 'saving %s\nhello and words' "$id" >"$queue/cur/$name.note"
      words="hello and words"
    else
      printf 'saving %s' "$id" >"$queue/cur/$name.note"
      words="hello"
    fi
    start_app
    wait_app "$listening" "velmor.window: first frame drawn"
    if ! wait_for_lines "$log" "$app" 10 "$(opens ${#words})"; then
      lost=$((lost + 1))
      echo "note/$damaged round $r: no sheet with \"$words\": $(grep -F 'opens the capture' "$log")" >&2
      end_app TERM
      continue
    fi
    grep -qF "velmor.handover: a note" "$log" || fail "note/$damaged round $r: the damaged note is not named"
    focus_app
    sleep 0.5
    keys ctrl+Return
    wait_dots "$words" 1 || { lost=$((lost + 1)); echo "note/$damaged round $r: not saved" >&2; }
    end_app TERM
    [ "$(dots "other text")" -eq 1 ] || twice=$((twice + 1))
    [ "$(dots "$words")" -eq 1 ] || twice=$((twice + 1))
    [ -z "$(ls "$queue/cur")" ] || { twice=$((twice + 1)); echo "note/$damaged round $r: left in the queue" >&2; }
  done
}
wanted note && for r in $(seq "$rounds"); do sequence_note "$r"; done

# asked: a quit while "Keep Draft" is asked keeps what was typed just before.
sequence_asked() {
  local r=$1
  fresh "asked-$r"
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  hand_over "velmor://share?text=hello"
  wait_app "$(opens 5)" "velmor.window: active"
  sleep 0.5
  typed_into_sheet " world"
  keys Escape  # before the draft's delay is over
  sleep 0.5    # the question is up
  end_app TERM
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  if ! wait_for_lines "$log" "$app" 10 "$(opens 11)"; then
    lost=$((lost + 1))
    echo "asked round $r: the shared text's sheet lost the words: $(grep -F 'opens the capture' "$log")" >&2
  fi
  focus_app
  sleep 0.5
  keys ctrl+Return
  wait_dots "hello world" 1 || { lost=$((lost + 1)); echo "asked round $r: not saved" >&2; }
  # A new dot's sheet: the words are in the draft.
  sleep 1  # the saved sheet has gone
  hand_over --new-dot
  wait_app "velmor.home: capture request newDot opens the capture sheet"
  sleep 0.5
  typed_into_sheet "own words"
  keys Escape
  sleep 0.5
  end_app TERM
  grep -qF '"draft": "own words"' "$support/preferences.json" ||
    { lost=$((lost + 1)); echo "asked round $r: the draft is not the words: $(cat "$support/preferences.json")" >&2; }
}
wanted asked && for r in $(seq "$rounds"); do sequence_asked "$r"; done
# hostfile: the app stays reachable whatever stands where it says where it
# listens.
others=$work/others  # folders named as velmor's, open to everyone
mkdir -p "$others/handover"
chmod 0755 "$others" "$others/handover"
# Puts `what` at `file`, in place of what is there.
plant() {
  local file=$1 what=$2
  [ "$what" = inplace ] || rm -rf "$file"
  case $what in
    folder) mkdir -p "$file/inside" ;;
    link) ln -s /dev/zero "$file" ;;
    fifo) mkfifo "$file" ;;
    big) truncate -s 100M "$file" ;;
    unreachable | inplace) printf '%s\n%s\n' "$round_dir/gone/velmor/host" "$queue" >"$file" ;;
    others) printf '%s\n%s\n' "$others/host" "$others/handover" >"$file" ;;
  esac
}
wanted hostfile && for r in $(seq "$rounds"); do
  for plan in removed:running folder:running link:running fifo:running big:running unreachable:running \
    others:running inplace:running folder:before link:before fifo:before; do
    what=${plan%:*} when=${plan#*:}
    fresh "hostfile-$what-$when-$r"
    hostfile=$round_dir/groups/group.brisvander.velmor.past/.velmor-host
    mkdir -p -m 0700 "$round_dir/run-other" "$(dirname "$hostfile")"
    [ "$when" = before ] && plant "$hostfile" "$what"
    start_app
    wait_app "$listening"
    if [ "$when" = running ]; then
      kill -STOP "$app"  # it puts the file back as soon as it sees a change
      plant "$hostfile" "$what"
      kill -CONT "$app"
    fi
    hand_over "dovirizidi://id=same-$what"
    wait_app "velmor.home: link received: dovirizidi://id=same-$what"
    XDG_RUNTIME_DIR=$round_dir/run-other timeout 60 "$bin" "dovirizidi://id=other-$what" >"$round_dir/other.out" 2>&1
    status=$?
    if [ "$what" = folder ]; then
      [ $status -eq 1 ] || fail "hostfile $plan: the start from elsewhere exits 1 (got $status)"
      grep -qF "a folder stands at $hostfile" "$round_dir/other.out" ||
        fail "hostfile $plan: the start from elsewhere names the folder: $(cat "$round_dir/other.out")"
      [ -d "$hostfile/inside" ] || fail "hostfile $plan: the folder is left"
    else
      [ $status -eq 0 ] || fail "hostfile $plan: the start from elsewhere exits 0 (got $status): $(cat "$round_dir/other.out")"
      wait_app "velmor.home: link received: dovirizidi://id=other-$what"
      [ -f "$hostfile" ] && [ ! -L "$hostfile" ] && [ "$(head -1 "$hostfile")" = "$(velmor_socket)" ] ||
        fail "hostfile $plan: the app said again where it listens ($(stat -c %F "$hostfile" 2>&1))"
    fi
    [ -e "$others/handover/new" ] && fail "hostfile $plan: a folder was made where a damaged file pointed"
    end_app TERM
  done
done

# stores: each store's starts reach only its own app.
sequence_stores() {
  local r=$1 a_app a_log b_dir b_app b_log b_queue b_env
  fresh "stores-$r"
  start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  a_app=$app a_log=$log
  b_dir=$round_dir/b
  mkdir -p -m 0700 "$b_dir/data/velmor/ApplicationSupport" "$b_dir/groups"
  printf '{"guide":false,"open_create_record":false}' >"$b_dir/data/velmor/ApplicationSupport/preferences.json"
  b_queue=$b_dir/data/velmor/ApplicationSupport/handover
  b_env=(env XDG_DATA_HOME="$b_dir/data" VELMOR_APP_GROUP_ROOT="$b_dir/groups")
  # The second store's plain start is its app, beside the first's.
  "${b_env[@]}" "$bin" >"$round_dir/b.log" 2>&1 &
  app=$! log=$round_dir/b.log
  pids+=("$app")
  wait_app "$listening" "velmor.window: first frame drawn"
  b_app=$app b_log=$log
  kill -0 "$a_app" 2>/dev/null || fail "stores round $r: the first store's app ended"
  # Its share is its own app's, kept in its queue while the sheet shows.
  "${b_env[@]}" timeout 60 "$bin" "velmor://share?text=bstore" >"$round_dir/second.out" 2>&1 ||
    fail "stores round $r: the share for the second store exits 0 (got $?): $(cat "$round_dir/second.out")"
  wait_app "$(opens 6)"
  [ "$(ls "$b_queue/cur" | grep -vc '\.note$')" -eq 1 ] ||
    { lost=$((lost + 1)); echo "stores round $r: not kept in its store's queue: $(ls "$b_queue/cur")" >&2; }
  "${b_env[@]}" timeout 60 "$bin" >"$round_dir/second.out" 2>&1 ||
    fail "stores round $r: a plain start of the second store exits 0 (got $?): $(cat "$round_dir/second.out")"
  grep -qE "velmor is busy|cannot be reached|does not listen" "$round_dir/second.out" && fail "stores round $r: the start blames: $(cat "$round_dir/second.out")"
  # The first store's app saw none of it and keeps none of it.
  grep -qF "opens the capture sheet" "$a_log" && { twice=$((twice + 1)); echo "stores round $r: the first app showed it" >&2; }
  [ -z "$(find "$queue" -type f 2>/dev/null)" ] ||
    { twice=$((twice + 1)); echo "stores round $r: kept in the first store's queue: $(find "$queue" -type f)" >&2; }
  [ "$(dots bstore)" -eq 0 ] || { twice=$((twice + 1)); echo "stores round $r: stored in the first store" >&2; }
  # Saved, the text is one dot of the second store.
  focus_app
  sleep 0.5
  keys ctrl+Return
  db=$b_dir/groups/group.brisvander.velmor.past/Velmor.db
  wait_dots bstore 1 || { lost=$((lost + 1)); echo "stores round $r: not saved in its store" >&2; }
  end_app TERM
  app=$a_app log=$a_log
  end_app TERM
}
wanted stores && for r in $(seq "$rounds"); do sequence_stores "$r"; done

# moved: the store's folder renamed under the running app gets no second app.
moved_after=()
sequence_moved() {
  local r=$1 store moved started status
  fresh "moved-$r"
  store=$round_dir/groups/group.brisvander.velmor.past
  moved="$store (conflicted copy)"
  mkdir -p -m 0700 "$round_dir/run-other"
  QT_LOGGING_RULES="$QT_LOGGING_RULES;velmor.providers.debug=true" start_app
  wait_app "$listening" "velmor.window: first frame drawn"
  steady_now
  started=$now
  mv "$store" "$moved"
  wait_app "the store's folder is no longer at $store: it was moved to $moved"
  steady_now
  moved_after+=($((now - started)))
  # A text shared and saved after the move is stored where the store went,
  # and the lists read it back from there: no read fails.
  db="$moved/Velmor.db"
  hand_over "velmor://share?text=after%20the%20move"
  wait_app "$(opens 14)" "velmor.window: active"
  sleep 0.5  # the sheet has risen and its editor has the keyboard
  keys ctrl+Return
  wait_dots "after the move" 1 || { lost=$((lost + 1)); echo "moved round $r: the shared text was not saved" >&2; }
  # The lists read again after the save (on a worker, which says only when
  # it fails); a read that fails says so at once.
  for _ in $(seq 40); do
    grep -qF "query failed" "$log" && fail "moved round $r: a read of the moved store failed: $(grep -F "query failed" "$log" | head -3)"
    sleep 0.05
  done
  # From its runtime folder the start reaches it, as always.
  hand_over "dovirizidi://id=moved-same"
  wait_app "velmor.home: link received: dovirizidi://id=moved-same"
  # From elsewhere nothing answers: the start says why and exits 1.
  XDG_RUNTIME_DIR=$round_dir/run-other timeout 60 "$bin" "velmor://share?text=elsewhere" >"$round_dir/other.out" 2>&1
  status=$?
  [ $status -eq 1 ] || fail "moved round $r: the start from elsewhere exits 1 (got $status): $(cat "$round_dir/other.out")"
  grep -qF "velmor runs on the store at $store, but its folder is no longer there" "$round_dir/other.out" ||
    fail "moved round $r: the start from elsewhere says why: $(cat "$round_dir/other.out")"
  [ -e "$store" ] && fail "moved round $r: a store was made at the name: $(ls -la "$store")"
  [ -e "$(velmor_socket "$round_dir/run-other")" ] && fail "moved round $r: a second app listens"
  kill -0 "$app" 2>/dev/null || fail "moved round $r: the app ended"
  end_app TERM
  [ -f "$moved/Velmor.db" ] || fail "moved round $r: the store is not where it was moved"
  grep -qF "query failed" "$log" && fail "moved round $r: a read of the moved store failed: $(grep -F "query failed" "$log" | head -3)"
}
wanted moved && for r in $(seq "$rounds"); do sequence_moved "$r"; done

# nofd: no file descriptor free in the app.
turned_away_ms=()
sequence_nofd() {
  local r=$1 held limit before said start_ms end_ms store
  fresh "nofd-$r"
  QT_LOGGING_RULES="$QT_LOGGING_RULES;velmor.appdata.debug=true" start_app
  # The start's work on the store is over: it opens no file any more.
  wait_app "$listening" "velmor.window: first frame drawn" "velmor.appdata: housekeeping done"
  # The lowest descriptor number it does not hold: under that limit no
  # descriptor is free.
  held=0
  while [ -e "/proc/$app/fd/$held" ]; do held=$((held + 1)); done
  limit=$(prlimit --pid "$app" --nofile --output SOFT,HARD --noheadings | tr -s ' ' ':' | sed 's/^://')
  before=$(wc -l <"$log")
  prlimit --pid "$app" --nofile="$held:${limit#*:}" || fail "nofd round $r: the limit was not lowered"
  # The store's folder changes (a sync tool's files): the app looks at what
  # it says there each time, and cannot write it again.
  store=$(dirname "$db")
  touch "$store/probe"
  wait_app "velmor.singleinstance: cannot say where velmor listens in $store: .velmor-host cannot be written"
  for i in $(seq 20); do mv "$store/probe" "$store/probe-$i" && mv "$store/probe-$i" "$store/probe"; done
  rm "$store/probe"
  start_ms=$(($(cut -d' ' -f1 /proc/uptime | tr -d .) * 10))
  timeout 60 "$bin" "velmor://share?text=kept%20for%20later" >"$round_dir/second.out" 2>&1
  status=$?
  end_ms=$(($(cut -d' ' -f1 /proc/uptime | tr -d .) * 10))
  turned_away_ms+=($((end_ms - start_ms)))
  [ $status -eq 1 ] || fail "nofd round $r: the start exits 1 (got $status): $(cat "$round_dir/second.out")"
  grep -qF "velmor runs but cannot take requests now: too few file descriptors are free in it; the request is kept" \
    "$round_dir/second.out" || fail "nofd round $r: the start says why: $(cat "$round_dir/second.out")"
  grep -qF "velmor is busy" "$round_dir/second.out" && fail "nofd round $r: the start waited: $(cat "$round_dir/second.out")"
  grep -lF "text=kept%20for%20later" "$queue"/new/* >/dev/null 2>&1 || { lost=$((lost + 1)); echo "nofd round $r: not kept" >&2; }
  prlimit --pid "$app" --nofile="$limit" || fail "nofd round $r: the limit was not raised"
  said=$(($(wc -l <"$log") - before))
  [ "$said" -le 3 ] || fail "nofd round $r: the app said $said lines: $(tail -n +$((before + 1)) "$log" | head -5)"
  grep -qF "too few file descriptors are free to take a request" "$log" || fail "nofd round $r: the app said nothing"
  said=$(grep -cF "cannot say where velmor listens" "$log")
  [ "$said" -eq 1 ] || fail "nofd round $r: the trouble with .velmor-host was said $said times"
  hand_over
  wait_app "$(opens 14)"
  [ "$(sheets_opened)" -eq 1 ] || twice=$((twice + 1))
  end_app TERM
}
wanted nofd && for r in $(seq "$rounds"); do sequence_nofd "$r"; done

echo "rounds: $rounds of each of:$sequences; lost $lost, twice $twice, crashed $crashed;" \
  "saves killed before their dot was stored: $before_dot;" \
  "seconds until the app said its store had moved: ${moved_after[*]:-none};" \
  "temporary files of killed senders found and removed: $left_total;" \
  "starts told that velmor could not take requests, after (ms): ${turned_away_ms[*]:-none}"
[ $lost -eq 0 ] && [ $twice -eq 0 ] && [ $crashed -eq 0 ] || fail "something was lost, twice or crashed"
echo "hand-over rounds passed"
