#!/bin/sh
# Builds and runs every test: the headless suite (unit, scenario), then the browser tests. It
# first installs the Debian packages and npm packages the tests need when some are missing.
# Usage: scripts/test.sh
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
nf_setup test
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset headless >/dev/null
cmake --build --preset headless -j "$jobs"
ctest --preset headless -j "$jobs"
NF_REQUIRE_WEB_TESTS=1 tests/web/run.sh
