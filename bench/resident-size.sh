#!/usr/bin/env bash
# The resident memory each prepared processor instance adds: 1 and 8 instances at 48 and 192 kHz,
# each count in a process of its own.
#   bench/resident-size.sh BUILD_DIR
set -eu
cmake --build "$1" --target velmorafx_resident_size > /dev/null
for rate in 48000 192000; do
  for count in 1 8; do
    "$1/bench/velmorafx_resident_size" "$count" "$rate"
  done
done
