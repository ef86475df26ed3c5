#!/usr/bin/env bash
# Builds the conversion fuzzer with clang and runs it: fuzz/run_fuzzer.sh SECONDS [BUILD FOLDER]
# Seeds come from the examples and the test fixtures; findings are written to the build folder.
set -euo pipefail
seconds=${1:?Usage: fuzz/run_fuzzer.sh SECONDS [BUILD FOLDER]}
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${2:-$root/build-fuzz}

(cd "$root" && cmake --preset fuzz -B "$folder" >/dev/null)
cmake --build "$folder" --parallel "$(nproc)"

mkdir -p "$folder/corpus" "$folder/findings"
cp "$root"/examples/*.txt "$root"/tests/fixtures/*.txt "$folder/corpus/"
"$folder/fuzz/zqv_conversion_fuzzer" "$folder/corpus" -dict="$root/fuzz/zqv.dict" \
  -max_len=8192 -max_total_time="$seconds" -artifact_prefix="$folder/findings/" \
  -print_final_stats=1
