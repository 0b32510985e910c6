#!/usr/bin/env bash
# Configures and builds the optimised build in ./build (targets given as arguments, default all).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Paths inside the checkout are hashed relative to it, so every clone shares the compiler cache.
export CCACHE_BASEDIR="$root"
mkdir -p "$root/build"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release > "$root/build/configure.log" 2>&1 \
  || { cat "$root/build/configure.log"; exit 1; }
cmake --build "$root/build" --parallel "$(nproc)" ${1:+--target "$@"}
