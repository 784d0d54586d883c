# Sourced, after x_session.sh, by the tests that drive velmor's real window
# on a private X server and compare pictures of it. The caller sets `work`
# and, once it has started velmor, `app` (its pid; its standard error in
# $work/err).

# Ends the test with its message, what velmor was doing and the end of what
# it printed.
fail() {
  echo "FAIL: $*" >&2
  [ -n "${app:-}" ] && kill -0 "$app" 2>/dev/null && what_it_was_doing "$app" >&2
  [ -f "$work/err" ] && { echo "== standard error of velmor" >&2; tail -40 "$work/err" >&2; }
  exit 1
}

# Waits until velmor says that the home screen listens and that the window
# has drawn its first frame, then sets wid, W, H, left and top from the X
# server's view of that window.
wait_for_home() {
  wait_for_lines "$work/err" "$app" 60 "velmor.home: listening for links" "velmor.window: first frame drawn"
  case $? in
    1) fail "velmor ended at start" ;;
    2) fail "velmor did not show its home in 60 s" ;;
  esac
  wid=
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --pid "$app" --name '^velmor$' 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')" || continue
      if [ "${WIDTH:-0}" -ge 300 ] && [ "${HEIGHT:-0}" -ge 600 ]; then wid=$w; break 2; fi
    done
    sleep 0.1
  done
  [ -n "$wid" ] || fail "velmor says its window is drawn, yet the X server shows none of its size"
  W=$WIDTH
  H=$HEIGHT
  left=$X
  top=$Y
}

# A picture of the window in `file` (cut from the screen: the window's own
# pixels read back black when it draws with OpenGL); retried while the
# server is busy.
grab() {
  local file=$1
  for _ in $(seq 50); do
    import -window root -crop "${W}x${H}+${left}+${top}" +repage "$file" 2>/dev/null && return 0
    kill -0 "$app" 2>/dev/null || fail "velmor ended"
    sleep 0.1
  done
  fail "cannot take a picture of the window"
}
# How many pixels differ between two pictures (small colour changes aside).
pixels_apart() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1 | cut -d. -f1; }
# How many blocks of 4 x 4 pixels differ between two pictures: a screen, a
# card or a row that is not where it was shows in hundreds; text whose
# anti-aliasing differs (drawn a fraction of a pixel apart on a busy machine)
# in none or a few.
blocks_apart() {
  convert "$1" -scale 25% "$work/blocks_1.png" && convert "$2" -scale 25% "$work/blocks_2.png" || fail "cannot scale a picture"
  pixels_apart "$work/blocks_1.png" "$work/blocks_2.png"
}
# A picture of the window once it has come to rest (two pictures in a row
# alike but for a blinking text cursor) in `file`.
settled() {
  local file=$1
  grab "$work/prev.png"
  for _ in $(seq 150); do
    sleep 0.1
    grab "$file"
    [ "$(pixels_apart "$work/prev.png" "$file")" -lt 80 ] && return 0
    cp "$file" "$work/prev.png"
  done
  fail "the window never comes to rest"
}

# The user's hand. After each gesture the pointer rests in the window's
# bottom-left corner, over no control, so that no hover highlight or tooltip
# stands in one picture and not in the one it is compared with.
rest() { xdotool mousemove --window "$wid" 2 $((H - 2)); }
# A click of the left button (a tap) at (x, y); with a third argument, of
# that button (3: the right one).
tap() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown "${3:-1}" sleep 0.05 mouseup "${3:-1}"
  rest
}
