#!/usr/bin/env bash
# The default book as the build makes it (cmake/DefaultBook.cmake from the ECO
# lines), in a directory of its own: made once and then left alone, remade on
# request, never replaced by a book that fails its check; and the engine beside
# it answering the first moves from it.
# Usage: default_book.sh <tavrin executable> <build directory (kpk files, make_book)> <source directory> <cmake>
set -u
engine=$1
build=$2
source=$3
cmake=$4
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/engine"
cp "$engine" "$dir/engine/tavrin"
cp "$build/kpk-w.bit" "$build/kpk-b.bit" "$dir/engine/"
book=$dir/engine/book.bin

check() {
  if [ "$2" = yes ]; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    sed 's/^/  | /' "$dir/out" | head -30
    failures=$((failures + 1))
  fi
}

# make_default [cmake -D settings]: the build's command, output in $dir/out.
make_default() {
  "$cmake" -DMAKE_BOOK="$build/make_book" -DLINES="$source/book/data/eco_lines.txt" -DBOOK="$book" \
    -DPYTHON=python3 -DCHECK="$source/tests/book/bookcheck.py" "$@" -P "$source/cmake/DefaultBook.cmake" \
    >"$dir/out" 2>&1
}

make_default
status=$?
check "made when missing: 2881 positions in one 72 KB page" \
  "$([ $status = 0 ] && grep -q "^-- Default book $book: 2881 positions, 73728 bytes$" "$dir/out" && echo yes)"
cp "$book" "$dir/made.bin"

# A learned value in the book (the result byte of entry 0, page 0): a later
# build keeps the file as it is, to the byte and the modification time.
offset=$(python3 -c "import struct; print(12 + 2 * struct.unpack_from('<I', open('$book', 'rb').read(), 6)[0] + 16)")
printf '\003' | dd of="$book" bs=1 seek="$offset" conv=notrunc status=none
cp -p "$book" "$dir/learned.bin"
touch -d '2001-01-01' "$book" "$dir/learned.bin"
make_default
check "an existing book is left alone" \
  "$([ $? = 0 ] && [ ! -s "$dir/out" ] && cmp -s "$book" "$dir/learned.bin" && [ "$book" -ot "$dir/made.bin" ] && echo yes)"

# Remaking on purpose; a failed make or check keeps the book there.
make_default -DREPLACE=ON
check "REPLACE makes it afresh" "$([ $? = 0 ] && cmp -s "$book" "$dir/made.bin" && echo yes)"
cp "$dir/learned.bin" "$book"
make_default -DREPLACE=ON -DLINES="$dir/missing.txt"
check "a failed make keeps the old book" \
  "$([ $? != 0 ] && grep -q "cannot open $dir/missing.txt" "$dir/out" && cmp -s "$book" "$dir/learned.bin" &&
     [ ! -e "$book.new" ] && echo yes)"
rm "$book"
make_default -DPYTHON=false
check "a book that fails its check is not put in place" \
  "$([ $? != 0 ] && grep -q "fails its check" "$dir/out" && [ ! -e "$book" ] && [ ! -e "$book.new" ] && echo yes)"
cp "$dir/made.bin" "$book"

# The engine with the default book: UCI answers the first move from the book
# at once, with no search; "bk" lists the start position's main moves.
(cd "$dir/engine" && printf 'uci\nisready\nposition startpos\ngo wtime 60000 btime 60000\nquit\n' | ./tavrin \
  >"$dir/out" 2>/dev/null)
check "UCI: the book named, its moves reported, one of them played, no search" \
  "$(grep -q "^Using book file $book$" "$dir/out" &&
     grep -Eq '^info string book moves: \(e4 96, d4 66, c4 30, Nf3 26\), choosing (e4|d4|c4|Nf3)$' "$dir/out" &&
     grep -Eq '^bestmove (e2e4|d2d4|c2c4|g1f3)$' "$dir/out" && ! grep -Eq '^info depth [1-9]|currmove' "$dir/out" &&
     echo yes)"
(cd "$dir/engine" && printf 'xboard\nprotover 2\nbk\nforce\ne4\nc5\nNf3\nbk\nquit\n' | ./tavrin >"$dir/out" 2>/dev/null)
grep -P '^\t' "$dir/out" | tr '\t\n' ' ' >"$dir/listed"
check "xboard bk: the start position's main moves, then the Sicilian's" \
  "$(grep -q '^ e4 96  d4 66  c4 30  Nf3 26  d6 100  Nc6 45 ' "$dir/listed" && echo yes)"

[ "$failures" = 0 ] || { echo "$failures failed"; exit 1; }
