#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kelmora and formats the bundled
# sample module, printing the result.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kelmora_install_deps

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kelmora
./build/apps/kelmora/kelmora format samples/module/Inventory.bas
