#!/usr/bin/env bash
# Measures the page against zqv2grid-cli on the sample report and realistic reports of 10, 100
# and 300 MB, side by side in one run: bench/measure_web.sh BUILD_FOLDER WORK_FOLDER
# Needs a release build (the converter and zqv-make-report), the page (scripts/build-web.sh)
# and the page tests' packages (npm ci in tests/web).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
work=$2
mkdir -p "$work"
for size in 10 100 300; do
  [ -f "$work/realistic-$size.txt" ] || "$build/bench/zqv-make-report" "$size" "$work/realistic-$size.txt"
done
node "$root/bench/web_benchmark.mjs" "$root/build-web/site" "$build/cli/zqv2grid-cli" \
  "$root/examples/sample_report.txt" \
  "$work/realistic-10.txt" "$work/realistic-100.txt" "$work/realistic-300.txt"
