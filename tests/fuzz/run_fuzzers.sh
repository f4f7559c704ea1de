#!/usr/bin/env bash
# Runs every libFuzzer target of a -DTAVRIN_FUZZ=ON tree for a fixed time on
# a scratch copy of its seed corpus, from a fixed seed.  A crash input is
# kept in the work directory; add it to corpus/<target> as a regression case.
# Usage: run_fuzzers.sh [--seconds N] <fuzz build dir> [target...]
set -u
seconds=20
if [ "${1:-}" = "--seconds" ]; then
  seconds=$2
  shift 2
fi
build=${1:?usage: run_fuzzers.sh [--seconds N] <fuzz build dir> [target...]}
shift
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$here"/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
work=$(mktemp -d /tmp/tavrin-fuzz-XXXXXX)
failures=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  # Output goes to the log; the engine code's own lines (stdout, stderr) are closed.
  if "$build/$t" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
      -artifact_prefix="$work/$t-" "$work/$t" "$here/corpus/$t" >"$work/$t.log" 2>&1; then
    echo "ok   $t: $(grep -o 'Done [0-9]* runs' "$work/$t.log")"
  else
    echo "FAIL $t (log and crash input in $work)"
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$work/$t.log" | head -8 | sed 's/^/  | /'
    failures=$((failures + 1))
  fi
done
if [ $failures -eq 0 ]; then rm -rf "$work"; fi
exit $((failures > 0))
