#!/usr/bin/env python3
"""Resident memory of the headless game after minutes of play.

Drives ninefold-headless through its script protocol as a returning player would: square games
one after another (each drop a fitting one, the level-up popup collected, the rescue declined, a
new game from the level-complete dialog), until MINUTES of game time have passed. Prints the
resident memory (VmRSS) at the first frame and at the end, with the yardstick of the same run:
a bare process of the same build that only read its fonts (the harness right after launch).

usage: bench/play_memory.py [--minutes 10] [--binary build/headless/platform/headless/ninefold-headless]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Harness:
    def __init__(self, binary, data, size):
        self.p = subprocess.Popen([binary, "--data", data, "--size"] + size.split("x"), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def ask(self, line):
        self.send(line)
        out = self.p.stdout.readline()
        if not out:
            raise RuntimeError("harness ended: " + self.p.stderr.read())
        return json.loads(out)

    def sync(self):
        # A command that answers, so that everything sent before it has run.
        return self.ask("screens")["stack"]

    def close(self):
        self.send("quit")
        self.p.wait(timeout=60)


def fitting_move(game, slots):
    free = {(c["row"], c["col"]) for c in game["cells"] if c["placed"] != 1}
    best = None
    for t in game["tray"]:
        if t["alpha"] < 0.5 or t["slot"] not in slots:
            continue
        shape = t["shape"]
        r0, c0 = shape[0]
        for (r, c) in sorted(free):
            if all((r + dr - r0, c + dc - c0) in free for dr, dc in shape):
                # Prefer the move that fills the most cells, near the top: games last a while.
                score = (len(shape), -r)
                if best is None or score > best[0]:
                    best = (score, t["slot"], r, c)
                break
    return None if best is None else best[1:]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--size", default="1080x1920")
    ap.add_argument("--binary", default="build/headless/platform/headless/ninefold-headless")
    a = ap.parse_args()
    with tempfile.TemporaryDirectory() as data:
        h = Harness(a.binary, data, a.size)
        # A returning player: consent given, tutorial done.
        h.send("pref set int PrivacyPolicy 1")
        h.send("pref set int HelpShow 3")
        h.sync()
        first = rss_kib(h.p.pid)
        h.send("wait 2")
        h.send("click BtnPlayClick")
        h.send("wait 1.2")
        h.sync()
        seconds, drops, games = 3.2, 0, 1
        while seconds < a.minutes * 60:
            stack = h.sync()
            top = stack[-1] if stack else ""
            if top == "LevelUp":
                h.send("wait 3.2")
                h.send("click OnLevelUpClick")
                h.send("wait 1")
                seconds += 4.2
                continue
            if top == "RescueDialog":
                h.send("click BtnCloseClicked")
                h.send("wait 1.5")
                seconds += 1.5
                continue
            if top == "LevelCompleteDialog":
                h.send("click BtnNewGameClick")
                h.send("wait 1.8")
                seconds += 1.8
                games += 1
                continue
            if top == "MainMenu":
                h.send("click BtnPlayClick")
                h.send("wait 1.2")
                seconds += 1.2
                continue
            if top != "GamePlay":
                # Any other prompt (review, update, ...) is closed the way a player dismisses it.
                h.send("back")
                h.send("wait 1")
                seconds += 1
                continue
            if any(t["text"].startswith("Closes in") for t in h.ask("texts")["texts"]):
                # A full-screen ad of the simulated network: it closes by itself.
                h.send("wait 1")
                seconds += 1
                continue
            g = h.ask("game")
            m = fitting_move(g, (0, 1, 2)) if g.get("cells") else None
            if m is None:
                h.send("wait 2.5")
                seconds += 2.5
                continue
            h.send(f"place {m[0]} {m[1]} {m[2]}")
            h.send("wait 0.9")
            seconds += 1.0
            drops += 1
        h.sync()
        end = rss_kib(h.p.pid)
        h.close()
    print(json.dumps({"minutes": a.minutes, "games": games, "drops": drops, "rssFirstFrameKiB": first,
                      "rssEndKiB": end, "budgetKiB": 40 * 1024, "ratio": round(end / (40 * 1024), 3)}))


if __name__ == "__main__":
    sys.exit(main())
