#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in release and runs them.
#   ./bench.sh                         every benchmark program, one after another
#   ./bench.sh astronomy_bench [opts]  one program; opts go to Google Benchmark
#                                      (e.g. --benchmark_filter=Sun)
# The build lives in build/bench, apart from run.sh's build/release and
# test.sh's build/asan, so it works whatever those were configured with.
set -euo pipefail
cd "$(dirname "$0")"

# One program per area that bench/CMakeLists.txt declares.
mapfile -t programs < <(sed -n 's/^orvane_add_bench_area(\([a-z_]*\) .*/\1_bench/p' bench/CMakeLists.txt)

./scripts/install-deps.sh --tests
# The benchmarks that paint or show widgets, and the programs they start, run
# without a display.
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=ON -DORVANE_SANITIZE=OFF >/dev/null

if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  program="$1"; shift
  if [[ ! " ${programs[*]} " == *" $program "* ]]; then
    echo "unknown benchmark program: $program (one of: ${programs[*]})" >&2
    exit 2
  fi
  cmake --build build/bench --target "$program"
  exec "build/bench/bench/$program" "$@"
fi

cmake --build build/bench --target "${programs[@]}"
for program in "${programs[@]}"; do
  echo "== $program"
  "build/bench/bench/$program" "$@"
done
