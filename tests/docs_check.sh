#!/usr/bin/env bash
# Checks that the man pages, the package's description, the metainfo and the README name the formats and options the programs take, as
# the programs themselves list them.
# Usage: docs_check.sh PROJECT_DIR CLI [WINDOW]
set -euo pipefail
project=$1
cli=$2
window=${3:-}
failures=0

missing() {
  echo "$1 does not name $2"
  failures=$((failures + 1))
}

# A name as a man page writes it: every hyphen escaped.
man_form() { printf '%s' "${1//-/\\-}"; }

# The options a --help text lists: the words starting with "-" at the head of its lines.
options_of() { grep -oE '^ +-[-a-zA-Z]+(, -[-a-zA-Z]+)?' | tr -d ' ' | tr ',' '\n'; }

# The formats, as the unknown-format message lists them: "... (text, tsv, ...)".
formats=$({ "$cli" --format '?' - </dev/null 2>&1 || true; } | sed -nE 's/.*unknown format .*\((.*)\)$/\1/p' |
  tr -d ' ' | tr ',' '\n')
[ -n "$formats" ] || { echo "the converter listed no formats"; exit 1; }

cli_man="$project/packaging/zqv2grid-cli.1"
readme="$project/README.md"
for format in $formats; do
  grep -qE "^\.BR? $format( ,)?$" "$cli_man" || missing "$cli_man" "the format $format"
  grep -qF "\`$format\`" "$readme" || missing "$readme" "the format \`$format\`"
done
# Every other place that lists the formats for readers: the package's description, the
# AppStream metainfo and the window's man page, each naming every format as a word.
cpack_description=$(sed -n '/CPACK_DEBIAN_PACKAGE_DESCRIPTION/,/")/p' "$project/packaging/CMakeLists.txt")
[ -n "$cpack_description" ] || missing "packaging/CMakeLists.txt" "the package's description"
for format in $formats; do
  grep -qiw "$format" <<<"$cpack_description" || missing "the package's description" "the format $format"
  for listing in "$project/packaging/org.zqv2grid.zqv2grid.metainfo.xml" "$project/packaging/zqv2grid.1"; do
    grep -qiw "$format" "$listing" || missing "$listing" "the format $format"
  done
done

synopsis="zqv2grid-cli [--format $(echo $formats | tr ' ' '|')]"
grep -qF "$synopsis" "$readme" || missing "$readme" "the formats in its synopsis: $synopsis"

for option in $("$cli" --help | options_of); do
  grep -qF -- "$(man_form "$option")" "$cli_man" || missing "$cli_man" "the option $option"
  grep -qF -- "$option" "$readme" || missing "$readme" "the option $option"
done

if [ -n "$window" ]; then
  window_man="$project/packaging/zqv2grid.1"
  for option in $(QT_QPA_PLATFORM=offscreen "$window" --help 2>/dev/null | options_of); do
    grep -qF -- "$(man_form "$option")" "$window_man" || missing "$window_man" "the option $option"
  done
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the man pages and the README name every format and option"
