#!/usr/bin/env python3
"""Start time of the game against a bare process, measured in the same run.

Headless: ninefold-headless from exec to the end of its first frame (the answer to a query sent
after `frames 1`), against bench/start/bare_frame, a process that reads the Latin fonts, draws
one frame of the same size and says so. Each is also timed to its exit (the app's teardown and
its temporary data folder's removal are not part of a start, but are printed). Desktop (--desktop, under a private Xvfb with SDL_AUDIODRIVER=dummy):
ninefold from exec to its first present (NF_QUIT_AFTER_FRAMES=1 makes it say so, then quit),
against bench/start/bare_window.c, a bare SDL window's first present (built here with
sdl2-config), each also timed to its exit. The programs
are run alternately RUNS times; the medians and their ratio are printed as JSON lines.

usage: bench/start.py [--runs 21] [--build build/headless] [--desktop build/desktop/platform/desktop/ninefold]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def until_line(cmd, send=None, marker="", env=None):
    """Milliseconds from exec to the program's first line of output holding `marker`, and to its exit."""
    t = time.perf_counter()
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE if send else None, stdout=subprocess.PIPE, text=True, env=env)
    if send:
        p.stdin.write(send)
        p.stdin.flush()
    while True:
        line = p.stdout.readline()
        if not line:
            raise RuntimeError("%s never said %r" % (cmd[0], marker))
        if marker in line:
            break
    first = (time.perf_counter() - t) * 1000
    if send:
        p.stdin.write("quit\n")
        p.stdin.close()
    p.stdout.read()
    if p.wait() != 0:
        raise RuntimeError("%s failed" % cmd[0])
    return first, (time.perf_counter() - t) * 1000


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=21)
    ap.add_argument("--build", default="build/headless")
    ap.add_argument("--game", help="the game binary (default: the build's ninefold-headless)")
    ap.add_argument("--fonts", default=None, help="font folder (default: the build's copy)")
    ap.add_argument("--desktop", help="also time this desktop binary against a bare SDL window")
    a = ap.parse_args()
    game = a.game or os.path.join(a.build, "platform/headless/ninefold-headless")
    bare = os.path.join(a.build, "bench/bare_frame")
    fonts = a.fonts or os.path.join(a.build, "assets/fonts")
    g, b, ge, be = [], [], [], []
    for _ in range(a.runs):
        first, end = until_line([game, "-"], "frames 1\nscreens\n")
        g.append(first)
        ge.append(end)
        first, end = until_line([bare, fonts])
        b.append(first)
        be.append(end)
    gm, bm = statistics.median(g), statistics.median(b)
    print(json.dumps({"runs": a.runs, "gameFirstFrameMs": round(gm, 2), "bareFrameMs": round(bm, 2),
                      "ratio": round(gm / bm, 2), "budgetRatio": 3,
                      "gameExitMs": round(statistics.median(ge), 2), "bareExitMs": round(statistics.median(be), 2)}))
    if a.desktop:
        desktop(a.desktop, a.runs)


def desktop(game, runs):
    here = os.path.dirname(os.path.abspath(__file__))
    work = tempfile.mkdtemp()
    display = ":%d" % (100 + os.getpid() % 800)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        bare = os.path.join(work, "bare_window")
        flags = subprocess.run(["sdl2-config", "--cflags", "--libs"], check=True, capture_output=True, text=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", bare, os.path.join(here, "start/bare_window.c")] + flags, check=True)
        time.sleep(1)
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", NF_QUIT_AFTER_FRAMES="1")
        g, b, ge, be = [], [], [], []
        for i in range(runs):
            data = os.path.join(work, "data%d" % i)  # a first launch every time
            first, end = until_line([game, "--data", data], marker="first frame presented", env=env)
            g.append(first)
            ge.append(end)
            first, end = until_line([bare], marker="presented", env=env)
            b.append(first)
            be.append(end)
        gm, bm = statistics.median(g), statistics.median(b)
        print(json.dumps({"runs": runs, "desktopFirstPresentMs": round(gm, 2), "bareWindowMs": round(bm, 2),
                          "ratio": round(gm / bm, 2), "budgetRatio": 1.5,
                          "desktopExitMs": round(statistics.median(ge), 2), "bareExitMs": round(statistics.median(be), 2)}))
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
