#!/bin/sh
# The browser tests: builds the web preset (and the headless harness for reference pictures)
# when needed, then runs the Playwright tests against the system's Chromium; each test file
# serves the build itself (server.mjs). Without Chromium the tests are skipped, except in CI or
# when NF_REQUIRE_WEB_TESTS=1, where that is a failure.
# Usage: tests/web/run.sh [test files...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"

required=0
case "${CI:-}" in "" | 0 | false) ;; *) required=1 ;; esac
[ "${NF_REQUIRE_WEB_TESTS:-0}" = 1 ] && required=1

missing=""
command -v chromium >/dev/null 2>&1 || command -v chromium-browser >/dev/null 2>&1 || missing="chromium"
if [ -n "$missing" ]; then
  if [ "$required" = 1 ]; then
    echo "tests/web: chromium is not installed, and the browser tests are required here" >&2
    exit 1
  fi
  echo "tests/web: skipped (chromium is not installed: apt-get install chromium)"
  exit 0
fi
for tool in node npm emcc; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "tests/web: $tool is missing (see .ci/run)" >&2
    exit 1
  }
done

jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web/CMakeCache.txt ]; then cmake --preset web >/dev/null; fi
cmake --build --preset web -j "$jobs"
if [ -z "${NF_HEADLESS:-}" ]; then
  if [ ! -f build/headless/CMakeCache.txt ]; then cmake --preset headless >/dev/null; fi
  cmake --build --preset headless -j "$jobs" --target ninefold-headless
fi
unset NODE_PATH

cd "$here"
if [ ! -d node_modules/playwright-core ]; then npm ci --no-audit --no-fund; fi
if [ "$#" -eq 0 ]; then set -- *.test.mjs; fi
exec node --test --test-concurrency=2 "$@"
