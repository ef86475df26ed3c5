#!/usr/bin/env bash
# The window as a screen reader reads it: on an X server (Xvfb), in a session bus of its own
# with the accessibility bus it starts, window_atspi_check.py reads it through AT-SPI.
# Usage: window_atspi_check.sh ZQV2GRID REPORT EXPECTED_RESULT_TEXT OTHER_REPORT WARNED_REPORT
set -euo pipefail
here=$(dirname "$0")
source "$here/require_tools.sh"
require_tools Xvfb xdotool dbus-run-session
# Debian's own Python, which has Debian's pyatspi, whatever python3 the PATH finds first.
python=/usr/bin/python3
if ! "$python" -c "import pyatspi" 2>/dev/null; then
  echo "skipped: python3-pyatspi is not installed" >&2
  exit 77
fi
work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "failed: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 \
  XDG_CONFIG_HOME="$work/config" HOME="$work"
# On a busy machine a window may fail to reach its X server at all and end at once: it is
# started once more. Its messages are shown when the check fails.
dbus-run-session -- bash -c '
  for _ in 1 2; do
    "$1" "$2" 2>>"$8" &
    app=$!
    for _ in $(seq 100); do
      xdotool search --name "^Zqv2Grid$" >/dev/null 2>&1 && break
      kill -0 "$app" 2>/dev/null || break
      sleep 0.1
    done
    ! kill -0 "$app" 2>/dev/null || break
  done
  status=0
  "$5" "$3" "$4" "$6" "$7" || status=$?
  kill "$app" 2>/dev/null || true
  [ $status -eq 0 ] || sed "s/^/window: /" "$8" >&2
  exit $status' reader "$1" "$2" "$here/window_atspi_check.py" "$3" "$python" "$4" "$5" \
  "$work/window.log"
