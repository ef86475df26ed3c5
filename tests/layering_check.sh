#!/usr/bin/env bash
# Checks that includes follow the layers: in the core each folder includes only its own and the
# folders below it, and nothing but the standard library from outside; the text view stands on
# Qt and core/text alone; the VCL-style layer on the text view, core/text and core/files.
# Usage: layering_check.sh PROJECT_DIR
set -euo pipefail
cd "$1"

core_layers=(text files tables report diagnosis result formats convert)
failures=0

complain() {
  echo "$1: includes $2, $3"
  failures=$((failures + 1))
}

# Prints "file include" for every include of the files below a folder: the project's own as
# their path ("core/text/text_ops.h"), the system's in angle brackets ("<QString>").
includes_of() {
  grep -rHoE '^#include [<"][^>"]+[>"]' --include='*.h' --include='*.cpp' "$1" |
    sed -E -e 's/:#include "([^"]+)"$/ \1/' -e 's/:#include (<[^>]+>)$/ \1/'
}

level_of() {
  local i
  for i in "${!core_layers[@]}"; do
    [ "${core_layers[$i]}" = "$1" ] && echo "$i" && return
  done
  echo -1
}

for i in "${!core_layers[@]}"; do
  while read -r file header; do
    case "$header" in
      core/*)
        layer=${header#core/}
        layer=${layer%%/*}
        [ "$(level_of "$layer")" -le "$i" ] || complain "$file" "$header" "a higher layer"
        ;;
      \<Q*) complain "$file" "$header" "which is Qt" ;;
      \<*) ;;
      *) complain "$file" "$header" "which is not part of the core" ;;
    esac
  done < <(includes_of "core/${core_layers[$i]}")
done

check_front() {
  local folder=$1 allowed=$2
  while read -r file header; do
    case "$header" in
      core/* | textview/* | vcl/* | ui/* | cli/*)
        [[ "$header" =~ ^($allowed)/ ]] || complain "$file" "$header" "outside what $folder stands on"
        ;;
    esac
  done < <(includes_of "$folder")
}
check_front textview 'textview|core/text'
check_front vcl 'vcl|textview|core/text|core/files'
check_front cli 'cli|core/text|core/files|core/tables|core/report|core/diagnosis|core/result|core/formats|core/convert'
check_front web 'web|core/text|core/files|core/tables|core/report|core/diagnosis|core/result|core/formats|core/convert'

if [ "$failures" -ne 0 ]; then
  echo "$failures faults against the layers"
  exit 1
fi
echo "every include follows the layers"
