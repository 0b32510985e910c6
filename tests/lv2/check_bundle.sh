#!/usr/bin/env bash
# Checks the built LV2 bundle as a host sees it: our URI in the manifest, all 87 parameters
# declared, and lilv able to discover and describe the plug-in.
set -euo pipefail
bundle="$1"
uri="https://marrowick.com/plugins/velmorafx"

grep -q "^<$uri>" "$bundle/manifest.ttl" || { echo "manifest.ttl does not name $uri"; exit 1; }
count=$(grep -c 'a lv2:Parameter' "$bundle/dsp.ttl")
[ "$count" -eq 87 ] || { echo "dsp.ttl declares $count parameters, expected 87"; exit 1; }
grep -q 'a lv2:Plugin , lv2:DelayPlugin , lv2:ReverbPlugin ;' "$bundle/dsp.ttl" || { echo "dsp.ttl declares no delay and reverb class"; exit 1; }
info=$(LV2_PATH="$(dirname "$bundle")" lv2info "$uri" 2>&1) || true
grep -q 'Name: *VelmoraFX' <<< "$info" || { echo "lilv cannot load $uri: $info"; exit 1; }
echo "LV2 bundle OK"
