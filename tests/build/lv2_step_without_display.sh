#!/usr/bin/env bash
# The build's LV2 description step (JUCE's helper loads the plug-in and makes its editor to write
# the .ttl files) must never need, touch or depend on an X display. Relinks the LV2 plug-in of an
# up-to-date build, which reruns only that step, with DISPLAY pointing at an X server that stops
# answering and is then killed mid-build, and checks that the build succeeds, that nothing in it
# tried to reach an X server, and that the description is the one the build wrote before.
#   tests/build/lv2_step_without_display.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
bundle=$(find "$build/source/plugin/VelmoraFX_artefacts" -maxdepth 3 -type d -name VelmoraFX.lv2 | head -1)
[ -n "$bundle" ] && [ -f "$bundle/libVelmoraFX.so" ] || { echo "no built LV2 bundle in $build"; exit 1; }
work=$(mktemp -d)
server=""
cleanup() {
  [ -z "$server" ] || kill -KILL "$server" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number nothing holds (a killed server leaves its lock and socket behind; they are ours
# to clear only for the number we take).
number=""
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then number=$n; break; fi
done
[ -n "$number" ] || { echo "no free display number"; exit 1; }
Xvfb ":$number" -nolisten tcp -screen 0 640x480x24 > "$work/xvfb.log" 2>&1 &
server=$!
disown "$server"   # killed on purpose: no notice of it from the shell
for _ in $(seq 500); do [ -S "/tmp/.X11-unix/X$number" ] && break; sleep 0.01; done
[ -S "/tmp/.X11-unix/X$number" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
# The server stops answering: a client that connects now waits for it, as on a server hanging on
# its way out.
kill -STOP "$server"

mkdir "$work/before"
cp "$bundle"/*.ttl "$work/before/"
rm "$bundle/libVelmoraFX.so"

# Killed mid-build: as soon as the plug-in is linked again, while the description is written.
( for _ in $(seq 6000); do [ -e "$bundle/libVelmoraFX.so" ] && break; sleep 0.01; done
  sleep 0.5
  kill -KILL "$server" 2> /dev/null || true ) &
killer=$!

status=0
DISPLAY=":$number" timeout 300 strace -f -qq -e trace=connect -o "$work/trace" \
  cmake --build "$build" --target VelmoraFX_LV2 > "$work/build.log" 2>&1 || status=$?
wait "$killer" || true
kill -KILL "$server" 2> /dev/null || true
while kill -0 "$server" 2> /dev/null; do sleep 0.01; done
server=""
rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"

[ $status -eq 0 ] || { echo "the build failed ($status) with a display that went away:"; tail -20 "$work/build.log"; exit 1; }
if grep -E 'X11-unix|sin6?_port=htons\(60[0-9][0-9]\)' "$work/trace"; then
  echo "the build tried to reach an X server (above)"
  exit 1
fi
grep -q 'juce_lv2_helper\|lv2helper\|Linking' "$work/build.log" || { echo "the build did not rerun the description step:"; cat "$work/build.log"; exit 1; }
for file in manifest.ttl dsp.ttl ui.ttl; do
  cmp -s "$work/before/$file" "$bundle/$file" || { echo "$file differs from the one the build wrote before:"; diff "$work/before/$file" "$bundle/$file" | head; exit 1; }
done
# The description itself: our URI, every parameter with our classes, and the resizable editor.
grep -q '^<https://marrowick.com/plugins/velmorafx>' "$bundle/manifest.ttl" || { echo "manifest.ttl names no plug-in"; exit 1; }
[ "$(grep -c 'a lv2:Parameter' "$bundle/dsp.ttl")" -eq 87 ] || { echo "dsp.ttl does not declare 87 parameters"; exit 1; }
grep -q 'lv2:DelayPlugin , lv2:ReverbPlugin' "$bundle/dsp.ttl" || { echo "dsp.ttl was not completed"; exit 1; }
grep -q 'ui:resize ,' "$bundle/ui.ttl" || { echo "ui.ttl does not offer the resizable editor"; exit 1; }
echo "LV2 description step OK without a display"
