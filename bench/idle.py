#!/usr/bin/env python3
"""How often the desktop game wakes and draws while a screen waits on nothing but time or a
stored value: the first-launch privacy prompt, and the menu of a returning player.

Runs build/desktop's ninefold under a private Xvfb (SDL_AUDIODRIVER=dummy), lets the screen
settle, then for SECONDS counts on the main thread only: its wakeups (voluntary context
switches) and, with strace, the writes it sends to the X server (a drawn frame is at least
one) and its sleeping calls. Prints one JSON line per screen, with the budget of two wakeups
a second.

usage: bench/idle.py [--seconds 10] [--binary build/desktop/platform/desktop/ninefold]
       [--headless build/headless/platform/headless/ninefold-headless]
"""
import argparse
import json
import os
import re
import signal
import subprocess
import tempfile
import time


def switches(pid):
    with open(f"/proc/{pid}/task/{pid}/status") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    return 0


def strace_counts(pid, seconds):
    out = tempfile.NamedTemporaryFile(suffix=".txt", delete=False).name
    s = subprocess.Popen(["strace", "-c", "-o", out, "-p", str(pid)], stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    s.send_signal(signal.SIGINT)
    s.wait(timeout=10)
    counts = {}
    with open(out) as f:
        for line in f:
            m = re.match(r"\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)\s+(?:\d+\s+)?(\w+)$", line)
            if m:
                counts[m.group(2)] = int(m.group(1))
    os.unlink(out)
    return counts


def measure(binary, data, seconds, settle, display):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    p = subprocess.Popen([binary, "--data", data], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        before = switches(p.pid)
        counts = strace_counts(p.pid, seconds)
        after = switches(p.pid)
    finally:
        p.terminate()
        p.wait(timeout=10)
    writes = sum(counts.get(k, 0) for k in ("writev", "write", "sendmsg", "sendto"))
    sleeps = sum(counts.get(k, 0) for k in ("poll", "ppoll", "select", "pselect6", "nanosleep", "clock_nanosleep", "epoll_wait"))
    # Under strace every traced call adds switches; the wakeups are taken from the sleeping calls.
    return {"seconds": seconds, "wakeupsPerSecond": round(sleeps / seconds, 1),
            "xWritesPerSecond": round(writes / seconds, 1), "contextSwitchesPerSecond": round((after - before) / seconds, 1),
            "budgetWakeupsPerSecond": 2}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--settle", type=float, default=6)
    ap.add_argument("--binary", default="build/desktop/platform/desktop/ninefold")
    ap.add_argument("--headless", default="build/headless/platform/headless/ninefold-headless")
    a = ap.parse_args()
    display = ":%d" % (90 + os.getpid() % 900)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    try:
        with tempfile.TemporaryDirectory() as fresh, tempfile.TemporaryDirectory() as returning:
            # A returning player's folder, made by the harness: consent given, tutorial done.
            subprocess.run([a.headless, "--data", returning], input="pref set int PrivacyPolicy 1\n"
                           "pref set int HelpShow 3\nquit\n", text=True, check=True, stdout=subprocess.DEVNULL)
            for name, data in (("privacy prompt", fresh), ("menu", returning)):
                r = measure(a.binary, data, a.seconds, a.settle, display)
                r["screen"] = name
                print(json.dumps(r))
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    main()
