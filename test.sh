#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a release build, once under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh

scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DZQV2GRID_SANITIZE=ON \
  -DZQV2GRID_BENCHMARKS=OFF
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)"
