#!/bin/sh
# Builds the web version (the `web` preset, Debian's Emscripten) and serves it on localhost.
# Usage: scripts/serve-web.sh [PORT]     (default 8000; open http://localhost:PORT/)
set -eu
cd "$(dirname "$0")/.."
port=${1:-8000}
jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH=/usr/share/nodejs
if [ ! -f build/web/CMakeCache.txt ]; then cmake --preset web; fi
cmake --build --preset web -j "$jobs"
unset NODE_PATH
exec node tests/web/server.mjs --root build/web/site --port "$port"
