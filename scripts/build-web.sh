#!/usr/bin/env bash
# Builds the page: the core compiled to WebAssembly with emscripten, and the site in
# build-web/site/: index.html and what it loads, nothing else. Copy that folder to any static
# web server, or open index.html as a file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The "web" preset: Debian's emscripten, and Debian's acorn for its optimizer.
(cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web --parallel "$(nproc)")

site="$root/build-web/site"
rm -rf "$site"
mkdir -p "$site"
cp "$root"/web/site/index.html "$root"/web/site/style.css "$root"/web/site/page.js \
  "$root"/web/site/manifest.webmanifest "$root"/ui/zqv2grid.svg "$site/"
# The app's icons, made from the program's own SVG.
"$root/scripts/render-icons.sh" "$site" 192 512
# The worker (the module with its WebAssembly embedded, then the worker's own code) as a script
# the page loads like any other: a page opened as a file may start a worker from it, where it
# may not fetch one.
node -e '
  const fs = require("fs");
  const source = fs.readFileSync(process.argv[1], "utf8") + "\n" + fs.readFileSync(process.argv[2], "utf8");
  process.stdout.write("self.ZQV_WORKER_SOURCE = " + JSON.stringify(source) + ";\n");
' "$root/build-web/cmake/web/zqv-core.js" "$root/web/site/worker.js" >"$site/worker-source.js"
# The service worker keeps the files under a name that changes with them.
build=$(cd "$site" && cat -- * | sha256sum | cut -c1-16)
sed "s/ZQV_BUILD/$build/" "$root/web/site/service-worker.js" >"$site/service-worker.js"
echo "the page is in $site"
