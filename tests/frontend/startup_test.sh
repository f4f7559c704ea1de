#!/usr/bin/env bash
# The engine starts only with both bitbase files whole beside it.
# Usage: startup_test.sh <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
set -u
engine=$1
files=$2
expected="Error: can't start chess engine, missing bitbase files"
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$engine" "$dir/tavrin"

# Runs the copy with empty input; compares its exit status and its standard
# error byte for byte (the message and one line end, or nothing).
check() {
  local name=$1 want_status=$2 want_error=$3
  local status
  "$dir/tavrin" </dev/null >/dev/null 2>"$dir/stderr"
  status=$?
  if [ -n "$want_error" ]; then printf '%s\n' "$want_error"; fi >"$dir/want"
  if [ "$status" != "$want_status" ] || ! cmp -s "$dir/stderr" "$dir/want"; then
    echo "FAIL $name: status $status (want $want_status), standard error [$(cat "$dir/stderr")]"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

cp "$files/kpk-w.bit" "$dir"
check "kpk-b.bit missing" 255 "$expected"

head -c 24575 "$files/kpk-b.bit" >"$dir/kpk-b.bit"
check "kpk-b.bit one byte short" 255 "$expected"

rm "$dir/kpk-w.bit"
cp "$files/kpk-b.bit" "$dir"
check "kpk-w.bit missing" 255 "$expected"

cp "$files/kpk-w.bit" "$dir"
check "both files whole" 0 ""

# Started from another working directory, the files are still found beside
# the program.
(cd / && "$dir/tavrin" </dev/null >/dev/null 2>&1) || { echo "FAIL started from /"; failures=$((failures + 1)); }

exit $((failures > 0))
