#!/usr/bin/env bash
# Lists the symbols a plug-in binary exports and fails on any but the entry points given: a host
# process loads many plug-ins, and an exported symbol of one can stand in for another's.
#   check_exports.sh BINARY SYMBOL...
set -euo pipefail
binary="$1"
shift
expected=$(printf '%s\n' "$@" | sort)
exported=$(nm -D --defined-only --format=posix "$binary" | awk '{ print $1 }' | sort)
if [ "$exported" != "$expected" ]; then
  echo "$binary exports other symbols than its entry points:"
  diff <(echo "$expected") <(echo "$exported") | sed -n 's/^[<>]/&/p' | head -50
  exit 1
fi
echo "$(basename "$binary") exports only: $*"
