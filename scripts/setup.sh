#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
# As root it installs them with apt-get; otherwise it names them and stops.
set -euo pipefail

# chromium and poppler-utils print the colour chart and read the PDF back in the tests;
# mingw-w64, googletest's sources and wine build the Windows programs and run their tests;
# desktop-file-utils checks the desktop entry; dpkg-dev and file work out the Debian package's
# dependencies, and lintian, appstream and man-db check the package; xvfb and xdotool run the
# window on a real X server and drive it as a person would; LibreOffice Calc (without a
# display), Debian's openpyxl and unzip read the workbooks back as players' spreadsheets do;
# emscripten (with node-acorn) compiles the core for the page, and Node.js runs its tests;
# clang-format checks the code's formatting; strace watches the order of a result's writing on the disk; at-spi2-core, python3-pyatspi and
# dbus-x11 read the window as a screen reader does; orca with speech-dispatcher and espeak-ng
# speaks it, in openbox, the window manager that makes a window active.
packages=(cmake make g++ clang-format libgtest-dev libbenchmark-dev qt6-base-dev clang libclang-rt-14-dev
  chromium poppler-utils g++-mingw-w64-x86-64-posix googletest wine64 desktop-file-utils
  dpkg-dev file lintian appstream man-db xvfb xdotool libreoffice-calc-nogui python3-openpyxl
  unzip emscripten node-acorn nodejs strace at-spi2-core python3-pyatspi dbus-x11 orca
  speech-dispatcher speech-dispatcher-espeak-ng espeak-ng openbox)
# npm comes with some Node.js packages and is a package of its own with Debian's.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
echo "Installing ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
