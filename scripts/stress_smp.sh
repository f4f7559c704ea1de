#!/usr/bin/env bash
# Builds the parallel-search workout with the thread sanitizer and runs each
# of its steps on eight threads under a time limit, then sixteen threads
# probing the tablebase fixtures of the Release tree `build` (made there
# first; they are never generated under the sanitizer).  Any report or
# time-out fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

tree=build-tsan
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -g" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" \
  -DTAVRIN_TB_FIXTURE_DIR="$PWD/build/tb_fixtures" >/dev/null
cmake --build "$tree" -j "$jobs" --target stress_smp tb_threads_tests

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
step() {
  echo "stress_smp $*"
  timeout 240 "$tree/stress_smp" "$tree" "$@"
}
step searches 100       # short fixed-depth searches
step stops 40           # fixed-time searches stopped through the pipe after 5-300 ms
step resize 64          # thread counts 1..16 between searches
step lifetimes 20       # controllers built and destroyed
# 300 controllers destroyed right after a search, in four processes at once:
# each controller builds eight searchers, which is slow under the sanitizer.
pids=()
for i in 1 2 3 4; do step teardowns 75 & pids+=($!); done
for p in "${pids[@]}"; do wait "$p"; done
echo "tb_threads_tests"
timeout 600 "$tree/tb_threads_tests"
echo "stress_smp: no reports"
