#!/usr/bin/env python3
"""Checks the include lines of game/ against its layers.

usage: check_layers.py LAYER_MAP SOURCE_ROOT

LAYER_MAP (written by cmake/GameLayers.cmake) has two kinds of lines:
  file LAYER PATH                           PATH relative to SOURCE_ROOT/game
  layer LAYER uses [LAYER...] engine [MODULE... | *]
A file may include files of its own layer, of the layers its layer uses (and those they
use) and the engine modules any of these name; anything else under game/, engine/ or platform/ is an error. Exits 1 and
names every wrong line, 0 when there is none.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_map(path):
    owner, uses, engine = {}, {}, {}
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        words = line.split()
        if not words:
            continue
        if words[0] == "file" and len(words) == 3:
            owner["game/" + words[2]] = words[1]
        elif words[0] == "layer" and len(words) >= 4 and words[2] == "uses" and "engine" in words:
            cut = words.index("engine")
            uses[words[1]] = set(words[3:cut])
            engine[words[1]] = set(words[cut + 1:])
        else:
            sys.exit(f"{path}:{number}: not a layer map line: {line}")
    # A layer reaches what the layers it uses reach, as their libraries link through.
    changed = True
    while changed:
        changed = False
        for layer in uses:
            wider = set(uses[layer])
            for used in uses[layer]:
                if used not in uses:
                    sys.exit(f"{path}: {layer} uses {used}, which is not a layer")
                wider |= uses[used]
                engine[layer] |= engine[used]
            if wider != uses[layer]:
                uses[layer] = wider
                changed = True
    return owner, uses, engine


def problems(owner, uses, engine, root):
    for path, layer in sorted(owner.items()):
        text = (root / path).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            where = f"{path}:{number}: {layer} includes {target}"
            if target.startswith("game/"):
                other = owner.get(target)
                if other is None:
                    yield f"{where}, which is in no layer"
                elif other != layer and other not in uses[layer]:
                    yield f"{where} of {other}, which {layer} does not use"
            elif target.startswith("engine/"):
                module = target.split("/")[1]
                if "*" not in engine[layer] and module not in engine[layer]:
                    yield f"{where}: engine/{module} is not among its engine modules"
            else:
                yield f"{where}: only game/ and engine/ headers may be included"


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    owner, uses, engine = read_map(argv[1])
    found = list(problems(owner, uses, engine, Path(argv[2])))
    for p in found:
        print(p, file=sys.stderr)
    if found:
        print(f"{len(found)} include line(s) point the wrong way (layers: game/CMakeLists.txt)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
