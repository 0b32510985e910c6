#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build's full suite, the engine under
# AddressSanitizer and UndefinedBehaviorSanitizer, the processor and the plug-in binaries under
# AddressSanitizer with host-like blocks, program changes racing the audio thread under
# ThreadSanitizer, and a time-boxed fuzzing run of the saved-state reader.
#   --extended   longer fuzzing and sanitizer runs
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
extended=0
[ "${1:-}" = "--extended" ] && extended=1
# Every build folder of this checkout shares the compiler cache with other clones.
export CCACHE_BASEDIR="$root"
# The sanitizer builds carry debug information; let them share the cache across clones too.
export CCACHE_NOHASHDIR=1

bash "$root/scripts/setup-debian.sh"

# A test that decides by itself not to run can hide a fault, and neither CTest nor GoogleTest fails a
# run for it: runs a test command and fails it when it reports any test skipped, as either words it.
without_skips() {
  local log status
  log="$(mktemp)"
  set +e
  "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  if grep -qE '^\[  SKIPPED \]|\*\*\*Skipped|\(Skipped\)$' "$log"; then
    echo "== skipped tests count as failures:"
    grep -E '^\[  SKIPPED \] [A-Za-z]|: Skipped$|\*\*\*Skipped|\(Skipped\)$' "$log" || true
    status=1
  fi
  rm -f "$log"
  return "$status"
}

echo "== optimised build and full test suite"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
(cd "$root/build" && without_skips xvfb-run -a ctest --output-on-failure --timeout 600 -j2)

echo "== the build's LV2 description step with a display that goes away"
# Relinks the LV2 plug-in in ./build, so it runs after the suite that loads it.
bash "$root/tests/build/lv2_step_without_display.sh" "$root/build"

echo "== the README's install steps, from a read-only checkout, and the Debian package they make"
bash "$root/tests/install/readme_install.sh"

echo "== engine under address and undefined-behaviour sanitizers"
san="$root/build-sanitize"
cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORAFX_ENGINE_ONLY=ON \
  -DVELMORAFX_BENCHMARKS=OFF -DVELMORAFX_SANITIZE="address,undefined" > "$san.log" 2>&1 || { cat "$san.log"; exit 1; }
cmake --build "$san" --parallel "$(nproc)"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 without_skips "$san/tests/velmorafx_engine_tests" --gtest_brief=1

# The sanitizer builds below share the compiler cache between clones, as scripts/build.sh does.
export CCACHE_BASEDIR="$root"

echo "== the processor, the editor and the plug-in binaries under the address sanitizer, with blocks as hosts hand them over"
# Every channel of every block is its own allocation of exactly the block's length, so one sample
# read or written past a block ends the run; the processor's, the editor's and the command-line
# host's tests run whole; the hosting suite loads the plug-ins built the same way; the display
# release meets the framework's run loop with the display's input pending.
asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORAFX_SANITIZE=address \
  -DVELMORAFX_BENCHMARKS=OFF > "$asan.log" 2>&1 || { cat "$asan.log"; exit 1; }
cmake --build "$asan" --parallel "$(nproc)" --target velmorafx_plugin_tests velmorafx_hosting_tests velmorafx_windowing_tests
export ASAN_OPTIONS=detect_leaks=0:halt_on_error=1:abort_on_error=1
without_skips xvfb-run -a "$asan/tests/velmorafx_plugin_tests" --gtest_brief=1
# On a screen large enough for the fitted editor's windows to be read back.
VELMORAFX_SCREEN_OF_ITS_OWN=1 without_skips xvfb-run -a -s "-screen 0 2400x1600x24" \
  "$asan/tests/hosting/velmorafx_hosting_tests" --gtest_brief=1
without_skips xvfb-run -a "$asan/tests/velmorafx_windowing_tests" --gtest_filter='DisplayRelease.ReleasesSafely*' --gtest_brief=1
unset ASAN_OPTIONS

echo "== program changes against the audio thread under the thread sanitizer"
tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORAFX_SANITIZE=thread \
  -DVELMORAFX_BENCHMARKS=OFF > "$tsan.log" 2>&1 || { cat "$tsan.log"; exit 1; }
cmake --build "$tsan" --parallel "$(nproc)" --target velmorafx_plugin_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 without_skips timeout 600 \
  "$tsan/tests/velmorafx_plugin_tests" --gtest_filter='ProgramRace.*' --gtest_brief=1

echo "== saved-state fuzzing"
# New coverage goes to the scratch corpus in the build folder; tests/fuzz/corpus holds the seeds and
# every input that once found a fault. A finding is written to build-fuzz/findings/.
fuzz="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORAFX_FUZZ=ON \
  -DVELMORAFX_BENCHMARKS=OFF > "$fuzz.log" 2>&1 || { cat "$fuzz.log"; exit 1; }
cmake --build "$fuzz" --parallel "$(nproc)" --target velmorafx_state_fuzzer
# CI fuzzes for a minute; --extended runs a million inputs, however long they take on this machine.
budget=(-max_total_time=60)
cap=360
[ $extended = 1 ] && budget=(-runs=1000000) && cap=14400
mkdir -p "$fuzz/corpus" "$fuzz/findings"
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 timeout $cap \
  "$fuzz/tests/fuzz/velmorafx_state_fuzzer" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -dict="$root/tests/fuzz/state.dict" -artifact_prefix="$fuzz/findings/" \
  "$fuzz/corpus" "$root/tests/fuzz/corpus"
