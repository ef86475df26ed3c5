#!/usr/bin/env bash
# Builds the conversion fuzzer with clang and runs it: fuzz/run_fuzzer.sh [--keep] SECONDS [BUILD FOLDER]
# It starts from the corpus kept in fuzz/corpus, so that coverage carries over between runs,
# with the examples and the test fixtures as further seeds; new inputs and findings are written
# to the build folder, and the checkout is left as it was. With --keep, what the run found that
# adds coverage afterwards joins fuzz/corpus, minimised: commit it to keep it.
set -euo pipefail
usage="Usage: fuzz/run_fuzzer.sh [--keep] SECONDS [BUILD FOLDER]"
keep=false
if [ "${1:-}" = "--keep" ]; then
  keep=true
  shift
fi
seconds=${1:?$usage}
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${2:-$root/build-fuzz}

(cd "$root" && cmake --preset fuzz -B "$folder" >/dev/null)
cmake --build "$folder" --parallel "$(nproc)"

fuzzer="$folder/fuzz/zqv_conversion_fuzzer"
kept="$root/fuzz/corpus"
work="$folder/corpus"
mkdir -p "$work" "$folder/findings"
cp "$root"/examples/*.txt "$root"/tests/fixtures/*.txt "$work/"
# New inputs go to the first folder; the kept corpus is read as it is.
"$fuzzer" "$work" "$kept" -dict="$root/fuzz/zqv.dict" -max_len=8192 \
  -max_total_time="$seconds" -artifact_prefix="$folder/findings/" -print_final_stats=1
if $keep; then
  "$fuzzer" -merge=1 "$kept" "$work" -max_len=8192 2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' || true
fi
