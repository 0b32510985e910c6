# shellcheck shell=bash
# What an install holds, for the install tests. Sourced.
#   check_layout ROOT system|user   checks that every installed part is under ROOT in that
#                                   layout, that the command-line host runs from there and that
#                                   lilv finds the LV2 plug-in there
check_layout() {
  local root="$1" layout="$2" vst3 lv2 bin share
  if [ "$layout" = user ]; then
    vst3=.vst3 lv2=.lv2 bin=.local/bin share=.local/share
  else
    vst3=lib/vst3 lv2=lib/lv2 bin=bin share=share
  fi
  local path
  for path in "$vst3/VelmoraFX.vst3/Contents/x86_64-linux/VelmoraFX.so" \
              "$lv2/VelmoraFX.lv2/libVelmoraFX.so" "$lv2/VelmoraFX.lv2/manifest.ttl" \
              "$lv2/VelmoraFX.lv2/dsp.ttl" "$lv2/VelmoraFX.lv2/ui.ttl" \
              "$share/applications/com.marrowick.velmorafx.desktop" \
              "$share/icons/hicolor/128x128/apps/com.marrowick.velmorafx.png"; do
    [ -s "$root/$path" ] || { echo "missing from the $layout install: $path"; return 1; }
  done
  for path in "$bin/velmorafx" "$bin/velmorafx-standalone"; do
    [ -x "$root/$path" ] || { echo "missing from the $layout install, or not executable: $path"; return 1; }
  done
  # Output read whole: a reader that stops early would break the writer's pipe.
  local out
  out=$("$root/$bin/velmorafx" programs) && grep -q 'Tape Delay' <<< "$out" \
    || { echo "the installed velmorafx does not run"; return 1; }
  local entry="$root/$share/applications/com.marrowick.velmorafx.desktop"
  desktop-file-validate "$entry" || { echo "the desktop entry is not valid (above)"; return 1; }
  grep -q '^Exec=velmorafx-standalone$' "$entry" || { echo "the desktop entry does not start velmorafx-standalone"; return 1; }
  local uri="https://marrowick.com/plugins/velmorafx"
  out=$(LV2_PATH="$root/$lv2" lv2ls) && grep -qx "$uri" <<< "$out" \
    || { echo "lilv does not find $uri in $root/$lv2"; return 1; }
  out=$(LV2_PATH="$root/$lv2" lv2info "$uri") && grep -q 'Name: *VelmoraFX' <<< "$out" \
    || { echo "lilv cannot describe $uri in $root/$lv2"; return 1; }
}
