#!/usr/bin/env bash
# Measures zqv2grid-cli against GNU grep on synthetic reports of every shape:
#   bench/measure_speed.sh [BUILD FOLDER] [WORK FOLDER]
# grep -c -i -F with the eight noise phrases and the seven section keywords is the yardstick:
# every conversion has to find those texts in every line, letter case ignored. Both write into
# a pipe (GNU grep stops at its first match when its output is /dev/null). Prints the median
# times, their ratio, and zqv2grid-cli's peak memory.
# Needs hyperfine, GNU time and python3 (Debian packages hyperfine, time, python3).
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

measure() {
  local shape=$1 megabytes=$2
  local report=$work/$shape-$megabytes.txt
  [ -f "$report" ] || "$build/bench/zqv-make-report" "$megabytes" "$report" "$shape"
  # grep -c exits 1 when it counts nothing (the spaces shape): -i lets hyperfine go on.
  hyperfine -N -i --warmup 2 --runs 15 --output=pipe --export-json "$work/times.json" \
    "env LC_ALL=C grep -c -i -F -f $work/patterns.txt $report" "$cli $report" >/dev/null 2>&1
  local memory
  memory=$(/usr/bin/time -f %M "$cli" "$report" 2>&1 >/dev/null | tail -1)
  python3 - "$work/times.json" "$shape" "$megabytes" "$memory" <<'PY'
import json, sys
grep, cli = (r["median"] for r in json.load(open(sys.argv[1]))["results"])
print(f"{sys.argv[2]:>9} {sys.argv[3]:>5} MB: grep {grep * 1000:7.0f} ms  zqv2grid-cli "
      f"{cli * 1000:7.0f} ms  ({cli / grep:.2f} x grep)  peak memory {int(sys.argv[4]) / 1024:.1f} MB")
PY
}

for shape in realistic dense spaces; do measure "$shape" 100; done
measure realistic 1000
