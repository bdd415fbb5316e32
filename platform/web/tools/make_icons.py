#!/usr/bin/env python3
"""Draws the app icons of the web build: a 3 x 3 board of rounded cells in the game's block
colours on its night-blue background, written as PNG files with nothing but the standard
library (edges are anti-aliased by coverage, as the game's renderer does).

usage: make_icons.py OUT_DIR
Writes icon-192.png, icon-512.png, icon-maskable-512.png (content inside the safe circle),
apple-touch-icon.png (180) and favicon-32.png.
"""
import os
import struct
import sys
import zlib

BACKGROUND = (22, 26, 48)
BOARD = (36, 41, 72)
EMPTY = (44, 50, 86)
# Which cells are filled, with colours from the block palette (c1, c3, c4, c9 ...).
CELLS = [
    (254, 99, 131), None, (144, 145, 252),
    (255, 225, 3), (255, 225, 3), (144, 145, 252),
    None, (56, 239, 123), (57, 253, 251),
]


def rounded_rect_coverage(px, py, x0, y0, x1, y1, r):
    """Coverage of the pixel centred at (px, py) by a rounded rectangle (signed distance)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    dx, dy = max(abs(px - cx) - hx, 0.0), max(abs(py - cy) - hy, 0.0)
    inside = min(max(abs(px - cx) - hx, abs(py - cy) - hy), 0.0)
    d = (dx * dx + dy * dy) ** 0.5 + inside - r
    return min(max(0.5 - d, 0.0), 1.0)


def blend(dst, src, a):
    return tuple(d + (s - d) * a for d, s in zip(dst, src))


def draw(size, maskable):
    # A maskable icon keeps its content inside the central 80 % circle; a plain one shows a
    # rounded tile with transparent corners.
    inset = size * (0.2 if maskable else 0.06)
    board0, board1 = inset, size - inset
    cell = (board1 - board0) / 3
    gap = cell * 0.1
    rows = []
    for y in range(size):
        row = bytearray()
        py = y + 0.5
        for x in range(size):
            px = x + 0.5
            if maskable:
                color, alpha = BACKGROUND, 1.0
            else:
                alpha = rounded_rect_coverage(px, py, 0, 0, size, size, size * 0.18)
                color = BACKGROUND
            a = rounded_rect_coverage(px, py, board0 - gap, board0 - gap, board1 + gap, board1 + gap, cell * 0.22)
            if a > 0:
                color = blend(color, BOARD, a)
            i = min(2, max(0, int((px - board0) // cell)))
            j = min(2, max(0, int((py - board0) // cell)))
            x0, y0 = board0 + i * cell + gap / 2, board0 + j * cell + gap / 2
            c = rounded_rect_coverage(px, py, x0, y0, x0 + cell - gap, y0 + cell - gap, cell * 0.16)
            if c > 0:
                fill = CELLS[j * 3 + i]
                if fill is None:
                    color = blend(color, EMPTY, c)
                else:
                    # The lower lip of a block, darker, as the board draws them.
                    lip = py > y0 + (cell - gap) * 0.86
                    color = blend(color, tuple(v * 0.78 for v in fill) if lip else fill, c)
            row += bytes(int(round(v)) for v in color) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, path)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, size, maskable in [("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, True),
                                 ("favicon-32.png", 32, False)]:
        write_png(os.path.join(out, name), size, draw(size, maskable))


if __name__ == "__main__":
    main()
