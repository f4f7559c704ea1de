#!/usr/bin/env bash
# The engine with a book beside it: the book moves it lists, plays and
# reports under xboard and UCI, and damaged books it must survive.
# Usage: book_program.sh <tavrin executable> <build directory (kpk files, make_book)>
set -u
engine=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/lines.txt" <<'LINES'
e4 | count=6
d4 | count=2
Nf3 | count=2 learn=-100
c4 | count=5 rec=0
e4 e5 Nf3 | rec=100
LINES
"$build/make_book" --lines "$dir/lines.txt" -o "$dir/book.bin" >/dev/null || { echo "FAIL make_book"; exit 1; }
head -n 4 "$dir/lines.txt" >"$dir/four.txt"
"$build/make_book" --lines "$dir/four.txt" -o "$dir/four.bin" >/dev/null || { echo "FAIL make_book"; exit 1; }
for book in book four; do
  python3 "$here/bookcheck.py" "$dir/$book.bin" || { echo "FAIL bookcheck $book.bin"; failures=$((failures + 1)); }
done

# fixture [BOOK]: a directory with a copy of the engine, the bitbases and,
# when named, a copy of the book as book.bin.
fixture() {
  rm -rf "$dir/engine"
  mkdir "$dir/engine"
  cp "$engine" "$dir/engine/tavrin"
  cp "$build/kpk-w.bit" "$build/kpk-b.bit" "$dir/engine/"
  # An empty learning file, so that making one adds nothing to standard error.
  printf '\n' >"$dir/engine/position.bin"
  truncate -s 524300 "$dir/engine/position.bin"
  [ $# -gt 0 ] && cp "$1" "$dir/engine/book.bin"
  return 0
}

# run INPUT: stdout in $dir/out, stderr in $dir/err, status in $status.
run() {
  printf '%s' "$1" >"$dir/in"
  (cd "$dir/engine" && ./tavrin <"$dir/in" >"$dir/out" 2>"$dir/err")
  status=$?
}

report() {
  if [ "$2" = yes ]; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    echo "  status $status; stdout:"; sed 's/^/  | /' "$dir/out" | head -40
    echo "  stderr:"; sed 's/^/  | /' "$dir/err" | head -10
    failures=$((failures + 1))
  fi
}

# has PATTERN...: stdout holds lines matching the patterns, in this order.
has() {
  local line=0 pattern n
  for pattern in "$@"; do
    n=$(tail -n +$((line + 1)) "$dir/out" | grep -n -m1 -E -- "$pattern" | cut -d: -f1)
    [ -n "$n" ] || return 1
    line=$((line + n))
  done
}

lacks() { ! grep -qE -- "$1" "$dir/out"; }

# --- transcripts on the book of the lines file ---
fixture "$dir/book.bin"
run $'xboard\nprotover 2\nbk\nhint\nquit\n'
ok=no
has "^Using book file .*/engine/book\\.bin\$" $'^\te4 100$' $'^\td4 50$' '^$' '^Book moves: e4 d4$' && [ "$status" = 0 ] &&
  [ ! -s "$dir/err" ] && ok=yes
report "xboard bk and hint" $ok

fixture "$dir/book.bin"
run $'xboard\nprotover 2\nnew\neasy\ngo\nquit\n'
ok=no
has '^move (e2e4|d2d4)$' && grep -qE '^1\. (e4|d4) {11}\(book\)$' "$dir/engine/tavrin.log" && ok=yes
report "xboard plays a book move" $ok

fixture "$dir/book.bin"
printf 'book.selectivity=100\n' >"$dir/engine/tavrin.rc"
run $'uci\nisready\nposition startpos\ngo depth 5\nposition startpos moves e2e4\ngo depth 5\nposition startpos moves e2e4 e7e5\ngo depth 5\nquit\n'
ok=no
has '^info string book moves: \(e4 75, d4 25\), choosing e4$' '^bestmove e2e4$' \
  '^info string book moves: \(e5 100\), choosing e5$' '^bestmove e7e5$' \
  '^info string book moves: \(Nf3 100\), choosing Nf3$' '^bestmove g1f3$' && lacks '^info depth [1-9]' && ok=yes
report "uci book answers" $ok

run $'uci\nisready\nposition startpos moves g1f3 g8f6 f3g1 f6g8\ngo depth 3\nquit\n'
ok=no
lacks '^info string book' && has '^info depth [1-9]' && [ "$(grep -c '^bestmove' "$dir/out")" = 1 ] && ok=yes
report "uci repeated position searched" $ok

fixture "$dir/book.bin"
printf 'book.book_enabled=false\n' >"$dir/engine/tavrin.rc"
run $'xboard\nprotover 2\nbk\nquit\n'
ok=no
has $'^\tNo book moves for this position\\.$' && lacks '^Using book file' && [ ! -s "$dir/err" ] && ok=yes
report "book disabled" $ok

fixture "$dir/book.bin"
if python3 "$here/book_ponder.py" "$dir/engine"; then echo "ok   uci ponder on a book position"; else
  echo "FAIL uci ponder on a book position"; failures=$((failures + 1)); fi

# --- damaged books: the engine plays on ---
first_moves=" a2a3 a2a4 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g2g3 g2g4 h2h3 h2h4 b1a3 b1c3 g1f3 g1h3 "
damaged() {
  local name=$1 want_err=$2 want_bk=$3
  run $'xboard\nprotover 2\nbk\nnew\neasy\nsd 2\ngo\nquit\n'
  local ok=yes moves
  moves=$(grep -E '^move ' "$dir/out")
  [ "$status" = 0 ] || ok=no
  [ "$(printf '%s\n' "$moves" | grep -c .)" = 1 ] && [[ "$first_moves" == *" ${moves#move } "* ]] || ok=no
  case "$want_err" in
    *…) [[ "$(cat "$dir/err")" == "${want_err%…}"* ]] && [ "$(wc -l <"$dir/err")" = 1 ] || ok=no ;;
    *) [ "$(cat "$dir/err")" = "$want_err" ] || ok=no ;;
  esac
  local bk
  bk=$(awk '/^feature done=1$/ {on = 1; next} on && /^$/ {exit} on && /^\t/' "$dir/out")
  [ "$bk" = "$want_bk" ] || ok=no
  report "damaged: $name" $ok
}
none=$'\tNo book moves for this position.'
for kind in empty short pages0 slots0 slots40000 pages3; do
  fixture
  python3 "$here/corrupt.py" "$dir/four.bin" $kind "$dir/engine/book.bin"
  damaged $kind "Warning: invalid book file: …" "$none"
done
fixture
python3 "$here/corrupt.py" "$dir/four.bin" version9 "$dir/engine/book.bin"
damaged version9 "Warning: Expected book version 10, got 9 instead" "$none"
fixture
mkdir "$dir/engine/book.bin"
damaged directory "Warning: could not open book file" "$none"
fixture
damaged missing "Warning: could not open book file" "$none"
for kind in slots7fff slots8000 slotsfffe; do
  fixture
  python3 "$here/corrupt.py" "$dir/four.bin" $kind "$dir/engine/book.bin"
  damaged $kind "" "$none"
done
both=$'\te4 100\n\td4 50'
for kind in nochainend:both e4index250:$'\td4 87' e4nan:both e4inf:both e4big:both e4neginf:$'\td4 50'; do
  want=${kind#*:}
  [ "$want" = both ] && want=$both
  fixture
  python3 "$here/corrupt.py" "$dir/four.bin" ${kind%%:*} "$dir/engine/book.bin"
  damaged ${kind%%:*} "" "$want"
done

[ $failures = 0 ] && echo "all passed" || echo "$failures failed"
[ $failures = 0 ]
