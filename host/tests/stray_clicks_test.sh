#!/bin/bash
# The "velmor" program on a private X server, by the mouse and the keys, at a
# phone's width (390 px) and a desktop's (1200 px):
# - a right-click on a card's tag, its link or its plain words opens the
#   card's menu (its Delete in the danger colour) and opens neither Search
#   nor the link; a left click on the link opens it (a stand-in xdg-open
#   records it) and on the tag opens Search;
# - the capture sheet's "Unsaved dot" question closed by Escape, or by a
#   click on the sheet's Save under the dimming, leaves the sheet as it was
#   (the same picture) with the draft it kept as it asked; "Discard" closes
#   the sheet and drops the draft, and no dot was written.
# Any QML error on standard error fails the test. Every wait is on a
# condition, with a ceiling; with VELMOR_SCREENSHOT_DIR set, a picture of
# each step is kept there.
set -u
bin=$1
glance=$2
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/../../platform/tests/support/x_session.sh"
. "$here/../../platform/tests/support/velmor_window.sh"

start_x_server 1300x1000 || fail "no X server"
mkdir -p -m 0700 "$work/data/velmor/ApplicationSupport" "$work/run" "$work/groups" "$work/bin"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" VELMOR_APP_GROUP_ROOT="$work/groups" \
  VELMOR_APPEARANCE=light
prefs="$work/data/velmor/ApplicationSupport/preferences.json"
# Past onboarding, and no capture sheet of its own at launch.
printf '{"guide":false,"open_create_record":false}' >"$prefs"
# One dot of today: its tag, its link and its plain words on lines of their own.
"$glance" intent add-dot -- $'#tour\nwww.links.org\nplain words of the tour' >/dev/null 2>&1 ||
  fail "velmor-glanceboard intent add-dot"
# The desktop's opener of web addresses: it only writes down what it is given.
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH" BROWSER=

"$bin" >"$work/out" 2>"$work/err" &
app=$!
pids+=("$app")
wait_for_home

keep() { [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$1" "$VELMOR_SCREENSHOT_DIR/xvfb_stray_$2.png"; return 0; }
# How many pixels of `file` have the colour `hex` (anti-aliased edges aside).
pixels_of() {
  convert "$1" -fuzz 8% -fill '#FF0000' -opaque "$2" -fuzz 0 -fill black +opaque '#FF0000' \
    -channel R -separate -format '%[fx:round(mean*w*h)]' info:
}
# The box (WxH+X+Y) of the pixels of `file` in the colour `hex`.
box_of() {
  convert "$1" -fuzz 8% -fill '#FF0000' -opaque "$2" -fuzz 0 -fill black +opaque '#FF0000' -format '%@' info:
}
accent='#15BAF0'
danger='#E84558'
# Waits until the window, come to rest in `file`, is as alike `expected` as
# a screen drawn again is (a blinking cursor, text a fraction of a pixel
# apart); fails with `what` at the ceiling.
back_to() {
  local expected=$1 file=$2 what=$3
  for _ in $(seq 50); do
    settled "$file"
    [ "$(blocks_apart "$expected" "$file")" -lt $((W * H / 3200)) ] && return 0
  done
  keep "$file" "not_$what"
  fail "$what: the window is not as it was ($(blocks_apart "$expected" "$file") blocks of 4 x 4 pixels apart)"
}
# Waits until the card menu shows (its Delete in the danger colour).
menu_shown() {
  for _ in $(seq 50); do
    settled "$work/menu.png"
    [ "$(pixels_of "$work/menu.png" "$danger")" -gt 30 ] && return 0
  done
  keep "$work/menu.png" "no_menu_$1"
  fail "$1: no card menu"
}

for width in 390 1200; do
  xdotool windowsize "$wid" "$width" 844
  for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=')"
    [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = 844 ] && break
    sleep 0.1
  done
  W=$WIDTH
  H=$HEIGHT
  rest
  settled "$work/home.png"
  keep "$work/home.png" "home_$width"

  # The card's text: the tag on its first line, the link on the second, the
  # plain words on the third, each line 24 px high.
  box=$(box_of "$work/home.png" "$accent")
  x0=$(echo "$box" | cut -d+ -f2)
  y0=$(echo "$box" | cut -d+ -f3)
  if [ "${x0:-0}" -le 0 ] || [ "${y0:-0}" -le 0 ]; then fail "at $width px: no tag on the home screen ($box)"; fi
  tag="$((x0 + 10)) $((y0 + 6))"
  link="$((x0 + 20)) $((y0 + 6 + 24))"
  # shellcheck disable=SC2034 # read through ${!spot}
  plain="$((x0 + 20)) $((y0 + 6 + 48))"

  for spot in tag link plain; do
    # shellcheck disable=SC2086
    tap ${!spot} 3
    menu_shown "right-click on the $spot at $width px"
    keep "$work/menu.png" "menu_${spot}_$width"
    xdotool key Escape
    back_to "$work/home.png" "$work/after.png" "the menu of a right-click on the $spot at $width px closed"
  done
  [ ! -s "$work/opened" ] || fail "at $width px: a right-click opened $(cat "$work/opened")"

  # shellcheck disable=SC2086
  tap $link
  for _ in $(seq 100); do [ -s "$work/opened" ] && break; sleep 0.1; done
  grep -qx 'https://www.links.org' "$work/opened" 2>/dev/null || fail "at $width px: a click on the link opened '$(cat "$work/opened" 2>/dev/null)'"
  rm -f "$work/opened"
  back_to "$work/home.png" "$work/after.png" "the home screen after the link at $width px"

  # shellcheck disable=SC2086
  tap $tag
  for _ in $(seq 50); do
    settled "$work/search.png"
    [ "$(pixels_apart "$work/home.png" "$work/search.png")" -gt 3000 ] && break
  done
  [ "$(pixels_apart "$work/home.png" "$work/search.png")" -gt 3000 ] || fail "at $width px: a click on the tag opened nothing"
  keep "$work/search.png" "search_$width"
  # Search's back button: 28 px into the readable column (680 px at most).
  tap $(((W - (W < 680 ? W : 680)) / 2 + 28)) 28
  back_to "$work/home.png" "$work/after.png" "the home screen after Search at $width px"

  # A new dot's sheet (Ctrl+N) with words typed in.
  xdotool key ctrl+n
  for _ in $(seq 50); do
    settled "$work/sheet.png"
    [ "$(pixels_apart "$work/home.png" "$work/sheet.png")" -gt 3000 ] && break
  done
  xdotool type --delay 30 "half a thought"
  settled "$work/sheet.png"
  keep "$work/sheet.png" "sheet_$width"
  # Escape asks; Escape again, or a click on Save under the dimming (56 high
  # at the toolbar's end, 20 from the right, 8 above the bottom), closes the
  # question alone.
  for how in "xdotool key Escape" "tap $((W - 50)) $((H - 36))"; do
    xdotool key Escape
    for _ in $(seq 50); do
      settled "$work/question.png"
      [ "$(pixels_apart "$work/sheet.png" "$work/question.png")" -gt 3000 ] && break
    done
    keep "$work/question.png" "question_$width"
    grep -q '"draft": *"half a thought"' "$prefs" || fail "at $width px: the question did not keep the draft: $(cat "$prefs")"
    eval "$how"
    back_to "$work/sheet.png" "$work/after.png" "the sheet after '$how' on the question at $width px"
  done
  grep -q '"draft": *"half a thought"' "$prefs" || fail "at $width px: the draft went: $(cat "$prefs")"

  # Discard: the question's cancel button, by the keys (Tab to it, Return).
  xdotool key Escape
  for _ in $(seq 50); do
    settled "$work/question.png"
    [ "$(pixels_apart "$work/sheet.png" "$work/question.png")" -gt 3000 ] && break
  done
  xdotool key Tab Return
  back_to "$work/home.png" "$work/after.png" "the home screen after Discard at $width px"
  grep -q '"draft": *"half a thought"' "$prefs" && fail "at $width px: Discard kept the draft"
  kill -0 "$app" 2>/dev/null || fail "velmor ended at $width px"
done

# No QML error or warning on the way.
if grep -E '(qrc:/|file:).*\.qml|ReferenceError|TypeError|is not defined|Cannot read property|Binding loop' "$work/err" >"$work/qml_errors"; then
  fail "QML errors: $(cat "$work/qml_errors")"
fi
echo "velmor stray clicks passed"
