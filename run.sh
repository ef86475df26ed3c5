#!/usr/bin/env bash
# Sets up, builds and runs Zqv2Grid on the sample report.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
build/cli/zqv2grid-cli examples/sample_report.txt
