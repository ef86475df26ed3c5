#!/usr/bin/env bash
# The window as a person meets it, on a real X server (Xvfb) driven by xdotool, on screens of
# 1920x1080, 1280x1024 and 1024x600 at scale 1 and 2: the window opens on the screen; the
# keyboard alone opens the text view's context menu (Shift+F10) and the chart from it, which
# opens on the screen too and leaves at least half of the text view visible (on screens where
# the window itself fits); Compare with... opens the comparison beside it, never on top of it;
# where the window fits, the two together still leave half of the text view and the whole
# "Open ZQV file" button visible; and Escape closes both. Each screen has an X server of its own, and all are checked at once:
# most of the time is waiting for windows.
# Usage: window_x11_check.sh ZQV2GRID REPORT OTHER_REPORT (in the same folder)
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools Xvfb xdotool
window=$1
report=$2
other=$3
work=$(mktemp -d)
app=""
xvfb=""
stop_screen() {
  for process in $app $xvfb; do
    kill "$process" 2>/dev/null || true
    wait "$process" 2>/dev/null || true
  done
  app=""
  xvfb=""
}
trap 'rm -rf "$work"' EXIT

fail() {
  echo "$screen at scale $scale: $1" >&2
  echo "windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd,)" >&2
  [ ! -s "$work/$screen-$scale/window.log" ] || tail -n 5 "$work/$screen-$scale/window.log" >&2
  exit 1
}

# The visible window whose title matches, once it shows (within 10 seconds). A search fails
# now and then when a window, a menu closing, goes while it looks: it is simply tried again.
window_named() {
  local found
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | sed -n 1p) || true
    [ -n "$found" ] && echo "$found" && return 0
    sleep 0.1
  done
  return 1
}

# A window's frame on the screen, as "X Y WIDTH HEIGHT".
geometry_of() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Fails unless the window lies wholly on the screen.
on_screen() {
  read -r x y w h <<<"$(geometry_of "$2")"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$width" ] && [ $((y + h)) -le "$height" ] ||
    fail "$1 at $x,$y, ${w}x$h, is not wholly on the screen"
}

# The common part of two rectangles "X Y W H" ($1..$4 and $5..$8), empty as "0 0 0 0".
overlap() {
  local left=$(($1 > $5 ? $1 : $5)) top=$(($2 > $6 ? $2 : $6))
  local right=$(($1 + $3 < $5 + $7 ? $1 + $3 : $5 + $7))
  local bottom=$(($2 + $4 < $6 + $8 ? $2 + $4 : $6 + $8))
  if [ "$right" -le "$left" ] || [ "$bottom" -le "$top" ]; then
    echo 0 0 0 0
  else
    echo "$left $top $((right - left)) $((bottom - top))"
  fi
}

area() { echo $(($3 * $4)); }

# How much of the rectangle "X Y W H" ($2..$5) the window $1 hides, in per cent.
hidden_percent() {
  echo $(($(area $(overlap $(geometry_of "$1") "$2" "$3" "$4" "$5")) * 100 / ($4 * $5)))
}

# How much of the rectangle "X Y W H" ($3..$6) the windows $1 and $2 hide together, in per cent:
# what they hide over each other counts once.
hidden_by_both_percent() {
  local first second
  first=$(overlap $(geometry_of "$1") "$3" "$4" "$5" "$6")
  second=$(overlap $(geometry_of "$2") "$3" "$4" "$5" "$6")
  local both=$(($(area $first) + $(area $second) - $(area $(overlap $first $second))))
  echo $((both * 100 / ($5 * $6)))
}

# Whether the window whose title matches is gone, within 5 seconds.
gone() {
  for _ in $(seq 50); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}

# How many of the window's own windows show; a menu open is one more.
shown_count() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }

# Picks an entry of the text view's context menu (Shift+F10), counted by `ups` from the menu's
# end, and echoes the window whose title it opens. The menu is opened again until that window
# shows: until the report is converted its entries are disabled, and a busy machine may open
# the menu late.
from_menu() {
  local main=$1 ups=$2 title=$3 found before
  for _ in $(seq 20); do
    xdotool windowfocus --sync "$main"
    before=$(shown_count)
    xdotool key shift+F10
    for _ in $(seq 50); do [ "$(shown_count)" -gt "$before" ] && break; sleep 0.1; done
    xdotool key $(printf 'Up %.0s' $(seq "$ups")) Return
    for _ in $(seq 20); do
      found=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | sed -n 1p) || true
      [ -n "$found" ] && echo "$found" && return 0
      sleep 0.1
    done
    xdotool key Escape
  done
  return 1
}

# In a subshell of its own: its X server and window are stopped when it ends.
check_screen() {
  screen=$1
  scale=$2
  width=${screen%x*}
  height=${screen#*x}
  local home="$work/$screen-$scale"
  mkdir -p "$home"
  trap stop_screen EXIT
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$home/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
  [ -s "$home/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$home/display")"
  export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale XDG_CONFIG_HOME="$home/config" HOME="$home"

  local main="" chart comparison
  for _ in 1 2; do
    "$window" "$report" 2>>"$home/window.log" &
    app=$!
    main=$(window_named '^Zqv2Grid$') && break
    # Six servers start at once on a busy machine; a window that could not reach its server
    # at all (it has ended) is started once more.
    ! kill -0 "$app" 2>/dev/null || break
  done
  [ -n "$main" ] || fail "the window did not show"
  read -r mx my mw mh <<<"$(geometry_of "$main")"
  # The text view: 393x393 at 8,8 in the window's client area, as far as it is on the screen.
  local tx=$((mx + 8 * scale)) ty=$((my + 8 * scale)) tw=$((393 * scale)) th=$((393 * scale))
  [ $((ty + th)) -le "$height" ] || th=$((height - ty))
  [ $((tx + tw)) -le "$width" ] || tw=$((width - tx))
  # The "Open ZQV file" button: 75x25 at 408,16.
  local button="$((mx + 408 * scale)) $((my + 16 * scale)) $((75 * scale)) $((25 * scale))"
  local whole=false
  [ $((mx + mw)) -le "$width" ] && [ $((my + mh)) -le "$height" ] && whole=true
  if $whole; then on_screen "the window" "$main"; fi

  # From the menu's end: Convert again, Compare with..., Print chart..., Show chart...
  chart=$(from_menu "$main" 4 '^Zqv2Grid chart: ') || fail "the keyboard did not open the chart"
  on_screen "the chart window" "$chart"
  local hidden
  hidden=$(hidden_percent "$chart" "$tx" "$ty" "$tw" "$th")
  [ "$hidden" -le 50 ] || fail "the chart hides $hidden % of the text view"

  local dialog
  dialog=$(from_menu "$main" 2 '^Open$') || fail "Compare with... opened no dialog"
  # The whole path, so that it names the report whether or not the dialog has listed its
  # folder yet; the keys reach the dialog in the order they are sent.
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$other"
  xdotool key Return
  comparison=$(window_named '^Zqv2Grid comparison: ') || fail "Compare with... showed nothing"
  # Found again by title: a busy machine (the sanitizer build) has seen the chart's native
  # window made anew meanwhile.
  chart=$(window_named '^Zqv2Grid chart: ') || fail "the chart closed when the comparison opened"
  on_screen "the comparison window" "$comparison"
  [ "$(geometry_of "$comparison" | cut -d' ' -f1,2)" != "$(geometry_of "$chart" | cut -d' ' -f1,2)" ] ||
    fail "the comparison opened exactly on top of the chart"
  if [ "$width" -ge 1280 ]; then
    hidden=$(hidden_percent "$comparison" $(geometry_of "$chart"))
    [ "$hidden" -le 50 ] || fail "the comparison hides $hidden % of the chart"
  fi
  if $whole; then
    hidden=$(hidden_by_both_percent "$chart" "$comparison" "$tx" "$ty" "$tw" "$th")
    [ "$hidden" -le 50 ] || fail "the chart and the comparison hide $hidden % of the text view"
    for shown in "$chart" "$comparison"; do
      [ "$(hidden_percent "$shown" $button)" -eq 0 ] ||
        fail "$(xdotool getwindowname "$shown") hides the Open ZQV file button"
    done
  fi

  for title in '^Zqv2Grid comparison: ' '^Zqv2Grid chart: '; do
    xdotool windowfocus --sync "$(window_named "$title")"
    xdotool key Escape
    gone "$title" || fail "Escape left a window open ($title)"
  done
}

checks=()
for screen in 1920x1080 1280x1024 1024x600; do
  for scale in 1 2; do
    (check_screen "$screen" "$scale") >"$work/$screen-$scale.log" 2>&1 &
    checks+=($!)
  done
done
status=0
for check in "${checks[@]}"; do wait "$check" || status=1; done
cat "$work"/*.log >&2
[ "$status" -eq 0 ] || exit 1
echo "on the screen at every size and scale, beside each other, and driven by the keyboard"
