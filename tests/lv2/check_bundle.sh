#!/usr/bin/env bash
# Checks the built LV2 bundle as a host sees it: our URI in the manifest, all 87 parameters
# declared with their units and choices, and lilv able to discover and describe it: the class hosts
# show and the maintainer's links.
set -euo pipefail
bundle="$1"      # the built VelmoraFX.lv2
# $2: the framework's modules folder
uri="https://marrowick.com/plugins/velmorafx"

grep -q "^<$uri>" "$bundle/manifest.ttl" || { echo "manifest.ttl does not name $uri"; exit 1; }
count=$(grep -c 'a lv2:Parameter' "$bundle/dsp.ttl")
[ "$count" -eq 87 ] || { echo "dsp.ttl declares $count parameters, expected 87"; exit 1; }
grep -q 'a lv2:Plugin , lv2:DelayPlugin , lv2:ReverbPlugin ;' "$bundle/dsp.ttl" || { echo "dsp.ttl declares no delay and reverb class"; exit 1; }
# Units as the value texts show them (the decay held in seconds), and each choice's scale point at the
# choice's index, the value hosts send.
for pair in 'decay units:s' 'mix units:pc' 'slap units:ms' 'lpf units:hz' 'output units:db'; do
  read -r id unit <<< "$pair"
  sed -n "/^plug:$id\$/,/^\$/p" "$bundle/dsp.ttl" | grep -q "units:unit $unit ;" || { echo "dsp.ttl gives $id no unit $unit"; exit 1; }
done
values=$(sed -n '/^plug:delay1Division$/,/^$/p' "$bundle/dsp.ttl" | sed -n 's/.*rdf:value \(.*\) ;/\1/p' | tr '\n' ' ')
[ "$values" = "0 1 2 3 4 5 6 " ] || { echo "delay1Division's scale points are at $values"; exit 1; }
# The framework's copy of the LV2 specification bundles tells lilv the class names, as a host's own
# copy does.
specs="$2/juce_audio_processors/format_types/LV2_SDK/lv2/lv2"
[ -f "$specs/core/lv2core.ttl" ] || { echo "no LV2 core bundle at $specs"; exit 1; }
info=$(LV2_PATH="$(dirname "$bundle"):$specs" lv2info "$uri" 2>&1) || true
grep -q 'Name: *VelmoraFX' <<< "$info" || { echo "lilv cannot load $uri: $info"; exit 1; }
# Hosts show one class, the first in lilv's order; the maintainer's address and site are links of their own.
for line in 'Class: *Delay Plugin$' 'Author Email: *mailto:support@marrowick.com$' 'Author Homepage: *https://marrowick.com$'; do
  grep -q "$line" <<< "$info" || { echo "lv2info does not show '$line':"; echo "$info" | head -8; exit 1; }
done
echo "LV2 bundle OK"
