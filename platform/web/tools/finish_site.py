#!/usr/bin/env python3
"""Last step of the web build: marks the runtime for eager compilation, and writes sw.js with
the build's version (a hash of every file it caches) and the list of files to keep, so that each
new build replaces the offline copy and an unchanged build keeps it.

usage: finish_site.py SITE_DIR SW_TEMPLATE
"""
import hashlib
import json
import os
import sys

# Every file a visit needs, relative to the site folder ("./" is the page, index.html); the
# fonts for Chinese, Japanese and Korean are left out (cached when first fetched).
NEEDED = ["./", "ninefold.js", "ninefold.wasm", "manifest.webmanifest",
          "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
          "icons/apple-touch-icon.png", "icons/favicon-32.png"]

# Nearly every function of the runtime runs while the page loads, so the browser may compile
# them all while it streams the file, off the page's thread, instead of one by one on it at
# their first call (Chromium's per-file compile hint; to other browsers it is a comment). It must
# be the file's first line; the link rewrites the file, so it is added after each one.
COMPILE_HINT = b"//# allFunctionsCalledOnLoad\n"


def add_compile_hint(path):
    with open(path, "rb") as f:
        code = f.read()
    if code.startswith(COMPILE_HINT):
        return
    with open(path + ".tmp", "wb") as f:
        f.write(COMPILE_HINT + code)
    os.replace(path + ".tmp", path)


def main():
    site, template = sys.argv[1], sys.argv[2]
    add_compile_hint(os.path.join(site, "ninefold.js"))
    digest = hashlib.sha256()
    for name in ["index.html"] + NEEDED[1:] + sorted(os.listdir(os.path.join(site, "fonts"))):
        path = os.path.join(site, name) if not name.endswith(".ttf") else os.path.join(site, "fonts", name)
        if not os.path.exists(path):
            sys.exit("finish_site: %s is missing" % path)
        with open(path, "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@PRECACHE@", json.dumps(NEEDED))
    out = os.path.join(site, "sw.js")
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
