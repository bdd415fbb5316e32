#!/bin/sh
# scripts/check_layers.py on a small tree of two layers: the lower one including the upper one,
# or an engine module it does not name, fails naming the line; the tree without those passes.
# usage: check_layers_test.sh SOURCE_ROOT
set -eu
check="$1/scripts/check_layers.py"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/game/Low" "$tmp/game/High"
printf '#pragma once\n#include "engine/core/Math.h"\n' > "$tmp/game/Low/Rule.h"
printf '#include "game/Low/Rule.h"\n#include "engine/scene/Node.h"\n' > "$tmp/game/High/Screen.cpp"
printf '#pragma once\n' > "$tmp/game/High/Screen.h"
printf '#include "game/Low/Rule.h"\n' > "$tmp/game/Low/Rule.cpp"
cat > "$tmp/map" <<MAP
file low Low/Rule.h
file low Low/Rule.cpp
file high High/Screen.h
file high High/Screen.cpp
layer low uses engine core
layer high uses low engine *
MAP

fail() { echo "FAIL: $*"; exit 1; }

python3 "$check" "$tmp/map" "$tmp" || fail "a tree whose includes point down was refused"

# The rules including the screen above them.
printf '#include "game/Low/Rule.h"\n#include "game/High/Screen.h"\n' > "$tmp/game/Low/Rule.cpp"
if python3 "$check" "$tmp/map" "$tmp" 2> "$tmp/out"; then fail "a wrong-way include passed"; fi
grep -q 'game/Low/Rule.cpp:2: low includes game/High/Screen.h of high' "$tmp/out" || fail "no line named: $(cat "$tmp/out")"

# A header-only engine module the lower layer does not name.
printf '#include "game/Low/Rule.h"\n#include "engine/scene/Node.h"\n' > "$tmp/game/Low/Rule.cpp"
if python3 "$check" "$tmp/map" "$tmp" 2> "$tmp/out"; then fail "an engine module outside the layer passed"; fi
grep -q 'game/Low/Rule.cpp:2: .*engine/scene is not among its engine modules' "$tmp/out" || fail "$(cat "$tmp/out")"

# A game file that belongs to no layer.
printf '#include "game/Low/Stray.h"\n' > "$tmp/game/Low/Rule.cpp"
printf '#pragma once\n' > "$tmp/game/Low/Stray.h"
if python3 "$check" "$tmp/map" "$tmp" 2> "$tmp/out"; then fail "an include of a file in no layer passed"; fi
grep -q 'which is in no layer' "$tmp/out" || fail "$(cat "$tmp/out")"
echo "ok"
