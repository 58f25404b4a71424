#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the libraries and
# programs (src/, platform/, apps/) of a configured Linux build; any finding
# fails. The tests, benchmarks and fuzz targets are left out to keep the test
# command within its time on two cores.
#   scripts/check-tidy.sh [build folder, default build-release] [jobs, default nproc]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
jobs=${2:-$(nproc)}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy.sh: $build/compile_commands.json is missing; configure $build first" >&2
  exit 2
fi
# The build's GCC-only warning options are unknown to clang. The whole
# output goes to a log; only the findings are shown.
log="$build/clang-tidy.log"
rc=0
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
  "$PWD/(src|platform|apps)/" >"$log" 2>&1 || rc=$?
if [ "$rc" -ne 0 ]; then
  # This clang-tidy colours its findings always; the log is read as text.
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -e '^clang-tidy-14 ' -e ' warnings\? generated\.$' \
    -e '^Suppressed ' -e '^Use -header-filter' -e '^Use -system-headers' >&2 || true
  echo "check-tidy.sh: clang-tidy found the above (whole output: $log)" >&2
fi
exit "$rc"
