#!/usr/bin/env bash
# Sets up, builds and runs every test: the test suite in a release build (which also makes the
# Debian package and checks it), the page's tests in headless Chromium, the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer,
# then half a minute of fuzzing each of the conversion and the writers (fuzz/run_fuzzer.sh runs
# them longer), and last the
# Windows build of the core, the command line and their tests, cross-compiled with mingw-w64
# and run under wine. Each build is a preset of CMakePresets.json. Last, the checkout must be as
# it was: tests write only into scratch folders and the build folders git ignores.
set -euo pipefail
cd "$(dirname "$0")"
checkout_before=$(git status --porcelain --untracked-files=all 2>/dev/null || true)
scripts/setup.sh

build_and_test() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" --parallel "$(nproc)"
  ctest --preset "$1" --parallel "$(nproc)"
}

# The page's test tools come from the npm registry meanwhile: the wait is the network's.
npm_log=$(mktemp)
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error) >"$npm_log" 2>&1 &
npm_ci=$!

build_and_test release

# The page: the core as WebAssembly, tested in headless Chromium against the command line;
# first its vector byte searches, under Node.js, against their plain definition.
scripts/build-web.sh
node build-web/cmake/web/zqv-byte-search-check.js
wait "$npm_ci" || { cat "$npm_log" >&2; exit 1; }
rm -f "$npm_log"
ZQV_SITE="$PWD/build-web/site" ZQV_CLI="$PWD/build/cli/zqv2grid-cli" ZQV_SOURCE="$PWD" \
  node --test tests/web/page_test.mjs

build_and_test sanitizers

fuzz/run_fuzzer.sh 30

# A wine prefix for this run alone, removed afterwards whatever the tests' outcome. Wine opens
# windows of its own where it finds a display: the programs tested need none, and a developer's
# own screen is left alone.
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
unset DISPLAY WAYLAND_DISPLAY
status=0
build_and_test windows || status=$?
/usr/lib/wine/wineserver64 -k 2>/dev/null || true
rm -rf "$WINEPREFIX"

checkout_after=$(git status --porcelain --untracked-files=all 2>/dev/null || true)
if [ "$checkout_after" != "$checkout_before" ]; then
  echo "The tests changed the checkout (git status before, then after):" >&2
  diff <(echo "$checkout_before") <(echo "$checkout_after") >&2 || true
  status=1
fi
exit "$status"
