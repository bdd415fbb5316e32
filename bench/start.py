#!/usr/bin/env python3
"""Start time of the headless game against a bare process, measured in the same run.

The game: ninefold-headless from exec to the end of its first frame (a script of `frames 1`,
then `quit`). The yardstick: bench/start/bare_frame, a process that reads the Latin fonts and
draws one frame of the same size. Both are run alternately RUNS times; the medians and their
ratio are printed as one JSON line.

usage: bench/start.py [--runs 21] [--build build/headless]
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time


def timed(cmd, env=None):
    t = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, env=env)
    return (time.perf_counter() - t) * 1000


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=21)
    ap.add_argument("--build", default="build/headless")
    ap.add_argument("--game", help="the game binary (default: the build's ninefold-headless)")
    ap.add_argument("--fonts", default=None, help="font folder (default: the build's copy)")
    a = ap.parse_args()
    game = a.game or os.path.join(a.build, "platform/headless/ninefold-headless")
    bare = os.path.join(a.build, "bench/bare_frame")
    fonts = a.fonts or os.path.join(a.build, "assets/fonts")
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write("frames 1\nquit\n")
        script = f.name
    g, b = [], []
    try:
        for _ in range(a.runs):
            g.append(timed([game, script]))
            b.append(timed([bare, fonts]))
    finally:
        os.unlink(script)
    gm, bm = statistics.median(g), statistics.median(b)
    print(json.dumps({"runs": a.runs, "gameFirstFrameMs": round(gm, 2), "bareFrameMs": round(bm, 2),
                      "ratio": round(gm / bm, 2), "budgetRatio": 3}))


if __name__ == "__main__":
    main()
