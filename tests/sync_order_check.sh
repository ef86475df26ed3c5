#!/usr/bin/env bash
# A result written with -o reaches the disk before it takes the file's name: the temporary file
# is synced before it is renamed, and the folder after, as the system calls show it (strace).
#   sync_order_check.sh ZQV2GRID_CLI REPORT
set -euo pipefail
source "$(dirname "$0")/require_tools.sh"
require_tools strace
cli=$1
report=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$work"
if ! strace -f -o trace -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 \
  "$cli" -o out.txt "$report" 2>strace.err; then
  grep -q "ptrace" strace.err && { echo "skipped: strace cannot trace here"; exit 77; }
  cat strace.err >&2
  exit 1
fi
awk '
  /openat\(.*\.part", .*O_CREAT/ { part = $NF }
  part != "" && $0 ~ ("f(data)?sync\\(" part "\\)") { synced = 1 }
  /rename.*\.part", "out\.txt"\) = 0/ { renamed = 1; if (!synced) { print "renamed before it was synced"; exit 1 } }
  renamed && /openat\(AT_FDCWD, "\.", .*O_DIRECTORY/ { folder = $NF }
  renamed && folder != "" && $0 ~ ("fsync\\(" folder "\\)") { folderSynced = 1 }
  END {
    if (!renamed) { print "the result was not renamed into place"; exit 1 }
    if (!folderSynced) { print "the folder was not synced after the rename"; exit 1 }
  }' trace
cmp out.txt "$(dirname "$report")/sample_report.expected.txt"
echo "synced, renamed into place, the folder synced"
