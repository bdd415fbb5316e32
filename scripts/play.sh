#!/bin/sh
# Builds and starts the desktop game. Extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset desktop >/dev/null
cmake --build --preset desktop -j "$jobs" --target ninefold
exec build/desktop/platform/desktop/ninefold "$@"
