#!/usr/bin/env bash
# Seeded random games fed to the engine in force mode with names, servers,
# time controls, set-up positions and results; the games file it writes must
# pass pgn-extract and read back in chess.js with the same moves, final
# positions and tags.
# Usage: pgn_check.sh <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
set -u
engine=$1
files=$2
here=$(cd "$(dirname "$0")" && pwd)
export PATH="$PATH:/usr/games"
for tool in pgn-extract node; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/run-tests installs it)"; exit 1; }
done
[ -d "$here/node_modules/chess.js" ] || { echo "FAIL chess.js is not installed (tools/run-tests installs it)"; exit 1; }

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$engine" "$dir/tavrin"
cp "$files/kpk-w.bit" "$files/kpk-b.bit" "$dir/"
# An empty learning file, so that making one adds nothing to standard error.
printf '\n' >"$dir/position.bin"
truncate -s 524300 "$dir/position.bin"
failures=0

node "$here/pgn_games.mjs" make 20261220 60 "$dir" || exit 1
(cd "$dir" && ./tavrin <in >out 2>err)
# The directory holds no book: its one warning is all standard error may hold.
[ "$(cat "$dir/err")" = "Warning: could not open book file" ] ||
  { echo "FAIL engine wrote to standard error:"; head "$dir/err"; failures=$((failures + 1)); }

games=$(grep -c '^\[Event ' "$dir/games.pgn")
pgn-extract -r -l"$dir/extract.log" "$dir/games.pgn" >/dev/null 2>&1
if grep -q "^$games games matched out of $games\.\$" "$dir/extract.log" && ! grep -Eq 'Line number|Failed|Missing|Unknown' "$dir/extract.log"; then
  echo "ok   pgn-extract reads $games games"
else
  echo "FAIL pgn-extract:"; head -20 "$dir/extract.log"; failures=$((failures + 1))
fi

if node "$here/pgn_games.mjs" check "$dir/games.pgn" "$dir/expected.json"; then
  echo "ok   chess.js reads the games back"
else
  failures=$((failures + 1))
fi

sed -n '1,/^$/p' "$dir/games.pgn" | sed 's/^\[Date "[0-9.]*"\]$/[Date "D"]/' >"$dir/tags"
if cmp -s "$dir/tags" "$here/data/golden_tags.pgn"; then
  echo "ok   first tag block"
else
  echo "FAIL first tag block:"; diff "$dir/tags" "$here/data/golden_tags.pgn"; failures=$((failures + 1))
fi
exit $((failures > 0))
