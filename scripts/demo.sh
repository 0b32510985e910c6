#!/usr/bin/env bash
# The main job: set up, build, render the built-in demo signal through VelmoraFX and take a picture of
# its panel.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" velmorafx
mkdir -p "$root/out"
"$root/build/source/cli/velmorafx" render "$root/out/demo.wav" --force --set on0=1 --set delay1Feedback=40 "$@"
echo "Demo render: $root/out/demo.wav"
"$root/build/source/cli/velmorafx" screenshot "$root/out/panel.png"
echo "Panel screenshot: $root/out/panel.png"
