#!/usr/bin/env bash
# Fails when a C or C++ file of the repository differs from what clang-format
# makes of it with .clang-format, and names each such place.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 -r -n 50 -P "$(nproc)" clang-format-14 --dry-run --Werror; then
  echo "check-format.sh: the files above differ from .clang-format; run clang-format-14 -i on them" >&2
  exit 1
fi
