#!/usr/bin/env bash
# Installs VelmoraFX from the optimised build in ./build, which it only reads (so a read-only build
# folder installs as well); build it first with `bash scripts/build.sh velmorafx_package`.
#   bash scripts/install.sh [--user|--system] [--build DIR]
# --user (the default): for you only, where your hosts and desktop look: the plug-ins into ~/.vst3
#   and ~/.lv2, velmorafx and velmorafx-standalone into ~/.local/bin, the Standalone's desktop
#   entry and icon into ~/.local/share.
# --system: for every user, under /usr/local (lib/vst3, lib/lv2, bin, share); run it as root.
# The list of what it installed, with the folders it made, is kept in velmorafx/installed-files in
# the data folder (~/.local/share or /usr/local/share) for scripts/uninstall.sh. An install over an
# earlier one removes that one first. DESTDIR, when set, is put in front of every path it writes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/install-places.sh"
places "$@"

if [ ! -f "$build/packaging/cmake_install.cmake" ]; then
  echo "No configured build in $build: run bash scripts/build.sh velmorafx_package first." >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
# The install rules of the build's packaging folder, into a staging folder: they write nothing
# into the build folder (the top-level install script would write its manifest there), and the
# staging folder is where they write (DESTDIR applies to the copy from there).
if ! env -u DESTDIR cmake -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_INSTALL_COMPONENT="$component" \
       -P "$build/packaging/cmake_install.cmake" > "$work/log" 2>&1; then
  cat "$work/log" >&2
  echo "The build in $build is not complete: run bash scripts/build.sh velmorafx_package first." >&2
  exit 1
fi

[ ! -f "$DESTDIR$list" ] || bash "$root/scripts/uninstall.sh" "$@" > /dev/null

# What is installed and which folders are new, for the uninstall; the list names itself too.
mkdir -p "$stage/${listpath%/*}"
touch "$stage/$listpath"
{
  (cd "$stage" && find . -mindepth 1 -type d | sort) | while IFS= read -r dir; do
    [ -d "$DESTDIR$prefix/${dir#./}" ] || echo "folder $prefix/${dir#./}"
  done
  (cd "$stage" && find . ! -type d | sort) | while IFS= read -r file; do
    echo "file $prefix/${file#./}"
  done
} > "$work/list"
mv "$work/list" "$stage/$listpath"

# Existing folders keep their owner and permissions.
mkdir -p "$DESTDIR$prefix"
(cd "$stage" && tar -cf - .) | (cd "$DESTDIR$prefix" && tar -xf - --no-overwrite-dir)
echo "Installed VelmoraFX ($component) under $prefix; the list of its files: $list"
