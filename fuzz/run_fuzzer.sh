#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them for SECONDS:
#   fuzz/run_fuzzer.sh [--keep] [--cores N] SECONDS [BUILD FOLDER]
# zqv_conversion_fuzzer starts from the corpus kept in fuzz/corpus, so that coverage carries
# over between runs, with the examples and the test fixtures as further seeds;
# zqv_writers_fuzzer from fuzz/writers-corpus. New inputs and findings are written to the
# build folder, and the checkout is left as it was. With --keep, what a run found that adds
# coverage afterwards joins its kept corpus, minimised: commit it to keep it.
# They run at once, each on one core with its sanitizers, within 512 MB. With --cores N (N of
# at least 2), on N cores in all, each target in libFuzzer's fork mode: the conversion target,
# the faster, on two thirds of them, each process sharing what the others find. Each says how
# many inputs it ran.
set -euo pipefail
usage="Usage: fuzz/run_fuzzer.sh [--keep] [--cores N] SECONDS [BUILD FOLDER]"
keep=false
cores=2
while [ $# -gt 0 ]; do
  case $1 in
    --keep) keep=true ;;
    --cores) cores=${2:?$usage} && shift ;;
    *) break ;;
  esac
  shift
done
[ "$cores" -ge 2 ] || { echo "$usage" >&2; exit 2; }
seconds=${1:?$usage}
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${2:-$root/build-fuzz}

(cd "$root" && cmake --preset fuzz -B "$folder" >/dev/null)
cmake --build "$folder" --parallel "$(nproc)"
# A smaller quarantine than AddressSanitizer's 256 MB default keeps the memory bounded.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=32}"

# fuzz TARGET CORES KEPT_CORPUS [SEEDS...]
fuzz() {
  local target=$1 jobs=$2 kept=$3
  shift 3
  local fork=()
  [ "$jobs" -le 1 ] || fork=(-fork="$jobs")
  local fuzzer="$folder/fuzz/zqv_${target}_fuzzer"
  local work="$folder/corpus-$target"
  mkdir -p "$work" "$kept" "$folder/findings"
  [ $# -eq 0 ] || cp "$@" "$work/"
  # New inputs go to the first folder; the kept corpus is read as it is.
  "$fuzzer" "$work" "$kept" -dict="$root/fuzz/zqv.dict" -max_len=4096 -rss_limit_mb=512 \
    -max_total_time="$seconds" -artifact_prefix="$folder/findings/$target-" -print_final_stats=1 \
    "${fork[@]}"
  if $keep; then
    "$fuzzer" -merge=1 "$kept" "$work" -max_len=4096 2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' || true
  fi
}

# The two targets at once, one core each (or as --cores shares them out); each says how it did,
# and a failure of either fails.
conversion_cores=$((cores * 2 / 3))
fuzz conversion "$conversion_cores" "$root/fuzz/corpus" "$root"/examples/*.txt \
  "$root"/tests/fixtures/*.txt >"$folder/conversion.log" 2>&1 &
conversion=$!
fuzz writers "$((cores - conversion_cores))" "$root/fuzz/writers-corpus" >"$folder/writers.log" 2>&1 &
writers=$!
status=0
wait "$conversion" || status=1
wait "$writers" || status=1
for target in conversion writers; do
  echo "== zqv_${target}_fuzzer"
  grep -E '^(stat::|MERGE-OUTER|Done|==[0-9]+==|SUMMARY)' "$folder/$target.log" || true
  # In fork mode, the last line of progress holds the inputs run by every process.
  grep -E '^#[0-9]+: cov:' "$folder/$target.log" | tail -n 1 || true
  [ "$status" -eq 0 ] || tail -n 40 "$folder/$target.log"
done
exit "$status"
