#!/usr/bin/env bash
# Makes the Debian package of a build folder and checks it as a system meets it: lintian finds
# no error, its metainfo, desktop entry and man pages are clean, its dependencies were worked
# out, and the programs unpacked from it convert the sample report.
#   package_check.sh BUILD_FOLDER SOURCE_FOLDER
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools cpack lintian dpkg-deb appstreamcli desktop-file-validate man
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
packages=("$work"/*.deb)
deb=${packages[0]}
echo "package: $(basename "$deb")"
lintian --fail-on error "$deb"

dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6 (>=' ||
  { echo "no computed dependency on Qt" >&2; exit 1; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$root/usr/share/applications/zqv2grid.desktop"
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings" >&2; exit 1; }
done
for png in "$source"/ui/icons/zqv2grid-*.png; do
  size=${png##*-}
  size=${size%.png}
  cmp -s "$png" "$root/usr/share/icons/hicolor/${size}x${size}/apps/zqv2grid.png" ||
    { echo "no ${size}x${size} icon" >&2; exit 1; }
done

# The metainfo's release is the programs' version.
version=$("$root/usr/bin/zqv2grid-cli" --version | cut -d' ' -f2)
grep -qF "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
  { echo "the metainfo has no release $version" >&2; exit 1; }

# The command line converts the sample exactly.
"$root/usr/bin/zqv2grid-cli" "$source/examples/sample_report.txt" >"$work/result.txt"
cmp "$work/result.txt" "$source/examples/sample_report.expected.txt"

# The window answers --version, and converts the report it is given: it is still running,
# showing the result, when it is stopped.
export QT_QPA_PLATFORM=offscreen
"$root/usr/bin/zqv2grid" --version | grep -q '^zqv2grid [0-9]'
status=0
timeout 3 "$root/usr/bin/zqv2grid" "$source/examples/sample_report.txt" 2>/dev/null || status=$?
[ "$status" -eq 124 ] || { echo "the window ended with status $status" >&2; exit 1; }
echo "package checked"
