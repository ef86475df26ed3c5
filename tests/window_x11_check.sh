#!/usr/bin/env bash
# The window as a person meets it, on a real X server (Xvfb) driven by xdotool: at scale 2 on a
# 1280x1024 screen it opens on the screen; the keyboard alone opens the text view's context menu
# (Shift+F10) and the chart from it, which opens on the screen too, and Escape closes the chart.
# Usage: window_x11_check.sh ZQV2GRID REPORT
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools Xvfb xdotool
window=$1
report=$2
work=$(mktemp -d)
app=""
xvfb=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "$1" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 XDG_CONFIG_HOME="$work/config" HOME="$work"

# The visible window whose title matches, once it shows.
window_named() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Fails unless the window lies wholly on the screen.
on_screen() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$2")"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ] ||
    fail "$1 at $X,$Y, ${WIDTH}x$HEIGHT, is not wholly on the 1280x1024 screen"
}

"$window" "$report" 2>/dev/null &
app=$!
main=$(window_named '^Zqv2Grid$') || fail "the window did not show"
on_screen "the window" "$main"

xdotool windowfocus --sync "$main"
sleep 2  # the report is converted once the window shows (slower under the sanitizers)
xdotool key shift+F10
sleep 0.5
xdotool key Up Up Return  # from the menu's end: Compare with..., then Show chart...
chart=$(window_named '^Zqv2Grid chart: ') || fail "the keyboard did not open the chart"
on_screen "the chart window" "$chart"

xdotool windowfocus --sync "$chart"
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Zqv2Grid chart: ' >/dev/null || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^Zqv2Grid chart: ' >/dev/null || fail "Escape left the chart open"
echo "on the screen at scale 2, and driven by the keyboard"
