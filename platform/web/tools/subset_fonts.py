#!/usr/bin/env python3
"""Cuts the fonts of the web build down to the characters the game can show.

DejaVu keeps the alphabets of the 24 languages (Latin with Vietnamese, Greek, Cyrillic) and
punctuation; the Chinese/Japanese fallback and the Korean font keep the characters of the
game's translations (game/Localization), or a common-character set while those have none.
(While the translations hold fewer than a few hundred such characters, the common set is
added.) Outlines and metrics are untouched, so the glyphs that remain draw exactly as from the full
files.

usage: subset_fonts.py --source-dir DIR --game-dir DIR --out-dir DIR [--nanum-dir DIR]
"""
import argparse
import os
import shutil
import sys

try:
    from fontTools import subset
except ImportError:  # Debian: python3-fonttools
    subset = None

LATIN_RANGES = [
    (0x20, 0x7E), (0xA0, 0x24F), (0x250, 0x2FF), (0x300, 0x36F), (0x370, 0x3FF),
    (0x400, 0x52F), (0x1E00, 0x1EFF), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x214F),
    (0x2190, 0x21FF), (0x25A0, 0x25FF), (0xFFFD, 0xFFFD),
]
HANGUL = [(0xAC00, 0xD7A3), (0x1100, 0x11FF), (0x3130, 0x318F), (0xA960, 0xA97F), (0xD7B0, 0xD7FF)]
CJK = [(0x2E80, 0x2FFF), (0x3000, 0x30FF), (0x3100, 0x312F), (0x31F0, 0x31FF), (0x3400, 0x4DBF),
       (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0xFE30, 0xFE4F), (0xFF00, 0xFFEF), (0x20000, 0x2FFFF)]
# Always shipped with the CJK fallback: kana, CJK punctuation and full-width forms.
CJK_ALWAYS = [(0x3000, 0x30FF), (0xFF00, 0xFFEF)]


def in_ranges(cp, ranges):
    return any(lo <= cp <= hi for lo, hi in ranges)


def chars_of(ranges):
    return {chr(c) for lo, hi in ranges for c in range(lo, hi + 1)}


def double_byte_set(codec, first, last, seconds):
    out = set()
    for hi in range(first, last + 1):
        for lo in seconds:
            try:
                out.add(bytes([hi, lo]).decode(codec))
            except UnicodeDecodeError:
                pass
    return out


def common_cjk():
    """Level-1 hanzi of GB 2312 and Big5, level-1 kanji of JIS X 0208 (about 7,300)."""
    trail = range(0xA1, 0xFF)
    return (double_byte_set("gb2312", 0xB0, 0xD7, trail)
            | double_byte_set("euc_jp", 0xB0, 0xCF, trail)
            | double_byte_set("big5", 0xA4, 0xC6, list(range(0x40, 0x7F)) + list(trail)))


def common_hangul():
    """The 2,350 syllables of KS X 1001."""
    return double_byte_set("euc_kr", 0xB0, 0xC8, range(0xA1, 0xFF))


def text_of_folder(folder, exts=(".cpp", ".h", ".xml", ".json", ".txt", ".po", ".csv", ".tsv")):
    chars = set()
    if not os.path.isdir(folder):
        return chars
    for root, _dirs, files in os.walk(folder):
        for name in files:
            if not name.endswith(exts):
                continue
            with open(os.path.join(root, name), encoding="utf-8", errors="ignore") as f:
                chars.update(f.read())
    return {c for c in chars if ord(c) >= 0x80}


def cut(src, dst, chars):
    if subset is None:
        shutil.copyfile(src, dst)
        return
    opts = subset.Options()
    opts.layout_features = ["*"]
    opts.hinting = False
    opts.notdef_outline = True
    opts.name_IDs = ["*"]
    opts.drop_tables += ["FFTM"]
    font = subset.load_font(src, opts)
    s = subset.Subsetter(opts)
    s.populate(unicodes=sorted({ord(c) for c in chars}))
    s.subset(font)
    tmp = dst + ".tmp"
    subset.save_font(font, tmp, opts)
    os.replace(tmp, dst)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source-dir", required=True, help="the build's copy of the fonts")
    ap.add_argument("--game-dir", required=True, help="the game's sources (texts are read from it)")
    ap.add_argument("--out-dir", required=True)
    ap.add_argument("--nanum-dir", action="append", default=[], help="where NanumSquareRound may be")
    a = ap.parse_args()
    os.makedirs(os.path.join(a.out_dir, "latin"), exist_ok=True)
    os.makedirs(os.path.join(a.out_dir, "site"), exist_ok=True)
    if subset is None:
        print("subset_fonts: fontTools is missing (python3-fonttools): shipping whole fonts", file=sys.stderr)

    game_chars = text_of_folder(a.game_dir)
    local_chars = text_of_folder(os.path.join(a.game_dir, "Localization"))

    latin = chars_of(LATIN_RANGES) | {c for c in game_chars if not in_ranges(ord(c), CJK + HANGUL)}
    for name in ("Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf"):
        shutil.copyfile(os.path.join(a.source_dir, name), os.path.join(a.out_dir, "latin", name))
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        cut(os.path.join(a.source_dir, name), os.path.join(a.out_dir, "latin", name), latin)

    cjk = {c for c in local_chars if in_ranges(ord(c), CJK)}
    ideographs = {c for c in cjk if in_ranges(ord(c), [(0x3400, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FFFF)])}
    # A few stray characters (a comment, a language's own name) are not yet the translations.
    if len(ideographs) < 200:
        cjk |= common_cjk()
    cjk |= chars_of(CJK_ALWAYS)
    droid = os.path.join(a.source_dir, "DroidSansFallbackFull.ttf")
    cut(droid, os.path.join(a.out_dir, "site", "DroidSansFallback-subset.ttf"), cjk)

    hangul = {c for c in local_chars if in_ranges(ord(c), HANGUL)}
    if sum(1 for c in hangul if 0xAC00 <= ord(c) <= 0xD7A3) < 100:
        hangul |= common_hangul()
    hangul |= chars_of([(0x3130, 0x318F)])
    for face in ("B", "R"):
        name = "NanumSquareRound%s.ttf" % face
        found = [os.path.join(d, name) for d in [a.source_dir] + a.nanum_dir if os.path.exists(os.path.join(d, name))]
        out = os.path.join(a.out_dir, "site", "NanumSquareRound%s-subset.ttf" % face)
        if found:
            cut(found[0], out, hangul)
        else:
            print("subset_fonts: %s not found (fonts-nanum): Korean texts show boxes" % name, file=sys.stderr)
            if os.path.exists(out):
                os.remove(out)


if __name__ == "__main__":
    main()
