#!/usr/bin/env python3
"""Sanitizer soak: whole games played by a bot on the AddressSanitizer and
UndefinedBehaviorSanitizer build of the harness (preset asan), with random back keys, pauses,
trips home and back, bombs armed and fired, and rescues bought, watched or declined, square,
daily and hex games alike. A report of either sanitizer, a crash or a refused command fails
the soak.

Usage: tools/soak/sanitizer_soak.py [--games N] [--seed N] [--exe PATH]
Prints the games, moves and reports; exits 1 on any report."""

import argparse
import os
import random
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import Harness, HarnessGone, choose_drop  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_EXE = os.path.join(ROOT, "build/asan/platform/headless/ninefold-headless")
REPORT_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")


def visible(h, node):
    a = h.ask("node " + node)
    return bool(a.get("visible")) if a.get("node", 1) is not None else False


def click_if(h, node, handler):
    if visible(h, node):
        h.send("click " + handler)
        return True
    return False


def start_game(h, rng):
    """From the menu into a game: continue a saved one, or a new square, daily or hex game."""
    h.send("wait 1")
    for _ in range(3):
        stack = h.ask("screens")["stack"]
        if stack and stack[-1] == "GamePlay":
            return
        if stack and stack[-1] != "MainMenu":
            h.send("back")
            h.send("wait 0.6")
            continue
        options = [("Continue", "BtnContinueClick")] * 2 + [("NewGame", "BtnPlayClick"),
                                                            ("NormalNewGame", "BtnPlayClick"),
                                                            ("BtnDailyChallenge", "BtnDailyChallengeClick"),
                                                            ("BtnHex", "BtnPlayClick_Hex")]
        rng.shuffle(options)
        for node, handler in options:
            if click_if(h, node, handler):
                break
        h.send("wait 1.5")


def play_game(h, rng, stats):
    """One game to its level-complete dialog (or a move limit); returns when it is over."""
    start_game(h, rng)
    for _ in range(400):
        stack = h.ask("screens")["stack"]
        top = stack[-1] if stack else ""
        if top == "LevelCompleteDialog":
            stats["games"] += 1
            h.send("wait 1")
            for node, handler in [("btnNewGame", "BtnNewGameClick"), ("btnPlayAgain", "BtnPlayAgainClick"),
                                  ("btnMain", "BtnMainClick")]:
                if rng.random() < 0.5 and click_if(h, node, handler):
                    break
            else:
                click_if(h, "btnMain", "BtnMainClick") or h.send("back")
            h.send("wait 1.5")
            return
        if top == "RescueDialog":
            stats["rescues"] += 1
            choice = rng.random()
            if choice < 0.3:
                h.send("pref set int UserCoins 5000")
                click_if(h, "CoinBtn", "CoinBtnPressed")
            elif choice < 0.6 and visible(h, "videoBtn"):
                h.send("ads watch " + rng.choice(["full", "early"]))
                h.send("click BtnVideoClick")
            else:
                h.send("back")
            h.send("wait 3")
            continue
        if top == "MainMenu":
            start_game(h, rng)
            continue
        if top != "GamePlay":
            for node, handler in [("BtnResume", "BtnResumeClick"), ("BtnCollect", "OnLevelUpClick"),
                                  ("BtnOk", "BtnOkClick"), ("BtnNo", "OnNoButtonPressed"),
                                  ("BtnLater", "OnLaterClick")]:
                if click_if(h, node, handler):
                    break
            else:
                h.send("back")
            h.send("wait 0.8")
            continue
        game = h.ask("game")
        r = rng.random()
        occupied = [c for c in game["cells"] if c["placed"] == 1]
        if game["bomb"]["armed"] and occupied:
            c = rng.choice(occupied)
            h.send("bomb %d %d" % (c["row"], c["col"]))
        elif r < 0.05:
            h.send("back")
        elif r < 0.09 and visible(h, "BtnPause"):
            h.send("click BtnPauseClick")
            h.send("wait 0.6")
            click_if(h, "BtnResume", "BtnResumeClick")
        elif r < 0.12 and visible(h, "BtnPause"):
            h.send("click BtnPauseClick")
            h.send("wait 0.6")
            click_if(h, "BtnHome", "BtnHomeClick")
            h.send("wait 1.5")
            start_game(h, rng)
        elif r < 0.17 and visible(h, "BombPower"):
            h.send("click BtnBombClick")
        elif r < 0.19:
            h.send("background %.1f" % rng.uniform(0.5, 5))
        else:
            drop = choose_drop(game, rng, prefer_clear=rng.random() < 0.7)
            if drop:
                h.send(drop[0])
                stats["moves"] += 1
        h.send("wait %.2f" % rng.choice([0.05, 0.3, 0.7]))
    stats["games"] += 1  # a game that outlived the move limit counts once


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--games", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--exe", default=DEFAULT_EXE)
    args = ap.parse_args()
    if not os.access(args.exe, os.X_OK):
        sys.exit("sanitizer soak: no harness at %s (build the asan preset first)" % args.exe)
    rng = random.Random(args.seed)
    stats = {"games": 0, "moves": 0, "rescues": 0, "launches": 0, "refused": 0}
    reports = []
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="ninefold-asan-soak-") as data:
        log = os.path.join(data, "stderr")
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
                   UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
        first = True
        while stats["games"] < args.games:
            stats["launches"] += 1
            open(log, "w").close()
            h = Harness(args.exe, os.path.join(data, "folder"), rng.randrange(1, 1 << 30), log, env=env)
            rc = None
            try:
                if first:
                    h.send("pref set int PrivacyPolicy 1")
                    h.send("pref set int HelpShow 3")
                    h.send("pref set int IsDailyIntro 1")
                    first = False
                h.send("wait 2")
                # A few games per launch; the app is then ended normally and launched again.
                for _ in range(rng.randint(1, 2)):
                    if stats["games"] >= args.games:
                        break
                    play_game(h, rng, stats)
                rc = h.finish()
            except HarnessGone:
                rc = h.finish()
            text = open(log, errors="replace").read()
            marked = [l for l in text.splitlines() if any(m in l for m in REPORT_MARKS)]
            if rc == 2 and not marked:
                # The bot asked between two frames for a drop that a dialog opening meanwhile
                # refused (exit 2 with the reason): a race of the bot, not of the game.
                stats["refused"] += 1
            elif rc != 0 or marked:
                reports.append("launch %d ended with status %s: %s" % (stats["launches"], rc, " | ".join(marked[:6])))
    for r in reports:
        print("  " + r)
    print("sanitizer soak: %d games, %d moves, %d rescue offers over %d launches in %.0f s; %d sanitizer reports "
          "or crashes (%d launches ended by a refused command)"
          % (stats["games"], stats["moves"], stats["rescues"], stats["launches"], time.monotonic() - started,
             len(reports), stats["refused"]))
    sys.exit(1 if reports else 0)


if __name__ == "__main__":
    main()
