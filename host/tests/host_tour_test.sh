#!/bin/bash
# The "velmor" program on a private X server, toured by the mouse as a user
# tours it: each page and sheet is reached by the control a user clicks and
# left by its own Back, Done or close button, at positions taken from the
# window's size and the layout's fixed metrics. After each return the window
# must show the screen below as it was before (compared picture to picture).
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

start_x_server 700x1000 || fail "no X server"
mkdir -p -m 0700 "$work/data/velmor/ApplicationSupport" "$work/run" "$work/groups" "$work/pictures" "$work/cloud"
export XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" VELMOR_APP_GROUP_ROOT="$work/groups" \
  XDG_PICTURES_DIR="$work/pictures" VELMOR_CLOUD_DIR="$work/cloud" VELMOR_APPEARANCE=light
# Past onboarding, and no capture sheet of its own at launch.
printf '{"guide":false,"open_create_record":false}' >"$work/data/velmor/ApplicationSupport/preferences.json"
# Dots of today (so no past-dot carousel stands above the list).
for text in "first thought of the tour #tour" "a second one" "a third, to fill the list"; do
  "$glance" intent add-dot "$text" >/dev/null 2>&1 || fail "velmor-glanceboard intent add-dot $text"
done

"$bin" >"$work/out" 2>"$work/err" &
app=$!
pids+=("$app")

# The app's window once it says that the home screen listens and that the
# window has drawn its first frame (the launch screen, a window of its own,
# is gone by then).
wait_for_home
keep() { [ -n "${VELMOR_SCREENSHOT_DIR:-}" ] && cp "$1" "$VELMOR_SCREENSHOT_DIR/xvfb_tour_$2.png"; return 0; }

# The user's hand beside tap (velmor_window.sh): a drag from (x, y) by (dx, dy)
# in small steps.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 i
  xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove --window "$wid" $((x + dx * i / 12)) $((y + dy * i / 12)) sleep 0.02
  done
  xdotool mouseup 1
  rest
}
# Wheel turns down at (x, y), as many as `n`.
wheel_down() {
  xdotool mousemove --window "$wid" "$1" "$2" click --repeat "$3" --delay 30 5
  rest
}

# Layout metrics: a bar is 56 high; its back button 40 wide, 8 from the
# leading edge; the home header's two buttons are 40 wide, 10 from the right
# (Settings outermost); a card sheet stands 40 below the window's top; the
# capture sheet takes 92 % of the height, its close button (40 wide) 12 from
# the right in a 56 high header; "+" is 56 high, 18 above the bottom.
bar=28
back_x=28
insights_x=$((W - 70))
settings_x=$((W - 30))
sheet_top=40
done_x=$((W - 40))
fab_y=$((H - 46))
capture_close_x=$((W - 32))
capture_close_y=$((H * 8 / 100 + 28))
# The home list: below the header, 8 of margin and 8 of spacer; the first
# card's text starts 16 inside it; a row's actions (48 wide, 12 apart, 12
# from the card's right edge, the card 16 from the window's) are annotate,
# pin, share, delete.
card_y=$((56 + 8 + 8 + 28))
share_action_x=$((W - 16 - 12 - 24 - 60 * 1))
# The settings sheet scrolled to its end: 36 below the last card; the About
# card's rows of 56 with 1 px dividers (Version, and a row for each web
# address the build has: CTest says how many); its section header (a 14 px
# line, 20 of padding) and 8 of spacing; then the Data & Safety card's rows
# from the bottom: Import & Export, Trash, Local Snapshots, Backup & Restore.
about_rows=${VELMOR_ABOUT_ROWS:-1}
data_bottom=$((H - 36 - about_rows * 57 + 1 - 37 - 8))
row_y() { echo $((data_bottom - (56 + 1) * $1 - 28)); }

# The settings list scrolled to its end (again after a page over it: the
# list comes back scrolled by a bar's height less), once the page has gone:
# wheel turns during the page's slide go to the page.
to_end="wheel_down $((W / 2)) $((H / 2)) 15"

# The tour: "enter NAME | action" goes to a screen and keeps a picture of
# the one below; "leave NAME | action" comes back and checks that the window
# shows that picture again; "do NAME | action" acts on the screen in place.
tour=(
  "enter insights | tap $insights_x $bar"
  "leave insights | tap $back_x $bar"
  "enter search | drag $((W / 2)) 120 0 260"
  "leave search | tap $back_x $bar"
  "enter card | tap $((W / 2)) $card_y"
  "leave card | tap $back_x $bar"
  "enter share_composer | drag $((W / 2)) $card_y -180 0; sleep 0.4; tap $share_action_x $card_y"
  "leave share_composer | tap $back_x $bar"
  "enter capture_sheet | tap $((W / 2)) $fab_y"
  "leave capture_sheet | tap $capture_close_x $capture_close_y"
  "enter settings | tap $settings_x $bar"
  "do scroll_settings | $to_end"
  "enter import_export | tap $((W / 2)) $(row_y 0)"
  "leave import_export | tap $back_x $bar; settled $work/back.png; $to_end"
  "enter trash | tap $((W / 2)) $(row_y 1)"
  "leave trash | tap $back_x $bar; settled $work/back.png; $to_end"
  "enter local_snapshots | tap $((W / 2)) $(row_y 2)"
  "leave local_snapshots | tap $back_x $bar; settled $work/back.png; $to_end"
  "enter backup_restore | tap $((W / 2)) $(row_y 3)"
  "leave backup_restore | tap $back_x $bar; settled $work/back.png; $to_end"
  "leave settings | tap $done_x $((sheet_top + bar))"
)

below=()
settled "$work/home.png"
keep "$work/home.png" home
for step in "${tour[@]}"; do
  kind=${step%% *}
  rest=${step#* }
  name=${rest%% |*}
  action=${rest#*| }
  case $kind in
    do)
      eval "$action"
      settled "$work/$name.png"
      keep "$work/$name.png" "$name"
      ;;
    enter)
      settled "$work/before_$name.png"
      below+=("$work/before_$name.png")
      eval "$action"
      # The screen changes (the whole of it for a page, a part for a sheet).
      ok=
      for _ in $(seq 100); do
        settled "$work/$name.png"
        [ "$(pixels_apart "$work/before_$name.png" "$work/$name.png")" -gt 3000 ] && { ok=1; break; }
      done
      [ -n "$ok" ] || fail "$name: nothing opened"
      keep "$work/$name.png" "$name"
      ;;
    leave)
      eval "$action"
      expected=${below[-1]}
      unset 'below[-1]'
      ok=
      for _ in $(seq 100); do
        settled "$work/after_$name.png"
        # Back where the step began: the same picture but for a blinking
        # cursor, an icon's press fading out or text drawn a fraction of a
        # pixel apart.
        [ "$(blocks_apart "$expected" "$work/after_$name.png")" -lt $((W * H / 3200)) ] && { ok=1; break; }
      done
      keep "$work/after_$name.png" "after_$name"
      [ -n "$ok" ] || keep "$expected" "before_$name"
      [ -n "$ok" ] || fail "$name: the screen below does not come back ($(blocks_apart "$expected" "$work/after_$name.png") blocks of 4 x 4 pixels apart)"
      ;;
  esac
  kill -0 "$app" 2>/dev/null || fail "velmor ended during $name"
done

# No QML error or warning on the way.
if grep -E '(qrc:/|file:).*\.qml|ReferenceError|TypeError|is not defined|Cannot read property|Binding loop' "$work/err" >"$work/qml_errors"; then
  fail "QML errors: $(cat "$work/qml_errors")"
fi
echo "velmor tour passed"
