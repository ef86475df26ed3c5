#!/usr/bin/env bash
# Sets up, builds and runs every test: the test suite in a release build (which also makes the
# Debian package and checks it) and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a minute of fuzzing the conversion (fuzz/run_fuzzer.sh runs it longer), and last the
# Windows build of the core, the command line and their tests, cross-compiled with mingw-w64
# and run under wine. Each build is a preset of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

build_and_test() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" --parallel "$(nproc)"
  ctest --preset "$1" --parallel "$(nproc)"
}

build_and_test release
build_and_test sanitizers

fuzz/run_fuzzer.sh 60

# A wine prefix for this run alone, removed afterwards whatever the tests' outcome.
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
status=0
build_and_test windows || status=$?
/usr/lib/wine/wineserver64 -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
exit "$status"
