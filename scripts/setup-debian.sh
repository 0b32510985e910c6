#!/usr/bin/env bash
# Installs what building and testing VelmoraFX needs on Debian 12, skipping what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  juce-modules-source libflac-dev libvorbis-dev libogg-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-numpy python3-pil python3-fonttools python3-xlib
  sox xvfb xauth valgrind lilv-utils strace dpkg-dev desktop-file-utils
)
# Node.js may come from another packaging that bundles npm; Debian's npm would conflict with it.
command -v npm > /dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The panel typeface comes from the npm registry (pinned in package-lock.json).
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -f "$root/package.json" ] && [ ! -d "$root/node_modules/@fontsource/figtree" ]; then
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
fi
