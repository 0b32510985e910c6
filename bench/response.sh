#!/usr/bin/env bash
# The distortion's small-signal response table: "Warm" at drive 0, a sine at -40 dBFS alone through
# the distortion, its gain relative to 1 kHz at 44.1, 48, 88.2 and 96 kHz.
#   bench/response.sh BUILD_DIR
set -eu
cmake --build "$1" --target velmorafx_response > /dev/null
"$1/bench/velmorafx_response"
