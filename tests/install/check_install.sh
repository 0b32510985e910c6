#!/usr/bin/env bash
# The build's install rules, through cmake --install: the system layout under a prefix by default,
# the per-user layout under a home folder with the component "user", each complete and where hosts
# and desktops look.
set -euo pipefail
build="$1"
source "$(dirname "$0")/layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/system.log" || { cat "$work/system.log"; exit 1; }
check_layout "$work/prefix" system || { cat "$work/system.log"; exit 1; }
[ ! -e "$work/prefix/.vst3" ] && [ ! -e "$work/prefix/.local" ] || { echo "the user layout was installed by default"; exit 1; }

cmake --install "$build" --component user --prefix "$work/home" > "$work/user.log" || { cat "$work/user.log"; exit 1; }
check_layout "$work/home" user || { cat "$work/user.log"; exit 1; }
[ ! -e "$work/home/lib" ] && [ ! -e "$work/home/bin" ] || { echo "the per-user install holds the system layout"; exit 1; }
echo "install OK"
