#!/usr/bin/env bash
# Reference renders for changes that must keep the sound: record them before the change, compare the
# changed build against them after. The renders (about 45 MB) stay outside the checkout.
#   bench/reference-renders.sh record DIR     builds the optimised build's tool and records into DIR
#   bench/reference-renders.sh compare DIR    builds it again and compares; fails on any difference
#                                             above 1e-6 of full scale, printing each render's largest
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -eq 2 ] && { [ "$1" = record ] || [ "$1" = compare ]; } || { echo "usage: $0 record|compare DIR" >&2; exit 2; }
bash "$root/scripts/build.sh" velmorafx_reference_renders > /dev/null
"$root/build/bench/velmorafx_reference_renders" "$1" "$2"
