#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz) and runs each one for a
# bounded time, several at once. Prints one line per target and exits non-zero
# when any target crashed, leaked, broke a property or reported a sanitizer
# error; the inputs that did are kept under build-fuzz/artifacts/<target>.
#
#   scripts/fuzz.sh [seconds per target]
#
# Environment: KELMORA_FUZZ_SECONDS (default 60, the argument wins),
# KELMORA_FUZZ_JOBS (targets run at once; default and limit: nproc),
# KELMORA_FUZZ_TARGETS (names to run, separated by spaces; default all).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kelmora_install_deps

seconds=${1:-${KELMORA_FUZZ_SECONDS:-60}}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: the time per target must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
cpus=$(nproc)
jobs=${KELMORA_FUZZ_JOBS:-$cpus}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: KELMORA_FUZZ_JOBS must be a positive whole number, not '$jobs'" >&2
  exit 2
fi
[ "$jobs" -gt "$cpus" ] && jobs=$cpus

build=build-fuzz
cmake --preset fuzz >/dev/null
# Only the fuzz programs: the add-in library and the other programs are not
# built for fuzzing (a clang-sanitized shared module would lack its runtime).
mapfile -t fuzz_programs < <(cut -f1 "$build/fuzz/fuzz_targets.tsv" | sed 's/^/fuzz_/')
cmake --build --preset fuzz -j "$cpus" --target "${fuzz_programs[@]}"

root=$(pwd)
work="$root/$build/work"
artifacts="$root/$build/artifacts"
rm -rf "$work"
mkdir -p "$work" "$artifacts"

# The targets write each input to a scratch file: keep those in memory when
# possible, in a folder of this run that is removed at the end.
scratch_parent=/dev/shm
[ -d "$scratch_parent" ] && [ -w "$scratch_parent" ] || scratch_parent="$work"
scratch=$(mktemp -d "$scratch_parent/kelmora-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

run_target() {
  local name=$1 program=$2 seeds=$3
  local dir="$work/$name"
  mkdir -p "$dir/corpus" "$artifacts/$name"
  cp -R "$seeds/." "$dir/corpus/"
  local options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -detect_leaks=1
    -print_final_stats=1 -artifact_prefix="$artifacts/$name/")
  local dictionary="$root/fuzz/dictionaries/$name.dict"
  [ -f "$dictionary" ] && options+=(-dict="$dictionary")
  local rc=0
  "$program" "${options[@]}" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

names=()
while IFS=$'\t' read -r name program seeds; do
  [ -z "$name" ] && continue
  if [ -n "${KELMORA_FUZZ_TARGETS:-}" ] && [[ " $KELMORA_FUZZ_TARGETS " != *" $name "* ]]; then
    continue
  fi
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" "$program" "$seeds" &
done <"$build/fuzz/fuzz_targets.tsv"
wait

if [ "${#names[@]}" -eq 0 ]; then
  echo "fuzz.sh: no fuzz target to run" >&2
  exit 2
fi

# What a failed run met, from libFuzzer's and the sanitizers' own reports.
verdict() {
  local log=$1
  if grep -q "fuzz property broken" "$log"; then echo "broken property"
  elif grep -q "ERROR: LeakSanitizer" "$log"; then echo "leak"
  elif grep -q "ERROR: AddressSanitizer" "$log"; then echo "address sanitizer report"
  elif grep -q "runtime error:" "$log"; then echo "undefined behaviour"
  elif grep -q "ERROR: libFuzzer: timeout" "$log"; then echo "timeout"
  elif grep -q "ERROR: libFuzzer: out-of-memory" "$log"; then echo "out of memory"
  elif grep -q "ERROR: libFuzzer: deadly signal" "$log"; then echo "crash"
  else echo "failed"
  fi
}

failed=0
for name in "${names[@]}"; do
  dir="$work/$name"
  rc=$(cat "$dir/rc")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  if [ "$rc" -eq 0 ]; then
    result="ok"
  else
    failed=1
    result="FAILED: $(verdict "$dir/log") (log $dir/log, inputs $artifacts/$name)"
  fi
  printf '%-24s %12s runs  %s\n' "$name" "${runs:-?}" "$result"
done
exit "$failed"
