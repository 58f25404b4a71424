#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Kelmora and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kelmora_install_deps

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --timeout 600
