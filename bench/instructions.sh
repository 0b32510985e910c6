#!/usr/bin/env bash
# Instructions per stereo sample of Engine::process for each engine benchmark matching a filter,
# counted by callgrind: repeatable where timings on a shared machine are not.
#   bench/instructions.sh BUILD_DIR [FILTER]
set -eu
bench="$1/bench/velmorafx_engine_bench"
filter="${2:-.}"
out=$(mktemp)
for name in $("$bench" --benchmark_list_tests --benchmark_filter="$filter"); do
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*Engine::process*' \
    "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 > /dev/null 2>&1
  total=$(callgrind_annotate "$out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
  # Blocks: the calls into Engine::process, summed from the raw profile (callgrind_annotate's call
  # trees print them with thousands separators, and not always on the first line naming the callee).
  id=$(grep -oE 'fn=\([0-9]+\) velmorafx::Engine::process\(' "$out" | head -n1 | grep -oE '[0-9]+' | head -n1)
  blocks=$(awk -v id="cfn=($id)" 'index($0, id) == 1 { want = 1; next } want && /^calls=/ { split($1, a, "="); sum += a[2]; want = 0 } END { print sum }' "$out")
  # A benchmark named NAME/block:N runs blocks of N samples; the others blocks of 512.
  size=512
  [[ "$name" =~ /block:([0-9]+)$ ]] && size="${BASH_REMATCH[1]}"
  awk -v n="$name" -v t="$total" -v b="$blocks" -v s="$size" 'BEGIN { printf "%-40s %8.0f instructions per stereo sample\n", n, t / (b * s) }'
done
rm -f "$out"
