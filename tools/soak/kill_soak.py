#!/usr/bin/env python3
"""Kill soak: SIGKILL at random instants over real play, on several data folders at once, and
every kill checked as the next launch would find the folder.

Each episode starts from a data folder as the last kill left it. A reference run launches the
harness on a copy, plays its way in (menu, continue or a new game, a few moves) and then one
last action (a drop, a clearing drop, a bomb armed or fired, pause, home, back, a dialog's
button), reading the folder after every frame of that action: the states a kill may leave.
Kill runs then replay the same conversation on fresh copies (the harness is deterministic)
and are killed at a random instant of the last action, a third of them within 30 ms of it.
The folder each kill leaves, after the launch's recovery (the journal applied, temporary
files removed), must be one of the reference states: the move wholly there or wholly absent.
Also checked: every file parses, no file needed setting aside, no board value out of range,
"GameStatus" 0 only with a cleared board, the best score never going down, and at each
relaunch the game shows the stored score, board, bombs and a non-empty offer.

Usage: tools/soak/kill_soak.py [--kills N] [--folders N] [--seed N] [--exe PATH]
Prints the kills and the torn states; exits 1 on any torn state or failed check."""

import argparse
import os
import random
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (Harness, HarnessGone, INSPECTIONS, choose_drop, decode_journal, parse_prefs,  # noqa: E402
                     parse_progress, read_folder, write_folder)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEFAULT_EXE = os.path.join(ROOT, "build/headless/platform/headless/ninefold-headless")

RETURNING = ["pref set int PrivacyPolicy 1", "pref set int HelpShow 3", "pref set int IsDailyIntro 1"]
DIALOG_BUTTONS = [("BtnResume", "BtnResumeClick"), ("BtnHome", "BtnHomeClick"), ("CoinBtn", "CoinBtnPressed"),
                  ("VideoBtn", "BtnVideoClick"), ("videoBtn", "BtnVideoClick"), ("btnMain", "BtnMainClick"),
                  ("btnNewGame", "BtnNewGameClick"), ("btnPlayAgain", "BtnPlayAgainClick"),
                  ("BtnCollect", "OnLevelUpClick"), ("BtnOk", "BtnOkClick"), ("BtnNo", "OnNoButtonPressed"),
                  ("BtnLater", "OnLaterClick")]
MENU_BUTTONS = [("Continue", "BtnContinueClick"), ("NewGame", "BtnPlayClick"), ("NormalNewGame", "BtnPlayClick"),
                ("BtnHex", "BtnPlayClick_Hex"), ("BtnDailyChallenge", "BtnDailyChallengeClick")]
EMPTY_ROW = "0,0,0,0,0,0,0,0,0"


def progress_xml(blocks, colors):
    rows = lambda g: "".join("      <Row>%s</Row>\n" % r for r in g)  # noqa: E731
    return ('<?xml version="1.0" encoding="utf-8"?>\n<Progress>\n  <Level-Main>\n    <Blocks>\n' + rows(blocks) +
            "    </Blocks>\n    <Color>\n" + rows(colors) + "    </Color>\n  </Level-Main>\n</Progress>\n").encode()


def lost_board():
    """Every cell full but the diagonal: a bar of four fits nowhere (the game over and rescue)."""
    g = [",".join("0" if r == c else "1" for c in range(9)) for r in range(9)]
    return progress_xml(g, g)


def daily_row_zero_open():
    return progress_xml(["1,1,1,1,1,1,1,0,2"] + [EMPTY_ROW] * 8, ["3,3,3,3,3,3,3,0,3"] + [EMPTY_ROW] * 8)


# ---- What a kill leaves -------------------------------------------------------------------------


def recovered(files):
    """The folder as the next launch finds it once its recovery ran: a whole journal applied, a
    damaged one set aside, temporary files removed."""
    files = dict(files)
    journal = files.pop("commit.journal", None)
    rejected = False
    if journal is not None:
        entries = decode_journal(journal)
        if entries is None:
            rejected = True
        else:
            for name, data in entries:
                if data is None:
                    files.pop(name, None)
                else:
                    files[name] = data
    for name in [n for n in files if n.endswith(".tmp")]:
        del files[name]
    return files, rejected


def state_of(files):
    """What a kill must not tear: every preference and the progress and consent files."""
    prefs = parse_prefs(files["preferences"]) if "preferences" in files else {}
    return (tuple(sorted(prefs.items())), files.get("progress.xml"), files.get("progress_daily.xml"),
            files.get("consent_state"))


def pref_int(files, key, default=0):
    try:
        kind, v = parse_prefs(files["preferences"]).get(key, ("i", default))
        return v if kind == "i" else default
    except (KeyError, ValueError):
        return default


def file_problems(files):
    out = []
    if any(".corrupt-" in n for n in files):
        out.append("a file was set aside: " + ", ".join(n for n in files if ".corrupt-" in n))
    try:
        prefs = parse_prefs(files["preferences"]) if "preferences" in files else {}
    except ValueError as e:
        return out + ["preferences do not parse (%s)" % e]
    for name, status in (("progress.xml", "GameStatus"), ("progress_daily.xml", "GameStatusDaily")):
        if name not in files:
            continue
        try:
            blocks, colors = parse_progress(files[name])
        except Exception as e:  # noqa: BLE001  (any parse failure is the finding)
            out.append("%s does not parse (%s)" % (name, e))
            continue
        if any(not 0 <= v <= 5 for r in blocks for v in r) or any(not 0 <= v <= 9 for r in colors for v in r):
            out.append("%s holds a value out of range" % name)
        if prefs.get(status, ("i", 0))[1] != 1 and any(v for r in blocks for v in r):
            out.append("%s holds a board while %s is not 1" % (name, status))
    return out


# ---- One data folder's soak ------------------------------------------------------------------------


class Totals:
    def __init__(self):
        self.lock = threading.Lock()
        self.kills = self.torn = self.failed = self.early = self.episodes = self.refused = 0
        self.findings = []

    def add(self, **kw):
        with self.lock:
            for k, v in kw.items():
                setattr(self, k, getattr(self, k) + v)

    def finding(self, text):
        with self.lock:
            self.findings.append(text)
            print("  " + text, flush=True)


class Capture:
    """Commands of the last action in the reference run, with the folder read after each. The
    first command marks where the kill runs stop replaying with answers and go blind."""

    def __init__(self, h, folder):
        self.h, self.folder, self.states = h, folder, set()
        self.boundary = None
        self.started = None

    def snap(self):
        self.h.wait_idle()
        self.states.add(state_of(read_folder(self.folder)))

    def do(self, cmd):
        if self.boundary is None:
            self.boundary = len(self.h.sent)
            self.snap()
            self.started = time.monotonic()
        answer = self.h.ask(cmd) if cmd.split()[0] in INSPECTIONS else self.h.send(cmd)
        self.snap()
        return answer

    def settle(self, frames):
        for _ in range(frames):
            self.do("frames 1")


class Plain:
    """The same commands before the last action: nothing read but the answers."""

    def __init__(self, h):
        self.h = h

    def do(self, cmd):
        return self.h.ask(cmd) if cmd.split()[0] in INSPECTIONS else self.h.send(cmd)

    def settle(self, frames):
        self.h.send("wait %.3f" % (frames / 60.0))


def visible(ctx, node):
    answer = ctx.do("node " + node)
    return bool(answer.get("visible")) if answer.get("node", 1) is not None else False


def act(look, do, rng):
    """One action of a player, chosen from what the screen shows: `look` asks before the
    action, `do` carries it out (and asks what its later steps depend on)."""
    stack = look.do("screens")["stack"]
    top = stack[-1] if stack else ""
    if top == "MainMenu":
        options = [(n, h) for n, h in MENU_BUTTONS if visible(look, n)]
        do.do("click " + rng.choice(options)[1] if options else "frames 1")
        do.settle(75)
        return
    if top != "GamePlay":
        options = [(n, h) for n, h in DIALOG_BUTTONS if visible(look, n)]
        do.do("click " + rng.choice(options)[1] if options and rng.random() < 0.8 else "back")
        do.settle(50)
        return
    game = look.do("game")
    r = rng.random()
    occupied = [c for c in game["cells"] if c["placed"] == 1]
    # A won daily challenge is over while its blocks still fit; the harness refuses a drop then.
    won = game["daily"] and look.do("prefs")["int"].get("DailyProgress", 0) >= 96
    if won:
        do.do("back")
    elif game["bomb"]["armed"] and occupied and r < 0.4:
        c = rng.choice(occupied)
        do.do("bomb %d %d" % (c["row"], c["col"]))
    elif r < 0.62 and not game["over"]:
        drop = choose_drop(game, rng, prefer_clear=rng.random() < 0.6)
        do.do(drop[0] if drop else "back")
    elif r < 0.72 and visible(look, "BombPower"):
        do.do("click BtnBombClick")
    elif r < 0.8 and visible(look, "BtnPause"):
        do.do("click BtnPauseClick")
        do.settle(35)
        if visible(do, "BtnResume"):
            do.do("click " + rng.choice(["BtnResumeClick", "BtnHomeClick"]))
    elif r < 0.9 or not visible(look, "BtnPause"):
        do.do("back")
    else:
        do.do("click BtnPauseClick")
        do.settle(35)
        if visible(do, "BtnHome"):
            do.do("click BtnHomeClick")
    do.settle(50)


class Folder:
    def __init__(self, index, args, totals):
        self.args, self.totals = args, totals
        self.rng = random.Random(args.seed * 7919 + index)
        self.dir = tempfile.mkdtemp(prefix="ninefold-kill-soak-%d-" % index)
        self.files = {}  # the folder as the last kill left it
        self.speed = None  # how much faster a blind replay runs than the captured reference
        self.log = os.path.join(self.dir, "harness.stderr")
        self.kills = 0

    def setup_lines(self, files):
        """Prefixes that steer play where random moves rarely go: a lost board (game over and
        rescue), a daily challenge one drop from its end."""
        lines = [] if "preferences" in files else list(RETURNING)
        saved = pref_int(files, "GameStatus") == 1 or pref_int(files, "GameStatusDaily") == 1
        r = self.rng.random()
        if not saved and r < 0.15:
            files["progress.xml"] = lost_board()
            lines += ["pref set int GameStatus 1", "pref set text GamePlayBlocks 7-101",
                      "pref set int FirstLevelLoad 1", "pref set int UserCoins %d" % self.rng.choice([150, 250, 900])]
        elif not saved and r < 0.25:
            files["progress_daily.xml"] = daily_row_zero_open()
            lines += ["pref set int GameStatusDaily 1", "pref set text GamePlayBlocksDaily 12-101,12-102,12-103",
                      "pref set int DailyProgress %d" % self.rng.choice([40, 85]), "pref set int FirstLevelLoad 1"]
        return lines

    def relaunch_checks(self, ctx, folder):
        """What the player sees after the relaunch matches what is stored."""
        stack = ctx.do("screens")["stack"]
        if not stack or stack[-1] != "GamePlay":
            return []
        game = ctx.do("game")
        ctx.h.wait_idle()
        files = read_folder(folder)
        out = []
        if game["mode"] == "square" and not game["daily"] and game["score"] != pref_int(files, "CurrentScore"):
            out.append("the game shows %d, the store holds %d" % (game["score"], pref_int(files, "CurrentScore")))
        if not game["over"] and not game["tray"]:
            out.append("an empty offer in a game in play")
        if game["bomb"]["count"] != pref_int(files, "TotalBombCount", 2):
            out.append("bomb count shown %d, stored %d" % (game["bomb"]["count"], pref_int(files, "TotalBombCount", 2)))
        return out

    def episode(self):
        s0 = dict(self.files)
        before_kill, _ = recovered(s0)
        best_before = pref_int(before_kill, "BestScore")
        prefix = self.setup_lines(s0)
        seed = self.rng.randrange(1, 1 << 30)
        ref = os.path.join(self.dir, "reference")
        write_folder(ref, s0)
        h = Harness(self.args.exe, ref, seed, self.log)
        try:
            plain = Plain(h)
            for line in prefix:
                h.send(line)
            h.send("wait 2")
            h.wait_idle()
            leftovers = [n for n in os.listdir(ref) if n.endswith(".tmp") or n == "commit.journal"]
            if leftovers:
                self.totals.finding("the launch left " + ", ".join(leftovers))
                self.totals.add(failed=1)
            act(plain, plain, self.rng)  # into a game, or wherever the menu leads
            for problem in self.relaunch_checks(plain, ref):
                self.totals.finding("relaunch: " + problem)
                self.totals.add(failed=1)
            for _ in range(self.rng.randint(0, 2)):
                act(plain, plain, self.rng)
            capture = Capture(h, ref)
            act(plain, capture, self.rng)
            boundary = capture.boundary
            span = time.monotonic() - capture.started
            script = list(h.sent)
        except HarnessGone as e:
            self.totals.add(refused=1)
            self.totals.finding("reference run: %s after %r" % (e, h.sent[-3:]))
            h.kill()
            self.files = read_folder(ref)
            return
        h.kill()
        self.totals.add(episodes=1)
        if self.speed is None:
            self.speed = self.calibrate(s0, script, boundary, seed, span)
        last = None
        for _ in range(self.args.per_episode):
            last = self.kill_run(s0, script, boundary, seed, span * self.speed, capture.states, best_before)
        if last is not None:
            self.files = last

    def replay(self, s0, script, boundary, seed, folder):
        write_folder(folder, s0)
        h = Harness(self.args.exe, folder, seed, self.log)
        for line in script[:boundary]:
            if line.split()[0] in INSPECTIONS:
                h.ask(line)
            else:
                h.send(line)
        h.wait_idle()
        return h

    def calibrate(self, s0, script, boundary, seed, span):
        folder = os.path.join(self.dir, "calibrate")
        h = self.replay(s0, script, boundary, seed, folder)
        started = time.monotonic()
        h.proc.stdin.write("".join(line + "\n" for line in script[boundary:]).encode())
        h.wait_idle()
        blind = time.monotonic() - started
        h.kill()
        return max(0.05, min(1.0, blind / max(span, 1e-3)))

    def kill_run(self, s0, script, boundary, seed, span, states, best_before):
        folder = os.path.join(self.dir, "killed")
        try:
            h = self.replay(s0, script, boundary, seed, folder)
        except HarnessGone as e:
            self.totals.finding("replay: %s" % e)
            self.totals.add(failed=1)
            return None
        delay = self.rng.uniform(0, 0.030) if self.rng.random() < 1 / 3 else self.rng.uniform(0, span)
        h.proc.stdin.write("".join(line + "\n" for line in script[boundary:]).encode())
        h.proc.stdin.flush()
        time.sleep(delay)
        ended_first = h.proc.poll() is not None
        h.kill()
        self.kills += 1
        self.totals.add(kills=1, early=1 if ended_first else 0)
        files = read_folder(folder)
        found, rejected = recovered(files)
        problems = file_problems(found)
        if rejected:
            problems.append("the journal is not whole")
        try:
            state = state_of(found)
            if state not in states:
                self.totals.add(torn=1)
                problems.append("torn: neither before nor after the action (%s)" % describe(state, states))
        except ValueError as e:
            problems.append("unreadable (%s)" % e)
        if pref_int(found, "BestScore") < best_before:
            problems.append("the best score went down")
        if problems:
            self.totals.add(failed=1)
            keep = os.path.join(self.args.keep, "kill-%d" % int(time.time() * 1000))
            shutil.copytree(folder, keep, dirs_exist_ok=True)
            with open(os.path.join(keep, "script.txt"), "w") as f:
                f.write("# seed %d, killed after %.4f s of the last action (line %d on)\n" % (seed, delay, boundary + 1))
                f.write("\n".join(script) + "\n")
            for p in problems:
                self.totals.finding("%s (kept in %s)" % (p, keep))
        return files


def describe(state, states):
    """The keys that differ from the nearest reference state."""
    prefs = dict(state[0])
    best, best_diff = None, None
    for s in states:
        other = dict(s[0])
        diff = sorted(k for k in set(prefs) | set(other) if prefs.get(k) != other.get(k))
        files = [n for n, a, b in zip(("progress.xml", "progress_daily.xml", "consent_state"), state[1:], s[1:]) if a != b]
        if best_diff is None or len(diff) + len(files) < best_diff:
            best_diff, best = len(diff) + len(files), diff + files
    return "differs in " + ", ".join(best or ["?"])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--kills", type=int, default=300, help="kills in all (default 300)")
    ap.add_argument("--folders", type=int, default=3, help="data folders played at once (default 3)")
    ap.add_argument("--per-episode", type=int, default=3, help="kills per reference run (default 3)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--exe", default=DEFAULT_EXE)
    ap.add_argument("--keep", default=os.path.join(tempfile.gettempdir(), "ninefold-kill-soak-findings"),
                    help="where the folder and script of a failed kill are kept")
    args = ap.parse_args()
    if not os.access(args.exe, os.X_OK):
        sys.exit("kill soak: no harness at %s (build the headless preset first)" % args.exe)
    totals = Totals()
    folders = [Folder(i, args, totals) for i in range(args.folders)]
    share = [args.kills // args.folders + (1 if i < args.kills % args.folders else 0) for i in range(args.folders)]
    started = time.monotonic()

    def soak(folder, wanted):
        idle = 0
        while folder.kills < wanted and idle < 20:
            before = folder.kills
            folder.episode()
            idle = idle + 1 if folder.kills == before else 0
        if idle:
            totals.finding("folder %s: %d episodes in a row without a kill; stopped" % (folder.dir, idle))
            totals.add(failed=1)
        shutil.rmtree(folder.dir, ignore_errors=True)

    threads = [threading.Thread(target=soak, args=(f, n)) for f, n in zip(folders, share)]
    for t in threads:
        t.start()
    last = 0.0
    while any(t.is_alive() for t in threads):
        time.sleep(1)
        if time.monotonic() - last > 30:
            last = time.monotonic()
            print("kill soak: %d kills, %d torn, %d failed checks" % (totals.kills, totals.torn, totals.failed), flush=True)
    for t in threads:
        t.join()
    print("kill soak: %d kills over %d reference runs on %d folders in %.0f s; %d torn, %d failed checks, %d runs "
          "refused, %d runs ended before their kill" % (totals.kills, totals.episodes, args.folders,
                                                       time.monotonic() - started, totals.torn, totals.failed,
                                                       totals.refused, totals.early))
    sys.exit(1 if totals.torn or totals.failed else 0)


if __name__ == "__main__":
    main()
