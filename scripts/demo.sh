#!/usr/bin/env bash
# The main job: set up, build, and render the built-in demo signal through VelmoraFX.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup-debian.sh"
bash "$root/scripts/build.sh" velmorafx
mkdir -p "$root/out"
"$root/build/source/cli/velmorafx" render "$root/out/demo.wav" --set on0=1 --set delay1Feedback=40 "$@"
echo "Demo render: $root/out/demo.wav"
