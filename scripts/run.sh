#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kelmora, registers the add-in library
# and opens the IDE host on a copy of the bundled sample project with both
# add-ins connected. Without a display it says how to run it under a virtual
# one and formats the sample module with the command line instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# Only what running needs: the test frameworks, Wine and the Windows
# toolchains are for ./scripts/test.sh.
kelmora_install_deps run

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=OFF \
  >/dev/null
cmake --build build -j "$(nproc)" --target kelmora kelmora-ide kelmora_addins

# The registry of this run lives in the build folder, so the user's own
# registry is left alone.
registry="$PWD/build/registry.ini"
./build/apps/kelmora/kelmora regsvr --registry "$registry" build/src/addin/libkelmora.so

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo
  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): kelmora-ide needs one."
  echo "Run it on a virtual display with:"
  echo
  echo "    xvfb-run -a ./scripts/run.sh"
  echo
  echo "Meanwhile, the command line formats the sample module:"
  echo
  ./build/apps/kelmora/kelmora format samples/module/Inventory.bas
  exit 0
fi

# A fresh copy each run: saving in the IDE never touches the bundled sample.
rm -rf build/sample-project
cp -r samples/project build/sample-project
KELMORA_REGISTRY="$registry" exec ./build/apps/kelmora-ide/kelmora-ide \
  --connect Kelmora.CodeFormatter --connect Kelmora.ContextHelpIndexer \
  build/sample-project/Sample.vbp
