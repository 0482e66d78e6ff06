#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for the
# given number of seconds (default 60) on a copy of its seeds, several at once
# (-j, default half the cores); then says which found a crash. Not part of
# test.sh or CI.
#   fuzz/run.sh [-j jobs] [seconds] [target...]     e.g. fuzz/run.sh -j 4 300 sntp_reply
# Each target's report is printed whole when it ends. CMAKE_BUILD_PARALLEL_LEVEL
# limits the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: fuzz/run.sh [-j jobs] [seconds] [target...]" >&2
  exit 2
}

parallel=$(($(nproc) / 2))
if [ "$parallel" -lt 1 ]; then parallel=1; fi
case "${1:-}" in
  -j | --jobs)
    [ $# -ge 2 ] || usage
    parallel="$2"
    shift 2
    ;;
  -j*)
    parallel="${1#-j}"
    shift
    ;;
esac
[[ "$parallel" =~ ^[1-9][0-9]*$ ]] || usage

seconds="${1:-60}"
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
shift || true

./scripts/install-deps.sh --fuzz
CC=clang-16 CXX=clang++-16 cmake -S . -B build/fuzz -G Ninja -DORVANE_BUILD_FUZZ=ON \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target orvane_fuzz

# Each target once: its work folder is its own.
targets=()
declare -A named=()
for target in "$@"; do
  if [ -z "${named[$target]:-}" ]; then targets+=("$target"); fi
  named[$target]=1
done
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*/*_fuzz.cpp; do targets+=("$(basename "$(dirname "$source")")"); done
fi
for target in "${targets[@]}"; do
  if [ ! -x "build/fuzz/fuzz/bin/${target}_fuzz" ] || [ ! -d "fuzz/$target/seeds" ]; then
    echo "no fuzz target named $target" >&2
    exit 2
  fi
done

# Scratch files (the readers' files, Qt's temporary homes) go to memory when
# it can: the readers flush every write to disk, which would set the pace.
scratch_base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_base=/dev/shm; fi
scratch="$(mktemp -d "$scratch_base/orvane-fuzz.XXXXXX")"
# An interrupted run takes its running fuzzers with it.
trap 'kill $(jobs -pr) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen

# Runs one target in its own work and scratch folders; writes its report to
# $work/report and, when it found something, the file $work/found.
run_target() {
  local target="$1"
  local binary="build/fuzz/fuzz/bin/${target}_fuzz"
  local work="build/fuzz/runs/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts" "$scratch/$target"
  cp "fuzz/$target/seeds/"* "$work/corpus/"
  TMPDIR="$scratch/$target" "$binary" -max_total_time="$seconds" -timeout=30 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 &
  # Stopping this job stops its fuzzer.
  trap "kill $! 2>/dev/null; exit 143" TERM
  local status=0
  wait $! || status=$?
  # slow-unit-* files are only slow inputs; the rest are findings.
  local artifacts
  artifacts=$(find "$work/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | sort)
  {
    echo "== $target: ${seconds} s"
    if [ -n "$artifacts" ] || [ "$status" -ne 0 ]; then
      echo "   FOUND (exit $status), log $work/log"
      grep -E '^(FUZZ FINDING|==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$work/log" | head -5 | sed 's/^/   /' || true
      for artifact in $artifacts; do echo "   reproduce: $binary $artifact"; done
    else
      echo "   ok: $(grep -E '^Done [0-9]+ runs' "$work/log" | tail -1)"
    fi
  } >"$work/report"
  if [ -n "$artifacts" ] || [ "$status" -ne 0 ]; then touch "$work/found"; fi
  rm -rf "${scratch:?}/$target"
}

echo "${#targets[@]} targets, ${seconds} s each, $parallel at a time"
declare -A running=()  # pid -> target
report_one() {
  local pid
  wait -n -p pid "${!running[@]}" || true
  local target="${running[$pid]}"
  unset "running[$pid]"
  if [ -f "build/fuzz/runs/$target/report" ]; then
    cat "build/fuzz/runs/$target/report"
  else
    echo "== $target: the run failed before it could report"
    mkdir -p "build/fuzz/runs/$target"
    touch "build/fuzz/runs/$target/found"
  fi
}
for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$parallel" ]; do report_one; done
  run_target "$target" &
  running[$!]="$target"
done
while [ ${#running[@]} -gt 0 ]; do report_one; done

found=()
for target in "${targets[@]}"; do
  if [ -e "build/fuzz/runs/$target/found" ]; then found+=("$target"); fi
done
echo
if [ ${#found[@]} -eq 0 ]; then
  echo "no target found a crash"
else
  echo "crashes found by: ${found[*]}"
  exit 1
fi
