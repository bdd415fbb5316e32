#!/bin/sh
# Checks what scripts/packages.sh decides on machines with everything, with something missing,
# and without root or sudo, by putting stub commands first on PATH. Usage: packages_test.sh ROOT
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# stub NAME BODY: a command on the stub PATH.
stub() { printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"; chmod +x "$work/bin/$1"; }

# run CASE INSTALLED UID SUDO: runs nf_setup play in a copy of the tree with the given stubs.
# INSTALLED is "all" or "none"; UID the id -u answer; SUDO "yes" (works), "no" (absent).
run() {
  rm -rf "$work/bin" && mkdir -p "$work/bin"
  : >"$work/apt.log"
  if [ "$2" = all ]; then
    stub dpkg-query 'for a; do case "$a" in -*) ;; *) echo "$a ii ";; esac; done'
  else
    stub dpkg-query 'exit 1'
  fi
  stub id "echo $3"
  stub apt-get "echo \"apt-get \$*\" >>$work/apt.log"
  if [ "$4" = yes ]; then stub sudo 'exec "$@"'; fi
  for tool in sh awk grep rm cat printf; do ln -sf "$(command -v $tool)" "$work/bin/$tool"; done
  (cd "$root" && PATH="$work/bin" TMPDIR="$work" sh -c '. scripts/packages.sh && nf_setup play') >"$work/out" 2>&1
  echo $? >"$work/rc"
}

run everything all 1000 no
[ "$(cat "$work/rc")" = 0 ] || fail "all installed: exit $(cat "$work/rc")"
[ ! -s "$work/apt.log" ] || fail "all installed: apt-get ran: $(cat "$work/apt.log")"

run missing-as-root none 0 no
[ "$(cat "$work/rc")" = 0 ] || fail "root: exit $(cat "$work/rc"): $(cat "$work/out")"
grep -q 'apt-get install -y --no-install-recommends build-essential' "$work/apt.log" || fail "root: no install: $(cat "$work/apt.log")"

run missing-with-sudo none 1000 yes
grep -q 'apt-get install' "$work/apt.log" || fail "sudo: no install"
grep -q 'password' "$work/out" || fail "sudo: the password prompt is not announced"

run missing-without-sudo none 1000 no
[ "$(cat "$work/rc")" != 0 ] || fail "no sudo: exit 0"
[ ! -s "$work/apt.log" ] || fail "no sudo: apt-get ran"
grep -q 'sudo apt-get install --no-install-recommends build-essential' "$work/out" || fail "no sudo: no install line: $(cat "$work/out")"

if [ "$failures" = 0 ]; then echo "packages_test: passed"; fi
exit "$failures"
