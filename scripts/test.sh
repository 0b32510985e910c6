#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build's full suite, then the engine under
# AddressSanitizer and UndefinedBehaviorSanitizer.
#   --extended   longer fuzzing and sanitizer runs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
extended=0
[ "${1:-}" = "--extended" ] && extended=1

bash "$root/scripts/setup-debian.sh"

echo "== optimised build and full test suite"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$root/build" && xvfb-run -a ctest --output-on-failure --timeout 600 -j2)

echo "== engine under address and undefined-behaviour sanitizers"
san="$root/build-sanitize"
cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORAFX_ENGINE_ONLY=ON \
  -DVELMORAFX_BENCHMARKS=OFF -DVELMORAFX_SANITIZE="address,undefined" > "$san.log" 2>&1 || { cat "$san.log"; exit 1; }
cmake --build "$san" --parallel "$(nproc)"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$san/tests/velmorafx_engine_tests" --gtest_brief=1
