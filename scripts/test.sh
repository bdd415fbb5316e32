#!/bin/sh
# Builds and runs every test: the headless suite (unit, scenario), then the browser tests when
# the web build and its tools are present. Usage: scripts/test.sh
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset headless >/dev/null
cmake --build --preset headless -j "$jobs"
ctest --preset headless -j "$jobs"
if [ -x tests/web/run.sh ]; then
  tests/web/run.sh
fi
