#!/usr/bin/env bash
# Fails when a C or C++ file of the repository differs from what clang-format
# makes of it with .clang-format, and names each such place; with --fix it
# formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The help IDs' headers are read by the help compiler too, in the layout it
# reads: they are left as they are.
files() { git ls-files -z '*.c' '*.cpp' '*.h' ':!help/help_ids.h' ':!tests/htmlhelp/fixture/fixture_ids.h'; }
if [ "${1:-}" = --fix ]; then
  files | xargs -0 -r -n 50 -P "$(nproc)" clang-format-14 -i
  exit 0
fi
if ! files | xargs -0 -r -n 50 -P "$(nproc)" clang-format-14 --dry-run --Werror; then
  echo "check-format.sh: the files above differ from .clang-format; run scripts/check-format.sh --fix" >&2
  exit 1
fi
