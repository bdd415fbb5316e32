#!/bin/sh
# The one list of Debian packages the project needs, and the set-up step that installs what is
# missing. Sourced by scripts/play.sh and scripts/test.sh (which .ci/run calls first):
#   . scripts/packages.sh && nf_setup play|test
# It first asks dpkg what is installed and returns at once, without network, when nothing is
# missing; otherwise it runs apt-get as root or through sudo, or prints the one apt-get line to
# run and fails.

# The desktop game: compiler, build tools, SDL2, the libraries and fonts the game reads, and
# Python for the build-time tools (the window icon).
NF_PACKAGES_PLAY="build-essential cmake pkg-config libsdl2-dev libstb-dev libpugixml-dev
  fonts-comfortaa fonts-dejavu-core fonts-droid-fallback fonts-nanum python3"
# Every test: the headless suite (GoogleTest, Google Benchmark), the browser tests (the web
# build with Emscripten, Python's font tools for its font subsets, Debian's Chromium) and a
# virtual display for the desktop game's smoke run on machines without a screen, and clang 14
# with its libFuzzer runtime for the fuzz targets of scripts/robustness.sh.
NF_PACKAGES_TEST="$NF_PACKAGES_PLAY googletest libgtest-dev libbenchmark-dev
  emscripten python3-fonttools dpkg-dev chromium chromium-driver xvfb xauth clang-14 libclang-rt-14-dev"

nf_sudo() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    echo "ninefold: installing packages needs root; sudo may ask for your password" >&2
    sudo "$@"
  else
    return 127
  fi
}

# Prints the packages of the list that dpkg does not report as installed.
nf_missing_packages() {
  # shellcheck disable=SC2086
  dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' $1 2>/dev/null | awk '$2 == "ii" { print $1 }' >"${TMPDIR:-/tmp}/nf-installed.$$"
  for p in $1; do
    grep -qx "$p" "${TMPDIR:-/tmp}/nf-installed.$$" || printf '%s ' "$p"
  done
  rm -f "${TMPDIR:-/tmp}/nf-installed.$$"
}

# Node and npm: any installed Node of 18 or later will do (a machine may have one from outside
# Debian, whose packages would conflict with Debian's npm); otherwise Debian's own.
nf_missing_node() {
  if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
    major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
    [ "$major" -ge 18 ] && return 0
  fi
  printf 'nodejs npm '
}

# The web build compiles pugixml from Debian's source package, which needs a deb-src entry.
nf_has_deb_src() {
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list 2>/dev/null ||
    grep -rqs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

nf_add_deb_src() {
  codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-bookworm}")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian ${codename:-bookworm} main" |
    nf_sudo tee /etc/apt/sources.list.d/ninefold-src.list >/dev/null
}

nf_setup() {
  case "$1" in
    play) list=$NF_PACKAGES_PLAY ;;
    test) list=$NF_PACKAGES_TEST ;;
    *) echo "nf_setup: play or test" >&2; return 2 ;;
  esac
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "ninefold: this set-up step needs Debian's dpkg and apt-get; install the equivalents of: $list" >&2
    return 1
  fi
  missing=$(nf_missing_packages "$list")
  needs_src=0
  if [ "$1" != play ]; then
    missing="$missing$(nf_missing_node)"
    nf_has_deb_src || needs_src=1
  fi
  if [ -n "$missing" ] || [ "$needs_src" = 1 ]; then
    echo "ninefold: installing missing Debian packages: ${missing:-(none; adding the source entry)}" >&2
    export DEBIAN_FRONTEND=noninteractive
    # shellcheck disable=SC2086
    if ! { { [ "$needs_src" = 0 ] || nf_add_deb_src; } &&
      nf_sudo apt-get update &&
      { [ -z "$missing" ] || nf_sudo apt-get install -y --no-install-recommends $missing; }; }; then
      echo "ninefold: could not install the packages. Run this, then try again:" >&2
      [ "$needs_src" = 1 ] && echo "  (and add a deb-src line for your release to /etc/apt/sources.list)" >&2
      echo "  sudo apt-get install --no-install-recommends $missing" >&2
      return 1
    fi
  fi
  if [ "$1" != play ]; then nf_setup_npm; fi
}

# The browser tests' npm packages, exactly as the lockfile gives them; reinstalled only when
# the lockfile changed since the last install.
nf_setup_npm() {
  web=tests/web
  stamp=$web/node_modules/.package-lock.json
  if [ -d "$web/node_modules/playwright-core" ] && [ -f "$stamp" ] && [ ! "$web/package-lock.json" -nt "$stamp" ]; then
    return 0
  fi
  echo "ninefold: installing the browser tests' npm packages (tests/web)" >&2
  (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
}
