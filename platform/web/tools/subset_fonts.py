#!/usr/bin/env python3
"""Cuts the fonts of the web build down to the characters the game can show.

Comfortaa (the game's face) keeps the characters of the game's texts outside Chinese, Japanese
and Korean: every string literal of the language packages and of the other sources (so the
alphabets of the Latin-script languages, Greek and Russian as the translations spell them),
plus printable ASCII and the punctuation that numbers and quotes need. DejaVu, the fallback
behind it, keeps only those of them that Comfortaa lacks. The Chinese/Japanese fallback and
the Korean font keep the characters of the game's translations (game/Localization), or a
common-character set while those have none. Outlines, metrics and kerning are untouched, so
the glyphs that remain draw exactly as from the full files; the build fails when a character
of the texts is in none of the cut fonts.

usage: subset_fonts.py --source-dir DIR --game-dir DIR --out-dir DIR [--text-dir DIR]... [--nanum-dir DIR]
"""
import argparse
import os
import re
import shutil
import sys
import unicodedata

try:
    from fontTools import subset
except ImportError:  # Debian: python3-fonttools
    subset = None

# Besides the texts' own characters: printable ASCII, Latin-1's punctuation and signs (the
# no-break space that groups digits among them), the dashes, quotes, ellipsis and thin spaces
# of General Punctuation, the euro sign and the replacement character.
ALWAYS = [(0x20, 0x7E), (0xA0, 0xBF), (0xD7, 0xD7), (0xF7, 0xF7), (0x2009, 0x200A), (0x2010, 0x2027),
          (0x202F, 0x202F), (0x2030, 0x2030), (0x2039, 0x203A), (0x20AC, 0x20AC), (0xFFFD, 0xFFFD)]
HANGUL = [(0xAC00, 0xD7A3), (0x1100, 0x11FF), (0x3130, 0x318F), (0xA960, 0xA97F), (0xD7B0, 0xD7FF)]
CJK = [(0x2E80, 0x2FFF), (0x3000, 0x30FF), (0x3100, 0x312F), (0x31F0, 0x31FF), (0x3400, 0x4DBF),
       (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0xFE30, 0xFE4F), (0xFF00, 0xFFEF), (0x20000, 0x2FFFF)]
# The renderer reads kerning (GPOS pair adjustments, or the kern table) and nothing else of the
# layout tables.
LATIN_FEATURES = ["kern"]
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


def string_literals(source):
    """The string literals of C++ source text as the program sees them (narrow literals are UTF-8:
    \\x and octal escapes are bytes, \\u and \\U code points); comments and character literals
    are skipped."""
    out, i, n = [], 0, len(source)
    simple = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif source.startswith('R"', i) and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            m = re.match(r'R"([^()\\\s]{0,16})\(', source[i:])
            if not m:
                i += 1
                continue
            end = source.find(")" + m.group(1) + '"', i + m.end())
            if end < 0:
                break
            out.append(source[i + m.end():end])
            i = end + len(m.group(1)) + 2
        elif c == "'" and i > 0 and source[i - 1].isalnum() and not source[i - 2:i] in ("u8",) and source[i - 1] not in "uUL":
            i += 1  # a digit separator (1'000)
        elif c in "\"'":
            j, buf = i + 1, bytearray()
            while j < n and source[j] != c and source[j] != "\n":
                if source[j] != "\\":
                    buf += source[j].encode()
                    j += 1
                    continue
                e = source[j + 1]
                if e in "uU":
                    k = 4 if e == "u" else 8
                    buf += chr(int(source[j + 2:j + 2 + k], 16)).encode("utf-8", "replace")
                    j += 2 + k
                elif e == "x":
                    h = re.match(r"[0-9a-fA-F]+", source[j + 2:]).group(0)
                    buf.append(int(h, 16) & 0xFF)
                    j += 2 + len(h)
                elif e in "01234567":
                    o = re.match(r"[0-7]{1,3}", source[j + 1:]).group(0)
                    buf.append(int(o, 8) & 0xFF)
                    j += 1 + len(o)
                else:
                    buf += simple.get(e, e).encode()
                    j += 2
            if c == '"':
                out.append(buf.decode("utf-8", "replace"))
            i = j + 1
        else:
            i += 1
    return out


def literal_chars(folders):
    chars = set()
    for folder in folders:
        for root, _dirs, files in os.walk(folder):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        chars.update("".join(string_literals(f.read())))
    return chars


def cmap_of(path):
    if subset is None:
        return set()
    from fontTools.ttLib import TTFont
    return {chr(c) for c in TTFont(path).getBestCmap()}


def cut(src, dst, chars, features=("*",)):
    if subset is None:
        shutil.copyfile(src, dst)
        return
    opts = subset.Options()
    opts.layout_features = list(features)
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
    ap.add_argument("--text-dir", action="append", default=[],
                    help="more sources whose string literals the Latin fonts must cover")
    a = ap.parse_args()
    os.makedirs(os.path.join(a.out_dir, "latin"), exist_ok=True)
    os.makedirs(os.path.join(a.out_dir, "site"), exist_ok=True)
    if subset is None:
        print("subset_fonts: fontTools is missing (python3-fonttools): shipping whole fonts", file=sys.stderr)

    local_chars = text_of_folder(os.path.join(a.game_dir, "Localization"))
    texts = {c for c in literal_chars([a.game_dir] + a.text_dir)
             if unicodedata.category(c) != "Cc" and not in_ranges(ord(c), CJK + HANGUL)}
    latin = chars_of(ALWAYS) | texts
    missing = set()
    for face, fallback in (("Comfortaa-Bold.ttf", "DejaVuSans-Bold.ttf"), ("Comfortaa-Regular.ttf", "DejaVuSans.ttf")):
        first, second = os.path.join(a.source_dir, face), os.path.join(a.source_dir, fallback)
        cut(first, os.path.join(a.out_dir, "latin", face), latin, LATIN_FEATURES)
        # DejaVu draws only what Comfortaa lacks (the first font of a chain that has a glyph wins).
        has = cmap_of(first)
        cut(second, os.path.join(a.out_dir, "latin", fallback), latin - has, LATIN_FEATURES)
        missing |= {c for c in texts - has - cmap_of(second) if not c.isspace()}
    if subset is not None and missing:
        sys.exit("subset_fonts: no font has " + ", ".join("U+%04X" % ord(c) for c in sorted(missing)))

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
