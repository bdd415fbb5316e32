#!/bin/sh
# Unpacks Debian's pugixml source package into $1, for the web build (Debian ships pugixml
# only as a native binary). Needs a deb-src entry; .ci/run adds one on a fresh machine.
set -eu
dest=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
apt-get source --download-only pugixml >/dev/null 2>&1 || {
  echo "apt-get source pugixml failed: add a deb-src line for bookworm (see .ci/run)" >&2
  exit 1
}
tarball=$(ls pugixml_*.orig.tar.* | head -n 1)
mkdir -p "$dest"
tar -xf "$tarball" -C "$dest" --strip-components=1
test -f "$dest/src/pugixml.cpp"
