#!/bin/sh
# The robustness pass, outside the default test run: the kill soak (SIGKILL at random instants
# of real play, every relaunch checked), each libFuzzer target from its seed corpus, and the
# sanitizer soak of whole bot games. Every part runs even when an earlier one failed; the exit
# status is 1 when any of them found something.
# Usage: scripts/robustness.sh [short|long]   (short, what CI runs: 300 kills, 60 s per fuzz
# target, 3 games; long: 2,000 kills, 10 minutes per target, 20 games)
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
nf_setup test  # the test packages include clang 14 and its libFuzzer runtime
case ${1:-short} in
  short) kills=300 seconds=60 games=3 ;;
  long) kills=2000 seconds=600 games=20 ;;
  *) echo "usage: scripts/robustness.sh [short|long]" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset headless >/dev/null
cmake --build --preset headless -j "$jobs" --target ninefold-headless >/dev/null
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target ninefold-headless >/dev/null
status=0
python3 tools/soak/kill_soak.py --kills "$kills" --folders 3 || status=1
scripts/fuzz.sh "$seconds" || status=1
python3 tools/soak/sanitizer_soak.py --games "$games" || status=1
exit "$status"
