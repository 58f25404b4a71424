#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kelmora and runs every test: the
# suite in the Release build a user makes, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, the suite of the 32-bit
# Windows build under Wine, and each fuzz target for a bounded time. Every
# build treats warnings as errors.
#   KELMORA_FUZZ_SECONDS  seconds per fuzz target (default 60; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kelmora_install_deps

jobs=$(nproc)
# Each stage says when it starts and how long the one before took, so a
# slow machine's log shows where the time goes.
stage_started=$SECONDS
stage() {
  echo "== ($((SECONDS - stage_started)) s) $*"
  stage_started=$SECONDS
}

# The suites run as root in CI, where a test that followed a link out of its
# scratch folder could change the machine's own files: the devices every
# program uses must be as they were after each suite.
devices=(/dev/null /dev/zero /dev/full)
device_state() { stat -c '%n mode %a type %F owner %u:%g' "${devices[@]}"; }
devices_before=$(device_state)
# They start as the system makes them (character devices everyone may read
# and write): a machine where an earlier run changed one is said to be so,
# as the suites' own check compares with this start.
for d in "${devices[@]}"; do
  if [ ! -c "$d" ] || [ "$(stat -c %a "$d")" != 666 ]; then
    echo "test.sh: $d is not as the system makes it (a character device of mode 666): $(stat -c '%F mode %a' "$d")" >&2
    exit 1
  fi
done
check_devices() {
  local now
  now=$(device_state)
  if [ "$now" != "$devices_before" ]; then
    echo "test.sh: $1 changed the system's devices; before:" >&2
    echo "$devices_before" >&2
    echo "after:" >&2
    echo "$now" >&2
    exit 1
  fi
}

stage "layout of the C and C++ files"
scripts/check-format.sh

# Release in a folder of its own: build/ stays the RelWithDebInfo tree of
# ./scripts/run.sh and of day-to-day work.
stage "build and test (Release)"
cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
check_devices "the Release suite"

stage "clang-tidy over the libraries and programs of the Release build"
scripts/check-tidy.sh build-release "$jobs"

stage "build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
check_devices "the sanitizer suite"

# The add-in's target: 32-bit Windows. The Wine prefix lives in the build
# folder and is made on first use; the Windows kelmora.exe is compared with
# the Linux kelmora of the Release build, file for file. The native windows
# run last and alone: their clicks and keys go through a desktop of their own.
stage "build for Windows (i686, MinGW-w64), test under Wine, and the release folder"
cmake --preset win32
cmake --build --preset win32 -j "$jobs"
# Under Wine each test program runs in a few shards of one process each (see
# cmake/KelmoraTargets.cmake). Every failure counts.
ctest --preset win32 -j "$jobs"
check_devices "the Windows suite"
stage "native windows under Wine, at 96, 120 and 144 dpi"
# The programs labelled real_input drive the windows with synthesized mouse
# and key input through Wine's desktop, one at a time. Only they may run
# once more after a failure (input that Wine's desktop drops is not the
# change's fault); a real fault fails twice.
ctest --preset win32-native-windows
check_devices "the native windows suite"
cmake --build build-win32 --target release

# 64-bit Windows too (64-bit Office loads only a 64-bit add-in library):
# kelmora.exe compared with the Linux kelmora file for file, as the 32-bit
# one is in its suite, and the add-in library's own Wine tests in a 64-bit
# prefix. The rest of the suite is the 32-bit build's: the same sources.
stage "64-bit Windows (x86_64, MinGW-w64): the add-in library under Wine, kelmora.exe against the Linux build"
cmake --preset win64
cmake --build --preset win64 -j "$jobs"
ctest --preset win64 -j "$jobs"
sh tests/cross/compare_with_linux.sh "$PWD" "$PWD/build-win64/cross" "$PWD/build-release/apps/kelmora/kelmora" \
  "$PWD/build-win64/apps/kelmora/kelmora.exe" "$PWD/cmake/wine-run.sh" "$PWD/build-win64/wine-prefix" win64
check_devices "the 64-bit comparison"

fuzz_seconds=${KELMORA_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" -gt 0 ]; then
  stage "fuzzing, ${fuzz_seconds}s per target"
  scripts/fuzz.sh "$fuzz_seconds"
  check_devices "fuzzing"
fi
stage "packages: the Debian package and the Windows zip of the release folder"
sh scripts/check_packages.sh "$PWD/build-release" "$PWD/build-win32"

stage "done"
