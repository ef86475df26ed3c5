#!/usr/bin/env bash
# The WebAssembly conversion against the native one on the same files, side by side in one run:
# realistic, dense and spaces reports of 10 and 100 MB, each converted by zqv-conversion-timer
# as the release build makes it and as the page's build makes it (run by Node.js), in turns,
# ROUNDS times. Prints each one's median milliseconds and the ratio. A third timer (another
# WebAssembly build, say one before a change) is measured beside them where given.
#   bench/measure_wasm.sh [BUILD] [WORK] [ROUNDS] [OTHER_WASM_TIMER.js]
# Needs the release build (its zqv-make-report and timer) and the page's (scripts/build-web.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=${2:-$(mktemp -d)}
rounds=${3:-5}
other=${4:-}
native=$build/bench/zqv-conversion-timer
wasm=$root/build-web/cmake/bench/zqv-conversion-timer.js

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-9s %6s %10s %10s %7s%s\n' shape MB native wasm ratio "${other:+    other  ratio}"
for shape in realistic dense spaces; do
  for megabytes in 10 100; do
    report=$work/$shape-$megabytes.txt
    [ -f "$report" ] || "$build/bench/zqv-make-report" "$megabytes" "$report" "$shape"
    : >"$work/native" && : >"$work/wasm" && : >"$work/other"
    for _ in $(seq "$rounds"); do
      "$native" "$report" 3 >>"$work/native"
      node "$wasm" "$report" 3 >>"$work/wasm"
      [ -z "$other" ] || node "$other" "$report" 3 >>"$work/other"
    done
    n=$(median <"$work/native") w=$(median <"$work/wasm")
    line=$(printf '%-9s %6s %10s %10s %6.2fx' "$shape" "$megabytes" "$n" "$w" "$(echo "$w / $n" | bc -l)")
    if [ -n "$other" ]; then
      o=$(median <"$work/other")
      line+=$(printf ' %8s %5.2fx' "$o" "$(echo "$o / $n" | bc -l)")
    fi
    echo "$line"
  done
done
