#!/usr/bin/env python3
"""Writes a C++ source that holds font files as byte arrays, so the web build carries its Latin
fonts inside the wasm and needs no file system to read them.

usage: embed_fonts.py OUT.cpp FONT.ttf...
"""
import os
import sys


def main():
    out, fonts = sys.argv[1], sys.argv[2:]
    lines = ["// Written by platform/web/tools/embed_fonts.py: the Latin fonts of the web build.",
             '#include "platform/web/EmbeddedFonts.h"', "", "namespace nf {", "namespace {"]
    for i, path in enumerate(fonts):
        with open(path, "rb") as f:
            data = f.read()
        lines.append(f"const unsigned char kFont{i}[] = {{")
        for k in range(0, len(data), 24):
            lines.append("  " + ",".join(str(b) for b in data[k:k + 24]) + ",")
        lines.append("};")
    lines += ["}  // namespace", "", "const std::vector<EmbeddedFont>& embeddedFonts() {",
              "  static const std::vector<EmbeddedFont> fonts = {"]
    for i, path in enumerate(fonts):
        lines.append(f'    {{"{os.path.basename(path)}", kFont{i}, sizeof kFont{i}}},')
    lines += ["  };", "  return fonts;", "}", "", "}  // namespace nf", ""]
    with open(out + ".tmp", "w") as f:
        f.write("\n".join(lines))
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
