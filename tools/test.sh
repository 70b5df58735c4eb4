#!/usr/bin/env bash
# Sets up a fresh machine, builds the board with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-test/, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLM_SANITIZE=ON \
      -DLM_BUILD_TESTS=ON -DLM_BUILD_BENCH=OFF
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-test
ctest --output-on-failure -j "$jobs" "$@"
