#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for the
# given number of seconds (default 60) on a copy of its seeds, one after the
# other; then says which found a crash. Not part of test.sh or CI.
#   fuzz/run.sh [seconds] [target...]     e.g. fuzz/run.sh 300 sntp_reply
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: fuzz/run.sh [seconds] [target...]" >&2
  exit 2
fi
shift || true

./scripts/install-deps.sh --fuzz
CC=clang-16 CXX=clang++-16 cmake -S . -B build/fuzz -G Ninja -DORVANE_BUILD_FUZZ=ON \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target orvane_fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*/*_fuzz.cpp; do targets+=("$(basename "$(dirname "$source")")"); done
fi

# Scratch files (the readers' files, Qt's temporary homes) go to memory when
# it can: the readers flush every write to disk, which would set the pace.
scratch_base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch_base=/dev/shm; fi
scratch="$(mktemp -d "$scratch_base/orvane-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

found=()
for target in "${targets[@]}"; do
  binary="build/fuzz/fuzz/bin/${target}_fuzz"
  if [ ! -x "$binary" ] || [ ! -d "fuzz/$target/seeds" ]; then
    echo "no fuzz target named $target" >&2
    exit 2
  fi
  work="build/fuzz/runs/$target"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts" "$scratch/$target"
  cp "fuzz/$target/seeds/"* "$work/corpus/"
  echo "== $target: ${seconds} s"
  status=0
  TMPDIR="$scratch/$target" "$binary" -max_total_time="$seconds" -timeout=30 \
    -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1 || status=$?
  # slow-unit-* files are only slow inputs; the rest are findings.
  artifacts=$(find "$work/artifacts" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | sort)
  if [ -n "$artifacts" ] || [ "$status" -ne 0 ]; then
    found+=("$target")
    echo "   FOUND (exit $status), log $work/log"
    grep -E '^(FUZZ FINDING|==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$work/log" | head -5 | sed 's/^/   /' || true
    for artifact in $artifacts; do echo "   reproduce: $binary $artifact"; done
  else
    echo "   ok: $(grep -E '^Done [0-9]+ runs' "$work/log" | tail -1)"
  fi
done

echo
if [ ${#found[@]} -eq 0 ]; then
  echo "no target found a crash"
else
  echo "crashes found by: ${found[*]}"
  exit 1
fi
