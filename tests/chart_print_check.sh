#!/usr/bin/env bash
# Prints a chart to PDF with headless Chromium, as a reader would print it, and checks that it
# takes one A4 page and shows the eight tables' titles:
#   tests/chart_print_check.sh ZQV2GRID_CLI ARGUMENTS...  (a report, or --compare LEFT RIGHT)
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools chromium pdfinfo pdftotext
cli=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" --format html -o "$work/chart.html" "$@"
# Without the networking switches Chromium tries to reach the network at every start.
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$work/profile" --no-pdf-header-footer --print-to-pdf="$work/chart.pdf" \
  "file://$work/chart.html" >/dev/null 2>&1

pages=$(pdfinfo "$work/chart.pdf" | awk '/^Pages:/ {print $2}')
size=$(pdfinfo "$work/chart.pdf" | awk -F': *' '/^Page size:/ {print $2}')
[ "$pages" = 1 ] || { echo "the chart prints on $pages pages" >&2; exit 1; }
[[ $size == *"(A4)"* ]] || { echo "the chart prints on $size, not A4" >&2; exit 1; }
text=$(pdftotext "$work/chart.pdf" -)
for title in "INSURANCE INDEX" "HARD STANDING" "SURRENDER" "SOFT STANDING" "HARD DOUBLING" \
  "SOFT DOUBLING" "SPLITTING (DAS)" "SPLITTING (no DAS)"; do
  grep -qxF "$title" <<<"$text" || { echo "the printed chart lacks $title" >&2; exit 1; }
done
echo "one A4 page with the eight titles"
