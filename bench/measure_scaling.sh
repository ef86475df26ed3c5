#!/usr/bin/env bash
# How time and memory grow with a report's size, for every shape a report can take: each shape
# at 10 and 100 MB, converted by zqv2grid-cli (diagnosed, its result and warnings written to
# /dev/null), and the report that fails shown with its context as the page and the comparison
# window show it (zqv-conversion-timer --context). Prints the median wall time of ROUNDS runs and
# the peak memory of each size, and the ratio of the 100 MB figure to the 10 MB one: time should
# grow about ten times, memory not at all (for one long line, with the line).
#   bench/measure_scaling.sh [BUILD] [WORK] [ROUNDS]
# Needs the release build (zqv2grid-cli, zqv-make-report, zqv-conversion-timer), GNU time and
# python3 (Debian packages time, python3).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=${2:-$(mktemp -d)}
rounds=${3:-5}
cli=$build/cli/zqv2grid-cli
timer=$build/bench/zqv-conversion-timer

# repeated TEXT BYTES END: TEXT over and over, whole, for about BYTES bytes, then END (backslash
# escapes read).
repeated() {
  python3 -c 'import sys
text, size, end = (a.encode().decode("unicode_escape").encode() for a in (sys.argv[1], "", sys.argv[3]))
size = int(sys.argv[2])
sys.stdout.buffer.write(text * max(1, size // len(text)) + end)' "$@"
}

# make SHAPE MEGABYTES FILE: a report of about that size.
make() {
  local shape=$1 bytes=$(($2 * 1000 * 1000)) file=$3
  case $shape in
    realistic | dense | spaces) "$build/bench/zqv-make-report" "$2" "$file" "$shape" ;;
    cr-ends) "$build/bench/zqv-make-report" "$2" "$file.crlf" realistic && tr -d '\n' <"$file.crlf" >"$file" && rm "$file.crlf" ;;
    long-line) repeated 'x' "$bytes" '\n' >"$file" ;;
    long-header) repeated 'HARD STANDING 12 versus 2 up ' "$bytes" '\n' >"$file" ;;
    headers) repeated 'HARD STANDING 16 versus T up\n' "$bytes" '' >"$file" ;;
    fails-early)
      printf 'INSURANCE INDEX\n+3\nHARD DOUBLING 9 versus 2 up\n+1\nHARD STANDING 16 versus 1 up\n0\n' >"$file"
      "$build/bench/zqv-make-report" "$2" "$file.rest" dense && cat "$file.rest" >>"$file" && rm "$file.rest"
      ;;
  esac
}

# measure COMMAND...: "MEDIAN_SECONDS PEAK_KB" of ROUNDS runs.
measure() {
  : >"$work/runs"
  for _ in $(seq "$rounds"); do
    local started ended
    started=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 || true
    ended=$(date +%s%N)
    echo "$(((ended - started) / 1000)) $(tail -n 1 "$work/peak")" >>"$work/runs"
  done
  sort -n "$work/runs" | awk '{ t[NR] = $1; if ($2 > m) m = $2 } END { print t[int((NR + 1) / 2)] / 1e6, m }'
}

printf '%-12s %9s %9s %6s %9s %9s %6s\n' shape '10 MB ms' '100 MB ms' ratio '10 MB MB' '100 MB MB' ratio
for shape in realistic dense spaces cr-ends long-line long-header headers fails-early; do
  figures=()
  for megabytes in 10 100; do
    report=$work/$shape-$megabytes.txt
    [ -f "$report" ] || make "$shape" "$megabytes" "$report"
    if [ "$shape" = fails-early ]; then
      figures+=("$(measure "$timer" --context 5 "$report" 1)")
    else
      figures+=("$(measure "$cli" "$report")")
    fi
  done
  python3 - "$shape" "${figures[@]}" <<'PY'
import sys
shape, small, large = sys.argv[1], sys.argv[2].split(), sys.argv[3].split()
t10, m10, t100, m100 = float(small[0]), int(small[1]) / 1024, float(large[0]), int(large[1]) / 1024
ratio = lambda a, b: f"{a / b:6.1f}" if b > 0 else "     -"
print(f"{shape:<12} {t10 * 1000:9.0f} {t100 * 1000:9.0f} {ratio(t100, t10)} {m10:9.1f} {m100:9.1f} "
      f"{ratio(m100, m10)}")
PY
done
