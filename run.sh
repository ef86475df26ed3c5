#!/usr/bin/env bash
# Sets up, builds and starts Zqv2Grid's window (in an X or Wayland session).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target zqv2grid
exec build/ui/zqv2grid
