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
export CTEST_OUTPUT_ON_FAILURE=1
# Each stage says when it starts and how long the one before took, so a
# slow machine's log shows where the time goes.
stage_started=$SECONDS
stage() {
  echo "== ($((SECONDS - stage_started)) s) $*"
  stage_started=$SECONDS
}
export QT_QPA_PLATFORM=offscreen

# The suites run as root in CI, where a test that followed a link out of its
# scratch folder could change the machine's own files: the devices every
# program uses must be as they were after each suite.
devices=(/dev/null /dev/zero /dev/full)
device_state() { stat -c '%n mode %a type %F owner %u:%g' "${devices[@]}"; }
devices_before=$(device_state)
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

# Release in a folder of its own: build/ stays the RelWithDebInfo tree of
# ./scripts/run.sh and of day-to-day work.
stage "build and test (Release)"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMORA_WERROR=ON
cmake --build build-release -j "$jobs"
ctest --test-dir build-release -j "$jobs" --timeout 600
check_devices "the Release suite"

stage "build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DKELMORA_BUILD_BENCH=OFF \
  -DKELMORA_WERROR=ON
cmake --build build-san -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-san -j "$jobs" --timeout 1200
check_devices "the sanitizer suite"

# The add-in's target: 32-bit Windows. The Wine prefix lives in the build
# folder and is made on first use; the Windows kelmora.exe is compared with
# the Linux kelmora of the Release build, file for file. The native windows
# run last and alone: their clicks and keys go through a desktop of their own.
stage "build for Windows (i686, MinGW-w64), test under Wine, and the release folder"
cmake -S . -B build-win32 -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMORA_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686-w64-mingw32.cmake \
  -DKELMORA_BUILD_QT=OFF -DKELMORA_BUILD_BENCH=OFF \
  -DKELMORA_LINUX_KELMORA="$PWD/build-release/apps/kelmora/kelmora"
cmake --build build-win32 -j "$jobs"
# Under Wine each test program runs in a few shards of one process each (see
# cmake/KelmoraTargets.cmake). Every failure counts.
ctest --test-dir build-win32 -j "$jobs" --timeout 600 -LE real_input
check_devices "the Windows suite"
stage "native windows under Wine, at 96, 120 and 144 dpi"
# The programs labelled real_input drive the windows with synthesized mouse
# and key input through Wine's desktop, one at a time. Only they may run
# once more after a failure (input that Wine's desktop drops is not the
# change's fault); a real fault fails twice.
ctest --test-dir build-win32 -L real_input --timeout 900 --repeat until-pass:2
check_devices "the native windows suite"
cmake --build build-win32 --target release

# kelmora.exe for 64-bit Windows too: built alone and compared with the
# Linux kelmora file for file, as the 32-bit one is in its suite.
stage "kelmora.exe for 64-bit Windows (x86_64, MinGW-w64) against the Linux build"
cmake -S . -B build-win64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELMORA_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64-w64-mingw32.cmake \
  -DKELMORA_BUILD_QT=OFF -DKELMORA_BUILD_BENCH=OFF -DKELMORA_BUILD_TESTS=OFF
cmake --build build-win64 -j "$jobs" --target kelmora
sh tests/cross/compare_with_linux.sh "$PWD" "$PWD/build-win64/cross" "$PWD/build-release/apps/kelmora/kelmora" \
  "$PWD/build-win64/apps/kelmora/kelmora.exe" "$PWD/cmake/wine-run.sh" "$PWD/build-win64/wine-prefix" win64
check_devices "the 64-bit comparison"

fuzz_seconds=${KELMORA_FUZZ_SECONDS:-60}
if [ -x scripts/fuzz.sh ] && [ "$fuzz_seconds" -gt 0 ]; then
  stage "fuzzing, ${fuzz_seconds}s per target"
  scripts/fuzz.sh "$fuzz_seconds"
  check_devices "fuzzing"
fi
stage "packages: the Debian package and the Windows zip of the release folder"
sh scripts/check_packages.sh "$PWD/build-release" "$PWD/build-win32"

stage "done"
