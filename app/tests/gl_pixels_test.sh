#!/bin/bash
# The pixel tests whose pictures must hold with either renderer, run again
# with GL: the cases of a Qt test executable that match a filter, in windows
# on a private X server, Qt Quick drawing with OpenGL (Mesa's own where the
# machine has no GPU). The tests check that GL draws them (their
# VELMOR_TEST_GRAPHICS_API says so); the ordinary run draws them with the
# software renderer.
#   gl_pixels_test.sh <test executable> <gtest filter>
set -u
bin=$1
filter=$2
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
. "$here/../../platform/tests/support/x_session.sh"

start_x_server 1400x900 || { echo "FAIL: no X server" >&2; exit 1; }
unset QT_QUICK_BACKEND
export QSG_RHI_BACKEND=opengl VELMOR_TEST_GRAPHICS_API=opengl
"$bin" --gtest_filter="$filter"
