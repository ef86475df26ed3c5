#!/usr/bin/env bash
# Sets up, builds and runs every test: a minute of fuzzing the conversion (fuzz/run_fuzzer.sh
# runs it longer), then the test suite in a release build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

fuzz/run_fuzzer.sh 60 build-fuzz

scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZQV2GRID_SANITIZE=ON \
  -DZQV2GRID_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
