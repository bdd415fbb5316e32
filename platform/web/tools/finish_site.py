#!/usr/bin/env python3
"""Last step of the web build: writes sw.js with the build's version (a hash of every file it
caches) and the list of files to keep, so that each new build replaces the offline copy and an
unchanged build keeps it.

usage: finish_site.py SITE_DIR SW_TEMPLATE
"""
import hashlib
import json
import os
import sys

# Every file a visit needs, relative to the site folder ("./" is the page, index.html); the
# fonts for Chinese, Japanese and Korean are left out (cached when first fetched).
NEEDED = ["./", "ninefold.js", "ninefold.wasm", "ninefold.data", "manifest.webmanifest",
          "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png",
          "icons/apple-touch-icon.png", "icons/favicon-32.png"]


def main():
    site, template = sys.argv[1], sys.argv[2]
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
