#!/usr/bin/env bash
# Renders the program's icon, ui/zqv2grid.svg, to PNGs with headless Chromium:
#   scripts/render-icons.sh                      the sizes desktops look for, into ui/icons/;
#                                                run it after changing the SVG: they are kept
#                                                in the repository, so that neither the build
#                                                nor the window needs an SVG renderer
#   scripts/render-icons.sh FOLDER SIZE...       those sizes into FOLDER (the page's build)
# Each is FOLDER/zqv2grid-SIZE.png.
set -euo pipefail
ui="$(cd "$(dirname "$0")/../ui" && pwd)"
folder=${1:-$ui/icons}
if [ $# -gt 1 ]; then sizes=("${@:2}"); else sizes=(16 22 24 32 48 64 128 256); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ui/zqv2grid.svg" "$work/"
# The page draws the SVG onto a canvas of the size after '#' and writes it out as a data URL.
cat >"$work/render.html" <<'HTML'
<!doctype html><html><body><script>
const size = Number(location.hash.slice(1));
const image = new Image();
image.onload = () => {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = size;
  canvas.getContext('2d').drawImage(image, 0, 0, size, size);
  document.body.textContent = canvas.toDataURL('image/png');
};
image.src = 'zqv2grid.svg';
</script></body></html>
HTML
mkdir -p "$folder"
for size in "${sizes[@]}"; do
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --allow-file-access-from-files --virtual-time-budget=5000 \
    --dump-dom "file://$work/render.html#$size" 2>/dev/null |
    sed -n 's/.*data:image\/png;base64,\([^<]*\).*/\1/p' | base64 -d >"$folder/zqv2grid-$size.png"
  [ -s "$folder/zqv2grid-$size.png" ] || { echo "rendering $size px failed" >&2; exit 1; }
done
