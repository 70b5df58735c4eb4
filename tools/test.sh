#!/usr/bin/env bash
# Sets up a fresh machine, then builds and runs every test twice:
#   build-test/  with AddressSanitizer and UndefinedBehaviorSanitizer, leak
#                detection on (tools/lsan.supp lists the only leaks let
#                through: inside system libraries);
#   build-rel/   optimised (RelWithDebInfo) without sanitizers, as a packager
#                builds the board.
# Both builds go through the same ccache. Arguments are handed to both ctest
# runs (for example -L LmPen or -R tst_group); LM_JOBS caps the parallel jobs
# (all cores by default). Both halves always run; the
# command fails when either fails, and says how long each took.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/setup.sh || exit 1
jobs=${LM_JOBS:-$(nproc)}
ctest_args=("$@")
report=()
status=0

# name, build folder, then cmake arguments
half() {
  local name=$1 dir=$2
  shift 2
  local start=$SECONDS rc=0
  echo "test.sh: $name half in $dir/"
  cmake -S . -B "$dir" -G Ninja -DLM_BUILD_TESTS=ON -DLM_BUILD_BENCH=OFF "$@" &&
    cmake --build "$dir" -j "$jobs" &&
    (cd "$dir" && ctest --output-on-failure -j "$jobs" "${ctest_args[@]}") || rc=$?
  report+=("test.sh: $name half took $((SECONDS - start)) s, $([ $rc = 0 ] && echo passed || echo FAILED)")
  [ $rc = 0 ] || status=1
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
half sanitizer build-test -DCMAKE_BUILD_TYPE=Debug -DLM_SANITIZE=ON
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

half optimised build-rel -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLM_SANITIZE=OFF

printf '%s\n' "${report[@]}"
exit $status
