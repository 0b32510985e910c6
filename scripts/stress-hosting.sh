#!/usr/bin/env bash
# Runs the hosting suite (the built plug-ins loaded through JUCE's hosting) N times, default 50, with
# CPU-bound processes beside it, and counts the runs that crash or fail. A race between the plug-in,
# the framework and a host shows up far more often on a busy machine than on a quiet one.
#   scripts/stress-hosting.sh [N] [GTEST_FILTER]
# Environment: STRESS_LOAD (busy processes beside the suite, default 3). Needs the optimised build
# (scripts/build.sh). Exits non-zero when any run did not pass; the logs of those runs are kept.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-50}"
filter="${2:-*}"
binary="$root/build/tests/hosting/velmorafx_hosting_tests"
[ -x "$binary" ] || { echo "no $binary: run scripts/build.sh first"; exit 2; }

logs="$(mktemp -d /tmp/velmorafx-stress.XXXXXX)"
busy=()
for _ in $(seq 1 "${STRESS_LOAD:-3}"); do
  ( while :; do :; done ) &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2> /dev/null' EXIT

crashed=0
failed=0
for i in $(seq 1 "$runs"); do
  log="$logs/run-$i.log"
  start=$(date +%s)
  xvfb-run -a "$binary" --gtest_filter="$filter" --gtest_brief=1 > "$log" 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then
    verdict="passed"
    rm -f "$log"
  elif [ $rc -ge 128 ] || grep -q -E 'Segmentation fault|Aborted|AddressSanitizer' "$log"; then
    verdict="CRASHED (exit $rc), log $log"
    crashed=$((crashed + 1))
  else
    verdict="FAILED (exit $rc), log $log"
    failed=$((failed + 1))
  fi
  echo "run $i of $runs: $verdict in $(( $(date +%s) - start )) s"
done
echo "== $runs runs with ${STRESS_LOAD:-3} busy processes beside them: $crashed crashed, $failed failed"
[ $crashed -eq 0 ] && [ $failed -eq 0 ] && rmdir "$logs"
[ $crashed -eq 0 ] && [ $failed -eq 0 ]
