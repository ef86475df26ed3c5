#!/usr/bin/env bash
# Sets up, builds and starts Zqv2Grid's window (in an X or Wayland session).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
exec build/ui/zqv2grid
