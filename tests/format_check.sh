#!/usr/bin/env bash
# Checks that every C++ file is formatted as .clang-format describes: clang-format's dry run
# names each file and line that it would change.
# Usage: format_check.sh PROJECT_DIR
set -euo pipefail
cd "$1"
source tests/require_tools.sh
require_tools clang-format

mapfile -t sources < <(find core cli ui vcl textview web tests bench fuzz -name node_modules -prune \
  -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "Not formatted as .clang-format describes: run clang-format -i on the files above"
  exit 1
fi
echo "${#sources[@]} files formatted as .clang-format describes"
