#!/usr/bin/env bash
# Builds the conversion fuzzer with clang and runs it: fuzz/run_fuzzer.sh SECONDS [BUILD FOLDER]
# It starts from the corpus kept in fuzz/corpus, so that coverage carries over between runs,
# with the examples and the test fixtures as further seeds; findings are written to the build
# folder. Afterwards what the run found that adds coverage joins fuzz/corpus, minimised: commit
# it to keep it.
set -euo pipefail
seconds=${1:?Usage: fuzz/run_fuzzer.sh SECONDS [BUILD FOLDER]}
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${2:-$root/build-fuzz}

(cd "$root" && cmake --preset fuzz -B "$folder" >/dev/null)
cmake --build "$folder" --parallel "$(nproc)"

fuzzer="$folder/fuzz/zqv_conversion_fuzzer"
kept="$root/fuzz/corpus"
work="$folder/corpus"
mkdir -p "$kept" "$work" "$folder/findings"
cp "$root"/examples/*.txt "$root"/tests/fixtures/*.txt "$work/"
# New inputs go to the first folder; the kept corpus is read as it is.
"$fuzzer" "$work" "$kept" -dict="$root/fuzz/zqv.dict" -max_len=8192 \
  -max_total_time="$seconds" -artifact_prefix="$folder/findings/" -print_final_stats=1
"$fuzzer" -merge=1 "$kept" "$work" -max_len=8192 2>&1 | grep -E '^MERGE-OUTER: [0-9]+ new files' || true
