#!/usr/bin/env bash
# Installs the build into a temporary prefix and into a temporary home, as the README tells users
# to, and checks that each plug-in lands where hosts look for it.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/system.log"
for path in lib/vst3/VelmoraFX.vst3/Contents/x86_64-linux/VelmoraFX.so lib/lv2/VelmoraFX.lv2/manifest.ttl bin/velmorafx; do
  [ -e "$work/prefix/$path" ] || { echo "missing after the install: $path"; cat "$work/system.log"; exit 1; }
done
[ ! -e "$work/prefix/.vst3" ] || { echo "the user component was installed by default"; exit 1; }

cmake --install "$build" --component user --prefix "$work/home" > "$work/user.log"
for path in .vst3/VelmoraFX.vst3 .lv2/VelmoraFX.lv2/manifest.ttl; do
  [ -e "$work/home/$path" ] || { echo "missing after the per-user install: $path"; cat "$work/user.log"; exit 1; }
done
echo "install OK"
