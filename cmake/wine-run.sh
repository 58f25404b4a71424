#!/bin/sh
# Runs a Windows program under Wine in the build's own prefix: the first
# call creates the prefix (once, under a lock, so parallel tests wait for
# it), every later call only runs the program.
#   wine-run.sh PREFIX ARCH PROGRAM [ARGS...]
set -e
prefix=$1
arch=$2
shift 2
export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko installer prompts: the programs need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Wine takes the ANSI code page and the encoding of file names on disk from
# the locale: C.UTF-8 gives code page 1252 and UTF-8 names whatever the
# caller's locale is (in the C locale no name outside ASCII reaches the disk).
export LC_ALL=C.UTF-8
if [ ! -f "$prefix/.kelmora-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.kelmora-ready" ]; then
      wineboot --init >/dev/null 2>&1
      wineserver -w
      touch "$prefix/.kelmora-ready"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
