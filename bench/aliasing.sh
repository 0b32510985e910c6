#!/usr/bin/env bash
# The aliasing tables of the distortion and the delays' voicings (a 2 s sine at 48 kHz, amplitude
# 0.5; the half second to 1.5 s under a Blackman window; ±12 Hz around every harmonic and below 20 Hz
# counted as harmonic, the rest as alias; 10·log10 (alias ÷ total)).
#   bench/aliasing.sh BUILD_DIR
set -eu
cmake --build "$1" --target velmorafx_aliasing > /dev/null
"$1/bench/velmorafx_aliasing"
