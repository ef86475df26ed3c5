#!/usr/bin/env bash
# The desktop entry as desktop environments read it: desktop-file-validate finds no error,
# warning or hint.   desktop_entry_check.sh DESKTOP_FILE
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools desktop-file-validate
findings=$(desktop-file-validate "$1" 2>&1) || true
if [ -n "$findings" ]; then
  echo "$findings" >&2
  exit 1
fi
echo "$(basename "$1"): valid"
