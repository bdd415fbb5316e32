#!/bin/sh
# Builds the libFuzzer targets (preset fuzz: clang 14 with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) from its seed corpus in
# fuzz/corpus/. Prints the runs and findings per target; exits 1 on any finding, keeping the
# input that found it. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
targets=${*:-$(cd fuzz/corpus && ls)}
work=$(mktemp -d "${TMPDIR:-/tmp}/ninefold-fuzz-XXXXXX")
findings=0
for t in $targets; do
  mkdir -p "$work/$t/corpus" "$work/$t/found"
  cp fuzz/corpus/"$t"/* "$work/$t/corpus/"
  status=0
  build/fuzz/fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/$t/found/" "$work/$t/corpus" >"$work/$t/log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log" | tail -n 1)
  found=$(ls "$work/$t/found" | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    findings=$((findings + 1))
    echo "fuzz: $t: ${runs:-?} runs, FINDING (status $status), inputs in $work/$t/found, log $work/$t/log"
    grep -m 3 -E "ERROR|runtime error|Deadly|SUMMARY" "$work/$t/log" || true
  else
    echo "fuzz: $t: ${runs:-?} runs in ${seconds} s, no finding"
  fi
done
if [ "$findings" -ne 0 ]; then
  echo "fuzz: $findings target(s) with findings"
  exit 1
fi
rm -rf "$work"
