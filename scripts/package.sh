#!/usr/bin/env bash
# Builds the Debian package from the optimised build in ./build (built first where out of date):
#   bash scripts/package.sh   ->   out/velmorafx_<version>_amd64.deb
# It installs the plug-ins where hosts look for every user (/usr/lib/vst3, /usr/lib/lv2), velmorafx
# and velmorafx-standalone in /usr/bin, and the Standalone's desktop entry and icon:
#   sudo apt install ./out/velmorafx_<version>_amd64.deb      and to remove it:   sudo apt remove velmorafx
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" velmorafx_package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack --config "$root/build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; exit 1; }
mkdir -p "$root/out"
rm -f "$root"/out/velmorafx_*_amd64.deb   # one package in out/, this build's
for deb in "$work"/*.deb; do
  mv "$deb" "$root/out/"
  echo "Package: $root/out/$(basename "$deb")"
done
