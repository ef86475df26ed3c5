#!/usr/bin/env bash
# The project built as others build it, each in a scratch folder removed afterwards:
#   build_check.sh configure SOURCE [CMAKE ARGUMENTS...]
#     configures with the tests off and GoogleTest hidden: the programs need no GoogleTest;
#   build_check.sh install SOURCE
#     builds without the window and the tests, installs into a prefix, and checks that the
#     command line and its man page are where GNUInstallDirs puts them and that the installed
#     program converts the sample. Built as Debian's packaging tools build, with the build type
#     "None", whose flags are the distribution's (here none: the quickest build).
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
mode=$1
source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
configure)
  cmake -S "$source" -B "$work/build" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "$@"
  ;;
install)
  require_tools gzip
  cmake -S "$source" -B "$work/build" -DCMAKE_BUILD_TYPE=None -DZQV2GRID_GUI=OFF \
    -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$work/build" --parallel "$(nproc)" >/dev/null
  cmake --install "$work/build" --prefix "$work/prefix" >/dev/null
  for installed in bin/zqv2grid-cli share/man/man1/zqv2grid-cli.1.gz \
    share/doc/zqv2grid/copyright; do
    [ -f "$work/prefix/$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
  done
  for absent in bin/zqv2grid share/man/man1/zqv2grid.1.gz; do
    [ ! -e "$work/prefix/$absent" ] || { echo "installed without the window: $absent" >&2; exit 1; }
  done
  "$work/prefix/bin/zqv2grid-cli" "$source/examples/sample_report.txt" >"$work/result.txt"
  cmp "$work/result.txt" "$source/examples/sample_report.expected.txt"
  echo "installed: $(cd "$work/prefix" && find . -type f | sort | tr '\n' ' ')"
  ;;
*)
  echo "Usage: build_check.sh configure|install SOURCE [CMAKE ARGUMENTS...]" >&2
  exit 2
  ;;
esac
