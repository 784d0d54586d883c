#!/bin/bash
# The "velmor" program as a screen reader meets it over the real AT-SPI bus,
# on a private X server and a session bus of its own. A screen reader keeps
# the states it has read and learns of each change from an event; so each
# control under a covering (the Settings sheet over home, the paste guide
# over Settings, the Trash pushed over Settings) must read as disabled and be
# heard turning disabled, its press or toggle must do nothing, and once the
# covering has gone it must be heard turning enabled again and act. An
# editor of Qt Quick's own under a sheet, a menu or a later page takes no
# focus through the bus, nor the keys typed then. Every wait is on a condition, with a ceiling.
set -u
bin=$1
probe=$2
here=$(dirname "$0")

# A session bus of its own, whose accessibility bus starts in this test's
# runtime folder.
if [ -z "${VELMOR_A11Y_WORK:-}" ]; then
  VELMOR_A11Y_WORK=$(mktemp -d)
  mkdir -p -m 0700 "$VELMOR_A11Y_WORK/run"
  export VELMOR_A11Y_WORK XDG_RUNTIME_DIR="$VELMOR_A11Y_WORK/run"
  exec dbus-run-session -- "$0" "$@"
fi
work=$VELMOR_A11Y_WORK
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
# What the program was doing, the events a screen reader heard, and what the
# program said.
what_went_on() {
  [ -n "${app:-}" ] && kill -0 "$app" 2>/dev/null && what_it_was_doing "$app"
  for file in events probe_err err; do
    [ -s "$work/$file" ] && { echo "== $file"; tail -40 "$work/$file"; }
  done
}
. "$here/../../platform/tests/support/x_session.sh"
. "$here/../../platform/tests/support/velmor_window.sh"
# After velmor_window.sh, whose fail says less.
fail() {
  echo "FAIL: $*" >&2
  what_went_on >&2
  exit 1
}

start_x_server 700x1000 || fail "no X server"
mkdir -p -m 0700 "$work/data/velmor/ApplicationSupport" "$work/groups" "$work/pictures" "$work/cloud"
export XDG_DATA_HOME="$work/data" VELMOR_APP_GROUP_ROOT="$work/groups" XDG_PICTURES_DIR="$work/pictures" \
  VELMOR_CLOUD_DIR="$work/cloud" VELMOR_APPEARANCE=light QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Past onboarding, and no capture sheet of its own at launch.
printf '{"guide":false,"open_create_record":false}' >"$work/data/velmor/ApplicationSupport/preferences.json"

"$bin" >"$work/out" 2>"$work/err" &
app=$!
pids+=("$app")
wait_for_home

# What a screen reader reads of an element now: "enabled" or "disabled",
# with " checked".
state() { "$probe" state velmor "$1" "$2" 2>>"$work/probe_err" || fail "no $1 \"$2\" on the bus"; }
act() { "$probe" act velmor "$1" "$2" "$3" 2>>"$work/probe_err" || fail "cannot $3 \"$2\""; }
# Waits until a state read of the element is `want` (at most 10 s).
wait_state() {
  local role=$1 name=$2 want=$3 end now
  steady_deadline 10
  until [ "$(state "$role" "$name")" = "$want" ]; do
    steady_before || fail "\"$name\" reads as \"$(state "$role" "$name")\", not \"$want\""
    sleep 0.05
  done
}
# What a screen reader that has met the element believes of it: the last
# event it heard of it ("1" enabled, "0" disabled), or nothing.
heard() { grep -F -- "$1 enabled " "$work/events" | tail -1 | sed 's/.* enabled //'; }
# Waits until the last event heard of the element says `want` (at most 10 s).
wait_heard() {
  local name=$1 want=$2 end now
  steady_deadline 10
  until [ "$(heard "$name")" = "$want" ]; do
    steady_before || fail "a screen reader still believes \"$name\" $( [ "$want" = 1 ] && echo disabled || echo enabled)"
    sleep 0.05
  done
}

# On the bus once its window is up.
steady_deadline 30
until "$probe" state velmor "push button" Settings >/dev/null 2>&1; do
  steady_before || fail "velmor is not on the accessibility bus"
  sleep 0.1
done

# A listener for state changes, as a screen reader has. The program hears
# of it a moment later, and sends its events from then on: a switch is
# toggled until its toggle is heard.
"$probe" watch >>"$work/events" 2>&1 &
pids+=($!)
wait_for_lines "$work/events" $! 10 watching || fail "no listener on the accessibility bus"
act "push button" Settings Press
wait_state "check box" "Open editor on launch" enabled
steady_deadline 30
until grep -qF "Open editor on launch checked" "$work/events"; do
  steady_before || fail "velmor sends no events to a listener"
  act "check box" "Open editor on launch" Toggle
  for _ in $(seq 20); do grep -qF "Open editor on launch checked" "$work/events" && break; sleep 0.05; done
done

# The Settings sheet over home: home's controls are disabled (their own
# `enabled` turns off with the screen under a card sheet), and enabled once
# it has gone.
act "push button" Done Press
wait_heard Insights 1
wait_state "push button" Insights enabled
act "push button" Settings Press
wait_heard Insights 0
wait_state "push button" Insights disabled
wait_state "check box" "Auto paste clipboard" enabled

# The paste guide over Settings: a modal popup, which turns no `enabled`.
act "push button" "How to stop the paste prompt" Press
for name in "Auto paste clipboard" "Former Me card" Done; do wait_heard "$name" 0; done
wait_state "check box" "Auto paste clipboard" disabled
act "check box" "Auto paste clipboard" Toggle
[ "$(state "check box" "Auto paste clipboard")" = disabled ] || fail "\"Auto paste clipboard\" toggled under the paste guide"
act "check box" "Former Me card" Toggle
[ "$(state "check box" "Former Me card")" = "disabled checked" ] || fail "\"Former Me card\" toggled under the paste guide"

# The guide closed by a click above it: heard enabled again, and the toggle
# acts (turned on, auto paste shows the guide again: heard disabled again).
xdotool mousemove --window "$wid" $((W / 2)) 60 click 1
for name in "Auto paste clipboard" "Former Me card" Done; do wait_heard "$name" 1; done
wait_state "check box" "Auto paste clipboard" enabled
act "check box" "Auto paste clipboard" Toggle
case $(state "check box" "Auto paste clipboard") in
  *checked) ;;
  *) fail "\"Auto paste clipboard\" does not toggle once the guide has gone" ;;
esac
wait_heard "Auto paste clipboard" 0
xdotool mousemove --window "$wid" $((W / 2)) 60 click 1
wait_heard "Auto paste clipboard" 1

# The Trash pushed over Settings: the Settings page is hidden under it.
act "push button" Trash Press
wait_heard "Former Me card" 0
wait_state "check box" "Former Me card" "disabled checked"
act "check box" "Former Me card" Toggle
[ "$(state "check box" "Former Me card")" = "disabled checked" ] || fail "\"Former Me card\" toggled under the Trash"
# The Trash's own Back takes a press once the page has come in.
wait_state "push button" Back enabled
act "push button" Back Press
wait_heard "Former Me card" 1
wait_state "check box" "Former Me card" "enabled checked"

# An editor of Qt Quick's own under a modal popup: the annotation composer's
# under the detail page's More sheet, and under the dot's menu (a right-click
# on its card). Asked for the focus through the bus (GrabFocus, SetFocus), it
# does not take it: the focus stays in the popup, and a key typed goes
# nowhere into the editor (the Escape typed after it closes the popup). Once
# the popup has gone, a click gives it the focus.
# Qt Quick's editors have no name on the bus: the one showing is the
# capture sheet's, then the composer's.
composer=""
focused() { "$probe" focused velmor "$1" "$2" 2>>"$work/probe_err" || fail "no $1 \"$2\" on the bus"; }
wait_focused() {
  local end now
  steady_deadline 10
  until [ "$(focused "$1" "$2")" = focused ]; do
    steady_before || fail "\"$2\" does not take the focus"
    sleep 0.05
  done
}
text_of() { "$probe" text velmor "$1" "$2" 2>>"$work/probe_err" || fail "no text of \"$2\""; }
# Waits until the dot's page shows (its Annotate pill takes a press).
wait_for_dot_page() {
  local end now
  steady_deadline 10
  until [ "$("$probe" state velmor "push button" "Write an annotation" 2>/dev/null)" = enabled ]; do
    steady_before || fail "the dot's page does not show"
    sleep 0.05
  done
}
click_on() {
  local at
  at=$("$probe" where velmor "$1" "$2" 2>>"$work/probe_err") || fail "\"$2\" is nowhere"
  xdotool mousemove $at click 1
}
act "push button" Done Press
wait_heard Insights 1
act "push button" "New dot (hold for voice)" Press
wait_focused text ""
xdotool type --delay 20 "bus dot"
xdotool key ctrl+Return
steady_deadline 10
until "$probe" where velmor "push button" "bus dot" >/dev/null 2>&1 && [ "$(state "push button" Insights)" = enabled ]; do
  steady_before || fail "the dot saved is not on home"
  sleep 0.1
done
click_on "push button" "bus dot"
wait_for_dot_page
act "push button" "Write an annotation" Press
wait_focused text "$composer"
for cover in "the More sheet" "the dot's menu"; do
  if [ "$cover" = "the More sheet" ]; then
    act "push button" More Press
  else
    at=$("$probe" where velmor "push button" "bus dot" 2>>"$work/probe_err") || fail "the dot's card is nowhere"
    xdotool mousemove $at click 3
  fi
  wait_state "push button" More disabled
  # (Qt answers GrabFocus with true whatever happens: the state tells.)
  "$probe" grab velmor text "$composer" >/dev/null 2>>"$work/probe_err" || fail "cannot ask the composer's editor for the focus"
  [ "$(focused text "$composer")" = unfocused ] || fail "the composer's editor grabs the focus under $cover"
  act text "$composer" SetFocus
  [ "$(focused text "$composer")" = unfocused ] || fail "the composer's editor takes the focus under $cover"
  xdotool type --delay 20 "q"
  xdotool key Escape
  wait_state "push button" More enabled
  [ -z "$(text_of text "$composer")" ] || fail "a key typed under $cover went into the composer's editor"
done
click_on text "$composer"
wait_focused text "$composer"
xdotool type --delay 20 "q"
steady_deadline 10
until [ "$(text_of text "$composer")" = q ]; do
  steady_before || fail "the composer's editor takes no key once the popups have gone"
  sleep 0.05
done

# The search field under a later page (a dot's page pushed over the search
# results) is hidden: Qt Quick would give it the focus all the same, and the
# keys typed then. Through the bus it takes neither.
xdotool key Escape
wait_state "push button" "Write an annotation" enabled
xdotool key Escape
wait_state "push button" Insights enabled
xdotool key ctrl+f
wait_focused text ""
xdotool type --delay 20 "bus"
steady_deadline 10
# (A card reads as enabled once the page has come to rest.)
until [ "$("$probe" state velmor "push button" "bus dot" 2>/dev/null)" = enabled ] && [ "$(text_of text "")" = bus ]; do
  steady_before || fail "the search finds no \"bus dot\""
  sleep 0.1
done
click_on "push button" "bus dot"
wait_for_dot_page
"$probe" grab velmor text "" >/dev/null 2>>"$work/probe_err" || fail "cannot ask the search field for the focus"
[ "$(focused text "")" = unfocused ] || fail "the search field grabs the focus under a dot's page"
act text "" SetFocus
[ "$(focused text "")" = unfocused ] || fail "the search field takes the focus under a dot's page"
xdotool type --delay 20 "z"
xdotool key Escape
wait_focused text ""
[ "$(text_of text "")" = bus ] || fail "a key typed under a dot's page went into the search field"

grep -E "QML|qml:|ReferenceError|TypeError" "$work/err" && fail "QML errors on standard error"
echo "PASS"
