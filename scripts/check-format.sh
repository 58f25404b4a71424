#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what clang-format
# makes of it with .clang-format, and names each such file.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 50 -P "$(nproc)" clang-format-14 --dry-run --Werror
