#!/usr/bin/env bash
# Sets up, builds and runs every test: a minute of fuzzing the conversion (fuzz/run_fuzzer.sh
# runs it longer), then the test suite in a release build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the Windows build of the core, the command line and
# their tests, cross-compiled with mingw-w64 and run under wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

fuzz/run_fuzzer.sh 60 build-fuzz

scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZQV2GRID_SANITIZE=ON \
  -DZQV2GRID_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"

scripts/build.sh build-windows -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DZQV2GRID_GUI=OFF \
  -DZQV2GRID_BENCHMARKS=OFF -DZQV2GRID_GTEST_SOURCE=/usr/src/googletest \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
# A wine prefix for this run alone, removed afterwards whatever the tests' outcome.
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
status=0
ctest --test-dir build-windows --output-on-failure --parallel "$(nproc)" || status=$?
/usr/lib/wine/wineserver64 -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
exit "$status"
