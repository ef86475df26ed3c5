#!/usr/bin/env bash
# Runs a Windows program under Debian's 64-bit wine, quietly: wine-run.sh PROGRAM.exe [ARGS...]
# WINEPREFIX is used when set; otherwise a prefix in the temporary folder, made once and kept
# for the next runs. Wine's own messages (debug channels, the first-run set-up) are kept out of
# the program's output.
set -euo pipefail
export WINEDEBUG=-all
export WINEPREFIX=${WINEPREFIX:-${TMPDIR:-/tmp}/zqv2grid-wine-$(id -u)}
wine=/usr/lib/wine/wine64
mkdir -p "$WINEPREFIX"
# Tests run side by side: the first to come sets the prefix up, the others wait for it.
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver64 -w 2>/dev/null || true
  fi
) 9>"$WINEPREFIX/.zqv2grid-setup.lock"
exec "$wine" "$@"
