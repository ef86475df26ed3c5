#!/usr/bin/env bash
# Renders the program's icon, ui/zqv2grid.svg, to the PNG sizes desktops look for
# (ui/icons/zqv2grid-SIZE.png), with headless Chromium. Run it after changing the SVG; the PNGs
# are kept in the repository so that neither the build nor the window needs an SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../ui"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp zqv2grid.svg "$work/"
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
mkdir -p icons
for size in 16 22 24 32 48 64 128 256; do
  chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$work/profile" --allow-file-access-from-files --virtual-time-budget=5000 \
    --dump-dom "file://$work/render.html#$size" 2>/dev/null |
    sed -n 's/.*data:image\/png;base64,\([^<]*\).*/\1/p' | base64 -d >"icons/zqv2grid-$size.png"
  [ -s "icons/zqv2grid-$size.png" ] || { echo "rendering $size px failed" >&2; exit 1; }
done
