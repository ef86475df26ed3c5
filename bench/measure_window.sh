#!/usr/bin/env bash
# Measures the window on the reports that once froze it: 60 MB reports of every shape (one with
# CR line breaks only) that fail at their last line, and a report of one 10 MB line, converted
# and failing. For each,
# zqv-window-benchmark prints how long the error box (or the result) took to show after the
# click and how much memory the window holds afterwards.
#   bench/measure_window.sh [BUILD FOLDER] [WORK FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=${2:-$(mktemp -d)}
mkdir -p "$work"
failing_end=$'HARD STANDING\r\nDetermined index(es): 0\r\n'
long_line() { head -c 10000000 /dev/zero | tr '\0' "$1"; }

for shape in realistic dense spaces; do
  report=$work/$shape-60-failing.txt
  if [ ! -f "$report" ]; then
    "$build/bench/zqv-make-report" 60 "$report" "$shape"
    printf '%s' "$failing_end" >>"$report"
  fi
done
# The realistic report with CR line breaks only, as classic Mac OS wrote them.
[ -f "$work/cr-60-failing.txt" ] || tr -d '\n' <"$work/realistic-60-failing.txt" >"$work/cr-60-failing.txt"
[ -f "$work/line-converted.txt" ] ||
  { printf 'INSURANCE INDEX\r\nDetermined index(es): '; long_line 7; printf '\r\n'; } \
    >"$work/line-converted.txt"
[ -f "$work/line-failing.txt" ] ||
  { printf 'HARD DOUBLING '; long_line x; printf ' versus 2 up\r\nDetermined index(es): 0\r\n'; } \
    >"$work/line-failing.txt"

for report in "$work"/{realistic,cr,dense,spaces}-60-failing.txt "$work"/line-{converted,failing}.txt; do
  echo "== $(basename "$report"), $(stat -c %s "$report") bytes"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/zqv-window-benchmark" "$report" 2>/dev/null
done
