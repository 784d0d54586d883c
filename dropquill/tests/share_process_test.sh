#!/bin/bash
# velmor-share as a real process on a private X server, driven by keys the way
# a user drives it: save (Ctrl+Enter), cancel (Escape), a pipe on standard
# input, and a usage error. Every wait is on what the program itself prints
# (its window drawn and active, the shared input in the editor), with a
# ceiling; a key is pressed once, when the program says it can take it.
set -u
bin=$1
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$here/../../platform/tests/support/x_session.sh"
. "$here/../../platform/tests/support/unread_output.sh"

# Usage errors need no display.
"$bin" --bogus >/dev/null 2>"$work/usage.err"
[ $? -eq 2 ] || fail "a usage error exits 2"
grep -q "unknown option --bogus" "$work/usage.err" || fail "the usage error is printed"
# Printed to a pipe nobody reads any more: the status is the usage error's,
# not the death by SIGPIPE.
(unread_output "$bin" --bogus)
rc=$?
[ $rc -eq 2 ] || fail "a usage error nobody reads exits 2 (got $rc)"

start_x_server 800x700 || fail "no X server"
export QT_LOGGING_RULES="$QT_LOGGING_RULES;velmor.dropquill.debug=true"
mkdir -p -m 0700 "$work/data" "$work/run"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" VELMOR_APPEARANCE=light
inbox="$work/data/velmor/AppGroups/group.brisvander.velmor.past/inbox"

# Starts velmor-share (arguments as given, standard input from $stdin_file),
# waits until it says that its window has drawn its first frame and holds the
# keyboard (it asks for it as it shows; no window manager runs here to hand
# it over) and, for a save, that the shared input is in the editor (and any
# line in $ready_also); then presses `key` (one or more keys, separated by
# spaces, each once; after the xdotool command in $xdo_first, if any) and
# waits for the process to end (at most 60 s); sets rc and err (the file of
# the process's standard error).
runs=0
run_with_key() {
  local key=$1; shift
  # A file of its own for each run: the previous run's lines must not be
  # taken for this one's before the new process has opened its file.
  runs=$((runs + 1))
  err=$work/err.$runs
  "$bin" "$@" <"${stdin_file:-/dev/null}" >"$work/out" 2>"$err" &
  local pid=$!
  pids+=("$pid")
  local ready=("velmor.window: first frame drawn" "velmor.window: active")
  [ "$key" = ctrl+Return ] && ready+=("velmor.dropquill: shared input ready")
  [ -n "${ready_also:-}" ] && ready+=("$ready_also")
  wait_for_lines "$err" "$pid" 60 "${ready[@]}"
  case $? in
    1) fail "velmor-share ended before it was ready for $key: $(cat "$err")" ;;
    2) fail "velmor-share not ready for $key in 60 s
$(what_it_was_doing "$pid")
$(cat "$err")" ;;
  esac
  # shellcheck disable=SC2086 # one word per argument
  [ -n "${xdo_first:-}" ] && xdotool $xdo_first
  # shellcheck disable=SC2086 # one word per key
  xdotool key $key
  if ! wait_for_exit "$pid" 60; then
    fail "$key did not end the window in 60 s
$(what_it_was_doing "$pid")
$(cat "$err")"
  fi
}

inbox_files() { ls "$inbox"/*.json 2>/dev/null | wc -l; }

# Cancel: exit 1, the error printed, no file.
run_with_key Escape --text hello
[ $rc -eq 1 ] || fail "cancel exits 1 (got $rc)"
grep -q "brisvander.velmor.share" "$err" && grep -q "3072" "$err" || fail "cancel prints the domain and code"
[ "$(inbox_files)" -eq 0 ] || fail "cancel writes nothing"

# Save: one inbox file with the source "share", exit 0.
run_with_key ctrl+Return --text hello
[ $rc -eq 0 ] || fail "save exits 0 (got $rc): $(cat "$err")"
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
[ $rc -eq 0 ] || fail "saving piped text exits 0 (got $rc): $(cat "$err")"
grep -q "\"content\":\"piped text $(printf '\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7')\"" "$inbox"/*.json \
  || fail "the piped text is saved: $(cat "$inbox"/*.json)"
rm -f "$inbox"/*.json

# A long text on a pipe in each shape (one paragraph, short lines, Chinese
# without spaces), one paragraph of the largest size a dot holds (16 MiB,
# less the 6 bytes typed; the window tests take each shape at that size):
# the editor takes keys as the text shows, words typed at its start go
# there, and Ctrl+Enter saves them with the whole text.
# The inbox file holds it as JSON: its line breaks escaped as \n, between
# the id (7 + 36 + 13 bytes before it) and the time and source (61 after).
mib16=$((16 * 1024 * 1024))
make_text() {
  local bytes=$(($2 - 6))
  case $1 in
    paragraph) yes 'lorem ipsum dolor sit amet' | tr '\n' ' ' | head -c $((bytes - 3)); printf 'end' ;;
    lines) yes 'a short line of a long log' | head -c $((bytes - 3)); printf 'end' ;;
    # 18 characters of 3 bytes each, no space, no line break
    chinese) yes '中文文本没有空格也没有换行一直写下去' | tr -d '\n' | head -c $(((bytes / 3 - 1) * 3)); printf '。' ;;
  esac
}
for shape in paragraph lines chinese; do
  make_text $shape $([ $shape = paragraph ] && echo $mib16 || echo $((mib16 / 4))) >"$work/$shape"
  rm -f "$work/pipe" && mkfifo "$work/pipe"
  cat "$work/$shape" >"$work/pipe" &
  pids+=($!)
  stdin_file="$work/pipe" ready_also="velmor.dropquill: shared input ready" \
    run_with_key "ctrl+Home n o t e colon space ctrl+Return"
  [ $rc -eq 0 ] || fail "saving a long text of $shape exits 0 (got $rc): $(cat "$err")"
  [ "$(inbox_files)" -eq 1 ] || fail "saving a long text of $shape writes one file"
  { printf 'note: '; sed -z 's/\n/\\n/g' "$work/$shape"; } >"$work/expected"
  tail -c +57 "$inbox"/*.json | head -c -61 | cmp -s - "$work/expected" \
    || fail "a long text of $shape is saved whole with the words typed: $(head -c 200 "$inbox"/*.json)"
  rm -f "$inbox"/*.json
done

# A long text pasted into the editor, from the clipboard (Ctrl+V) and from
# the X11 selection (a middle click right of the shared words on their
# line, which starts 12 + 44 + 16 + 20 + 17 + 8 + 6 px down): the window
# keeps answering, and Ctrl+Enter saves the shared words and the whole text
# pasted after them.
yes 'a pasted line of a long log' | head -c $((2 * 1024 * 1024)) >"$work/pasted"
for from in clipboard primary; do
  xclip -quiet -selection $from -i "$work/pasted" 2>/dev/null &
  pids+=($!)
  if [ $from = clipboard ]; then
    run_with_key "ctrl+End ctrl+v ctrl+Return" --text "shared words"
  else
    xdo_first="mousemove 300 140 click 2" run_with_key ctrl+Return --text "shared words"
  fi
  [ $rc -eq 0 ] || fail "saving a text pasted from the $from exits 0 (got $rc): $(cat "$err")"
  { printf 'shared words'; sed -z 's/\n/\\n/g' "$work/pasted"; } >"$work/expected"
  tail -c +57 "$inbox"/*.json | head -c -61 | cmp -s - "$work/expected" \
    || fail "a text pasted from the $from is saved whole: $(head -c 200 "$inbox"/*.json)"
  rm -f "$inbox"/*.json
done

# Cancel with the largest text shown: exit 1, nothing saved.
rm -f "$work/pipe" && mkfifo "$work/pipe"
cat "$work/paragraph" >"$work/pipe" &
pids+=($!)
stdin_file="$work/pipe" ready_also="velmor.dropquill: shared input ready" run_with_key Escape
[ $rc -eq 1 ] || fail "cancel with 16 MiB shown exits 1 (got $rc): $(cat "$err")"
[ "$(inbox_files)" -eq 0 ] || fail "cancel with 16 MiB shown saves nothing"

# More than a dot holds on a pipe: the window shows the refusal, Save does
# nothing and Cancel ends it.
rm -f "$work/pipe" && mkfifo "$work/pipe"
yes 'a short line' | head -c $((mib16 + 1)) >"$work/pipe" &
pids+=($!)
stdin_file="$work/pipe" ready_also="velmor.dropquill: shared input refused: The text is too large" \
  run_with_key "ctrl+Return Escape"
[ $rc -eq 1 ] || fail "a text of more than 16 MiB is refused and the window cancelled (got $rc): $(cat "$err")"
[ "$(inbox_files)" -eq 0 ] || fail "a text of more than 16 MiB is not saved"
stdin_file=
echo "velmor-share process tests passed"
