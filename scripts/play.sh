#!/bin/sh
# Builds and starts the desktop game, installing the Debian packages it needs when some are
# missing. Extra arguments go to the game.
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
nf_setup play
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset desktop >/dev/null
cmake --build --preset desktop -j "$jobs" --target ninefold
exec build/desktop/platform/desktop/ninefold "$@"
