#!/usr/bin/env bash
# Makes the Windows download with cpack, unpacks it, and checks that it holds the program, the
# README and the licence, and that the program converts the sample exactly:
#   windows_zip_check.sh BUILD_DIR SOURCE_DIR EMULATOR
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools cpack unzip
build=$1
source=$2
emulator=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G ZIP -B "$work/package" >/dev/null)
zip=$(ls "$work"/package/zqv2grid-*-win64.zip)
unzip -q "$zip" -d "$work/unpacked"
for file in zqv2grid-cli.exe README.md LICENSE; do
  [ -f "$work/unpacked/$file" ] || { echo "the download lacks $file" >&2; exit 1; }
done
"$emulator" "$work/unpacked/zqv2grid-cli.exe" "$source/examples/sample_report.txt" >"$work/result.txt"
cmp "$work/result.txt" "$source/examples/sample_report.expected.txt"
echo "$(basename "$zip"): the program, the README and the licence; the sample converts exactly"
