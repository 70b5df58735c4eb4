#!/usr/bin/env bash
# Sets up a fresh machine, then builds and runs every test twice:
#   build-test/  with AddressSanitizer and UndefinedBehaviorSanitizer, leak
#                detection on (tools/lsan.supp lists the only leaks let
#                through: inside system libraries);
#   build-rel/   optimised (RelWithDebInfo) without sanitizers, as a packager
#                builds the board.
# Both builds go through the same ccache. Arguments are handed to both ctest
# runs; tests are named <Deliverable>_<topic> and labelled <Deliverable>, so
# -L '^LmPen$' runs one deliverable's tests and -R '^LmGroup_' the tests
# whose names start so (docs/building.md has more). LM_JOBS caps the parallel jobs
# (all cores by default). Both halves always run; the
# command fails when either fails, and says how long each took.
#
# The two build folders take about 4 GB and the cache up to 5 GB. The free
# space is printed before each half and after a failure, the cache's hits and
# misses at the end. On a machine short of disk the cache is kept to 3 GB
# (a warm cache halves the run, so it is never switched off), and the
# sanitizer build is removed once its tests have passed (only its object
# files when they failed); the next run builds it again.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/setup.sh || exit 1
jobs=${LM_JOBS:-$(nproc)}
ctest_args=("$@")
report=()
status=0

free_gb() { df -Pk . | awk 'NR == 2 { print int($4 / 1048576) }'; }
# Short of disk: less than this before building (both builds and the cache
# need about 20 GB), or less than half of it before the optimised half.
short_gb=${LM_DISK_SHORT_GB:-40}
disk() { echo "test.sh: $1: $(free_gb) GB free"; df -h . | tail -n 1; df -i . | tail -n 1; }

disk "before building"
if [ "$(free_gb)" -lt "$short_gb" ]; then
  echo "test.sh: short of disk, the cache is kept to 3 GB"
  export CCACHE_MAXSIZE=3G
fi
command -v ccache > /dev/null && ccache --zero-stats > /dev/null

# CPU seconds (user and system) of the commands this script has run so far.
cpu_s() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%d", ($16 + $17) / hz }' "/proc/$$/stat"; }
load() { echo "load $(cut -d ' ' -f 1-3 /proc/loadavg)"; }

# name, build folder, build target, then cmake arguments
half() {
  local name=$1 dir=$2 target=$3
  shift 3
  local start=$SECONDS cpu rc=0 built=""
  cpu=$(cpu_s)
  echo "test.sh: $name half in $dir/, $(load)"
  if cmake -S . -B "$dir" -G Ninja -DLM_BUILD_TESTS=ON -DLM_BUILD_BENCH=OFF "$@" &&
    cmake --build "$dir" -j "$jobs" --target "$target"; then
    built="build $((SECONDS - start)) s ($(($(cpu_s) - cpu)) CPU-s), "
    local tests=$SECONDS
    cpu=$(cpu_s)
    (cd "$dir" && ctest --output-on-failure -j "$jobs" "${ctest_args[@]}") || rc=$?
    built+="tests $((SECONDS - tests)) s ($(($(cpu_s) - cpu)) CPU-s), "
  else
    rc=1
  fi
  [ $rc = 0 ] || disk "after the $name half failed"
  report+=("test.sh: $name half took $((SECONDS - start)) s (${built}$(load)), $([ $rc = 0 ] && echo passed || echo FAILED)")
  [ $rc = 0 ] || status=1
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
# Allocation stacks are taken with the fast (frame-pointer) unwinder: our code
# keeps its frame pointers, so a leak of ours names its own frames, and the
# suite runs about ten times faster than with the slow unwinder on every
# allocation. LM_LSAN_SLOW_UNWIND=1 records whole stacks through the system
# libraries too, for a leak report that stops inside one.
unwind=1
[ "${LM_LSAN_SLOW_UNWIND:-0}" = 1 ] && unwind=0
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=$unwind"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The sanitizer half builds the test programs and what they run (lm_tests),
# the optimised half everything a packager builds.
half sanitizer build-test lm_tests -DCMAKE_BUILD_TYPE=Debug -DLM_SANITIZE=ON
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

if [ "$(free_gb)" -lt $((short_gb / 2)) ]; then
  if [ $status = 0 ]; then
    echo "test.sh: short of disk, removing build-test/ (its tests passed; the next run builds it again)"
    rm -rf build-test
  else
    echo "test.sh: short of disk, dropping the object files of build-test/ (kept for the failures above)"
    find build-test -name '*.o' -delete
  fi
fi
disk "before the optimised half"

# Without debug information: a failing test names its line itself, and the
# build takes a good part less time (a packager's build keeps its -g).
half optimised build-rel all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLM_SANITIZE=OFF -DLM_DEBUG_INFO=-g0

command -v ccache > /dev/null &&
  ccache --print-stats | awk -F'\t' '/^(direct_cache_hit|preprocessed_cache_hit|cache_miss)\t/ { printf "test.sh: ccache %s %s\n", $1, $2 }'
printf '%s\n' "${report[@]}"
exit $status
