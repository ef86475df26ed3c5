#!/usr/bin/env bash
# Measures zqv2grid-cli against GNU grep on synthetic reports of 100 MB and 1 GB:
#   bench/measure_speed.sh [BUILD FOLDER] [WORK FOLDER]
# grep -c -i -F with the eight noise phrases and the seven section keywords is the yardstick:
# every conversion has to find those texts in every line, letter case ignored.
# Needs hyperfine and GNU time (Debian packages hyperfine and time).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=${2:-$(mktemp -d)}
cli=$build/cli/zqv2grid-cli

printf '%s\n' 'Number of' ' Adv.:' 'STAND HIT' 'DOUBLING NO DOUBLING' 'SPLITTING NO SPLITTING' \
  '          STAND                     HIT' '         DOUBLING               NO DOUBLING' \
  '         SPLITTING              NO SPLITTING' 'HARD STANDING' 'SOFT STANDING' \
  'HARD DOUBLING' 'SOFT DOUBLING' 'SPLITTING (DAS)' 'SPLITTING (no DAS)' 'INSURANCE INDEX' \
  >"$work/patterns.txt"

for megabytes in 100 1000; do
  report=$work/report-$megabytes.txt
  [ -f "$report" ] || "$build/bench/zqv-make-report" "$megabytes" "$report"
  echo "== $megabytes MB report ($(stat -c %s "$report") bytes)"
  hyperfine --warmup 2 --runs 10 --output=pipe \
    "env LC_ALL=C grep -c -i -F -f $work/patterns.txt $report" "$cli $report"
  /usr/bin/time -f "zqv2grid-cli peak memory: %M KB" "$cli" "$report" >/dev/null
done
