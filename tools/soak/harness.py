"""A conversation with ninefold-headless (one line in, at most one line out), the bot player's
move choice, and readers of the data folder's files, shared by the kill soak and the sanitizer
soak. Standard library only."""

import json
import os
import random
import signal
import subprocess
import time
import xml.etree.ElementTree as ET

INSPECTIONS = {"screens", "prefs", "game", "node", "texts", "events", "log", "urls", "stats"}


class HarnessGone(Exception):
    """The harness ended: a command it could not carry out (exit 2) or a crash."""


class Harness:
    def __init__(self, exe, data, seed=1, stderr_path=os.devnull, size=(360, 640), dpi=140, env=None):
        self.stderr = open(stderr_path, "ab")
        self.proc = subprocess.Popen(
            [exe, "--data", data, "--size", str(size[0]), str(size[1]), "--dpi", str(dpi), "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr, bufsize=0, env=env)
        self.out = self.proc.stdout
        self.sent = []  # every line, in order, for replaying the same conversation

    def send(self, line):
        self.sent.append(line)
        try:
            self.proc.stdin.write((line + "\n").encode())
        except (BrokenPipeError, OSError):
            raise HarnessGone(self.status())

    def read_answer(self):
        line = self.out.readline()
        if not line:
            raise HarnessGone(self.status())
        return json.loads(line)

    def ask(self, line):
        self.send(line)
        return self.read_answer()

    def wait_idle(self, limit=30.0):
        """Returns once the harness has run everything it was sent and waits for the next line
        (blocked in read on standard input): the data folder then holds what the last frame
        committed."""
        path = "/proc/%d/syscall" % self.proc.pid
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise HarnessGone(self.status())
            try:
                fields = open(path).read().split()
            except OSError:
                fields = []
            if len(fields) >= 2 and fields[0] == "0" and fields[1] == "0x0":
                return
            time.sleep(0.0003)
        raise HarnessGone("no idle within %.0f s" % limit)

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.close()

    def finish(self, timeout=60):
        """Closes standard input and returns the exit status (128 + signal on a crash)."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            rc = self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            rc = self.proc.wait()
        self.close()
        return rc if rc >= 0 else 128 - rc

    def status(self):
        rc = self.proc.poll()
        return "harness ended with status %s" % rc if rc is not None else "harness not answering"

    def close(self):
        for f in (self.proc.stdin, self.proc.stdout):
            try:
                f.close()
            except OSError:
                pass
        self.stderr.close()


# ---- The board as the game's JSON shows it ----------------------------------------------------


def cells_of(game):
    return {(c["row"], c["col"]): c for c in game["cells"]}


def placements(game, block):
    """Every (row, col) where the block's first square may land with all its squares on free
    cells (square and hex boards alike: the cells listed are the board)."""
    cells = cells_of(game)
    shape = block["shape"]
    r0, c0 = shape[0]
    out = []
    for (r, c) in cells:
        ok = True
        for (dr, dc) in shape:
            cell = cells.get((r + dr - r0, c + dc - c0))
            if cell is None or cell["placed"] == 1:
                ok = False
                break
        if ok:
            out.append((r, c))
    return out


def completes_line(game, block, at):
    """Whether the drop fills a row or a column of the square board."""
    if game["mode"] != "square":
        return False
    cells = cells_of(game)
    shape = block["shape"]
    r0, c0 = shape[0]
    filled = {p for p, c in cells.items() if c["placed"] == 1}
    filled |= {(at[0] + dr - r0, at[1] + dc - c0) for (dr, dc) in shape}
    for i in range(9):
        if all((i, j) in filled for j in range(9)) or all((j, i) in filled for j in range(9)):
            return True
    return False


def choose_drop(game, rng, prefer_clear):
    options = []
    for b in game["tray"]:
        for at in placements(game, b):
            options.append((b["slot"], at, completes_line(game, b, at)))
    if not options:
        return None
    clearing = [o for o in options if o[2]]
    pick = rng.choice(clearing if prefer_clear and clearing else options)
    return "place %d %d %d" % (pick[0], pick[1][0], pick[1][1]), pick[2]


# ---- The data folder's files -------------------------------------------------------------------


def unescape(s):
    out, i = [], 0
    while i < len(s):
        ch = s[i]
        if ch in " \t\r":
            raise ValueError("raw blank")
        if ch != "\\":
            out.append(ch)
            i += 1
            continue
        i += 1
        if i == len(s):
            raise ValueError("escape at the end")
        out.append({"\\": "\\", "s": " ", "n": "\n", "r": "\r", "t": "\t", "0": "\0"}[s[i]])
        i += 1
    return "".join(out)


def parse_prefs(data):
    """The preference store's file as {key: (type, value)}; ValueError when it is not whole."""
    text = data.decode("utf-8", "surrogateescape")
    if not text.endswith("\n"):
        raise ValueError("no final newline")
    lines = text[:-1].split("\n")
    if not lines or lines[0] != "ninefold-preferences 1":
        raise ValueError("header")
    values = {}
    for line in lines[1:-1]:
        kind, key, value = line.split(" ", 2)
        if kind not in ("i", "f", "t"):
            raise ValueError("type")
        key = unescape(key)
        if key in values:
            raise ValueError("key twice")
        if kind == "i":
            v = int(value)
            if not -2**31 <= v < 2**31:
                raise ValueError("range")
        elif kind == "f":
            v = value if value in ("nan", "inf", "-inf") else float(value)
        else:
            v = unescape(value)
        values[key] = (kind, v)
    end = lines[-1].split(" ")
    if len(end) != 2 or end[0] != "end" or int(end[1]) != len(values):
        raise ValueError("closing line")
    return values


def parse_progress(data):
    """The two 9 x 9 grids of a progress file; ValueError when it cannot be used."""
    root = ET.fromstring(data)
    main = root.find("Level-Main")
    if main is None:
        raise ValueError("no Level-Main")
    grids = []
    for name in ("Blocks", "Color"):
        el = main.find(name)
        rows = [] if el is None else el.findall("Row")
        if len(rows) != 9:
            raise ValueError("%s rows" % name)
        grid = []
        for r in rows:
            parts = (r.text or "").split(",")
            if len(parts) != 9:
                raise ValueError("row values")
            grid.append([int(p) if p.strip().lstrip("-").isdigit() else 0 for p in parts])
        grids.append(grid)
    return grids


def decode_journal(data):
    """The journal's entries [(name, bytes or None)], or None when it is not whole."""
    header = b"ninefold-journal 1\n"
    if not data.startswith(header):
        return None
    pos, entries = len(header), []
    while pos < len(data):
        nl = data.find(b"\n", pos)
        if nl < 0:
            return None
        line = data[pos:nl].decode("utf-8", "surrogateescape")
        start, pos = pos, nl + 1
        if line.startswith("end "):
            parts = line.split(" ")
            if len(parts) != 3 or int(parts[1]) != len(entries) or pos != len(data):
                return None
            return entries if parts[2] == "%016x" % fnv1a(data[:start]) else None
        if line.startswith("remove "):
            entries.append((line[7:], None))
            continue
        if not line.startswith("write "):
            return None
        name, size = line[6:].rsplit(" ", 1)
        size = int(size)
        if data[pos + size:pos + size + 1] != b"\n":
            return None
        entries.append((name, data[pos:pos + size]))
        pos += size + 1
    return None


def fnv1a(data):
    h = 1469598103934665603
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def read_folder(path):
    out = {}
    for name in os.listdir(path):
        full = os.path.join(path, name)
        if os.path.isfile(full):
            with open(full, "rb") as f:
                out[name] = f.read()
    return out


def write_folder(path, files):
    os.makedirs(path, exist_ok=True)
    for name in os.listdir(path):
        full = os.path.join(path, name)
        if os.path.isfile(full):
            os.remove(full)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


def seeded(seed):
    return random.Random(seed)
