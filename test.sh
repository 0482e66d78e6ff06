#!/usr/bin/env bash
# Installs what is missing, checks the include levels (scripts/check-layers),
# that no type name is defined twice in one namespace or in several (scripts/check-names),
# that JSON text is read only through base::parseJson (scripts/check-json-parse),
# that no new message key, old source shape, device shape, singleton or emptying co_return comes in
# (scripts/check-conventions) and that every fuzz source still compiles (scripts/check-fuzz-sources),
# builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test: each alone
# (ctest), then each test program whole with its tests shuffled, so that a test
# that leaves the process changed for the next one is caught.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh --tests
./scripts/check-layers
./scripts/check-names
./scripts/check-json-parse
./scripts/check-conventions
./scripts/check-fuzz-sources
# Paths inside the checkout are hashed relative to it, so a clone in another
# folder reuses the compiler cache of earlier builds.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON >/dev/null
cmake --build build/asan

# intercept_tls_get_addr=0: the sanitizer runtime takes a dynamic TLS
# block that malloc placed 16 bytes past a page boundary for a glibc 2.19
# header and reads a bogus range from the heap, which crashes LeakSanitizer's
# scan at exit ("Tracer caught signal 11") whenever the heap layout lines up.
# The blocks stay reachable through glibc's DTV, so no false leaks follow.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/asan -j"$(nproc)" --output-on-failure
# A fixed seed keeps the run repeatable; ORVANE_SHUFFLE_SEED picks another order.
./scripts/run-test-programs-whole build/asan "${ORVANE_SHUFFLE_SEED:-777}"
