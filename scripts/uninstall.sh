#!/usr/bin/env bash
# Removes what scripts/install.sh installed, as its list says: every file, then each folder the
# install made, where nothing else has been put into it since.
#   bash scripts/uninstall.sh [--user|--system]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/install-places.sh"
places "$@"

if [ ! -f "$DESTDIR$list" ]; then
  echo "VelmoraFX is not installed ($component): there is no $list"
  exit 0
fi
mapfile -t entries < "$DESTDIR$list"
for entry in "${entries[@]}"; do
  case "$entry" in
    "file "*) rm -f -- "$DESTDIR${entry#file }" ;;
  esac
done
# Deepest first, so a folder is empty by the time its turn comes.
for entry in "${entries[@]}"; do
  case "$entry" in
    "folder "*) echo "${entry#folder }" ;;
  esac
done | sort -r | while IFS= read -r folder; do
  rmdir -- "$DESTDIR$folder" 2> /dev/null || true
done
echo "Removed VelmoraFX ($component) from $prefix"
