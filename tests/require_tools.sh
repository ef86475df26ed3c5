# Sourced by a check that needs programs from outside the project: `require_tools TOOL...`
# ends the check with status 77, which CTest counts as skipped (SKIP_RETURN_CODE), naming the
# tools that are missing. scripts/setup.sh installs them all.
require_tools() {
  local missing=()
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if [ ${#missing[@]} -ne 0 ]; then
    echo "skipped: needs ${missing[*]} (scripts/setup.sh installs what the tests need)"
    exit 77
  fi
}
