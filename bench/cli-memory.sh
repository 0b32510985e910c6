#!/usr/bin/env bash
# The command-line render's resident memory on a long file: it streams, so an hour takes no more than
# a second. Writes MINUTES of stereo 16-bit noise at 48 kHz (an hour by default, 690 MB) and renders it
# to 32-bit float (1.4 GB) in a temporary folder, then prints the peak resident size and the speed.
#   bench/cli-memory.sh BUILD_DIR [MINUTES] [CLI]     (CLI: another build's velmorafx to compare)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [MINUTES] [CLI]" >&2; exit 2; }
minutes="${2:-60}"
cmake --build "$1" --target velmorafx > /dev/null
cli="${3:-$1/source/cli/velmorafx}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$work/in.wav" "$minutes" "$cli" "$work/out.wav" <<'PY'
import os, resource, struct, subprocess, sys, time
path, minutes, cli, out = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
rate, frames = 48000, int(48000 * 60 * minutes)
data = frames * 4
with open(path, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + data) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 2, rate, rate * 4, 4, 16))
    f.write(b"data" + struct.pack("<I", data))
    chunk = os.urandom(1 << 22)
    left = data
    while left > 0:
        f.write(chunk[: min(left, len(chunk))])
        left -= len(chunk)
started = time.time()
run = subprocess.run([cli, "render", path, out, "--set", "on0=on", "--tail", "0"], stdout=subprocess.DEVNULL)
seconds = time.time() - started
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024.0
if run.returncode != 0:
    sys.exit("the render failed")
print("%g min stereo at 48 kHz: peak resident %.1f MB, %.1f s (%.0f x real time), output %.0f MB"
      % (minutes, peak, seconds, minutes * 60 / seconds, os.path.getsize(out) / 1e6))
PY
