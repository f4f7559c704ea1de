#!/usr/bin/env bash
# Matches under cutechess-cli, the match runner engine testers use: over the
# xboard protocol against fairymax and phalanx, over UCI with pondering
# against glaurung and toga2, and a pair on four search threads against
# glaurung, 10 seconds and 0.1 s a move, from random openings of the ECO
# file.  The test fails on any game ended by an illegal move, a false claim,
# a disconnection (a crash), a stall or a time loss of the engine, on a game
# without a result, and when the engine castled in no game of a protocol;
# the saved games must pass pgn-extract and chess.js.  It asserts no score;
# beside the scores it prints how each engine used its clock (time_use.py).
# Usage: cutechess_match.sh <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit> <output directory>
#        [<cutechess-cli>]
# CUTECHESS_CLI, when set, names the program instead (tools/run-tests builds
# it); CUTECHESS_CONCURRENCY is the number of games at a time, 4 by default.
set -u
[ $# -ge 3 ] && [ -n "$3" ] || { echo "usage: $0 <tavrin> <data directory> <output directory> [<cutechess-cli>]"; exit 2; }
engine=$1
files=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
export PATH="$PATH:/usr/games"
cli=${CUTECHESS_CLI:-${4:-$(command -v cutechess-cli)}}
[ -n "$cli" ] && [ -x "$cli" ] || { echo "FAIL cutechess-cli is not built (tools/run-tests builds it)"; exit 1; }
for tool in fairymax phalanx glaurung toga2 node pgn-extract; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/run-tests installs it)"; exit 1; }
done
[ -d "$here/node_modules/chess.js" ] || { echo "FAIL chess.js is not installed (tools/run-tests installs it)"; exit 1; }
openings=/usr/share/pgn-extract/eco.pgn
[ -f "$openings" ] || { echo "FAIL $openings is missing (pgn-extract installs it)"; exit 1; }
concurrency=${CUTECHESS_CONCURRENCY:-4}
[ "$concurrency" -gt 4 ] && concurrency=4

# The games, the runner's log and every engine process's directory stay in
# the output directory for a look afterwards.
rm -rf "$out" && mkdir -p "$out/engine" "$out/runs" && out=$(cd "$out" && pwd)
cp "$engine" "$out/engine/tavrin"
cp "$files/kpk-w.bit" "$files/kpk-b.bit" "$out/engine/"
# Games run side by side: each engine process gets a directory of its own
# for the files it writes beside itself (game log, saved games) and for its
# standard error.
cat >"$out/tavrin" <<WRAP
#!/bin/sh
run=\$(mktemp -d "$out/runs/XXXXXX") && cp "$out/engine/"* "\$run/" && cd "\$run" && exec ./tavrin "\$@" 2>stderr
WRAP
chmod +x "$out/tavrin"

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
start=$(date +%s)

# play NAME GAMES CONCURRENCY CUTECHESS-ARGS...: one gauntlet of the engine
# against the opponents in the arguments; its games in NAME.pgn, its log with
# every line the engines exchanged in NAME.log.
play() {
  local name=$1 games=$2 at_once=$3
  shift 3
  timeout 900 "$cli" -tournament gauntlet "$@" \
    -openings file="$openings" format=pgn order=random plies=8 -srand 20261227 -repeat -recover \
    -concurrency "$at_once" -pgnout "$out/$name.pgn" -debug all >"$out/$name.log" 2>&1
  local status=$?
  [ "$status" = 0 ] || fail "$name: cutechess-cli exit status $status"
  grep -q '^Finished match$' "$out/$name.log" || fail "$name: the match did not finish"
  # Its warnings: an engine that could not start, a forfeit, an engine that
  # had to be killed at the end.
  local faults='forfeit|Cannot start|Terminating process'
  if grep -Eq "$faults" "$out/$name.log"; then
    fail "$name: $(grep -E "$faults" "$out/$name.log" | sort | uniq -c | head -5 | tr '\n' ';')"
  fi
  grep '^Warning' "$out/$name.log" | grep -Ev "$faults" | sort | uniq -c | sed "s/^/     $name: /"
  node "$here/pgn_games.mjs" match Tavrin "$out/$name.pgn" "$games" >"$out/$name.summary"
  [ $? = 0 ] || failures=$((failures + 1))
  sed "s/^/     $name: /" "$out/$name.summary" | grep -v ': castled '
  python3 "$here/time_use.py" "$out/$name.pgn" | sed "s/^/     $name: /"
  castled=$((castled + $(sed -n 's/^castled //p' "$out/$name.summary")))

  local count
  count=$(grep -c '^\[Event ' "$out/$name.pgn" 2>/dev/null || echo 0)
  pgn-extract -r -l"$out/$name.extract" "$out/$name.pgn" >/dev/null 2>&1
  grep -Eq "^$count games? matched out of $count\.\$" "$out/$name.extract" &&
    ! grep -Eq 'Line number|Failed|Missing|Unknown' "$out/$name.extract" || fail "$name: pgn-extract on $name.pgn"
}

# A protocol whose games hold no castling of the engine has not tested its
# castling text.
castled_in() {
  if [ "$castled" -gt 0 ]; then
    echo "ok   $1: the engine castled in $castled games"
  else
    fail "$1: the engine castled in no game"
  fi
}

tavrin=(name=Tavrin "cmd=$out/tavrin")
castled=0
play xboard 8 "$concurrency" -engine "${tavrin[@]}" proto=xboard \
  -engine name=fairymax cmd=fairymax proto=xboard -engine name=phalanx cmd=phalanx proto=xboard \
  -each tc=10+0.1 -games 2 -rounds 2
castled_in xboard

castled=0
# Glaurung starts seven threads unless told otherwise.
play uci 8 "$concurrency" -engine "${tavrin[@]}" proto=uci \
  -engine name=glaurung cmd=glaurung proto=uci option.Threads=1 -engine name=toga2 cmd=toga2 proto=uci \
  -each tc=10+0.1 ponder -games 2 -rounds 2
# Five threads a game while the engine ponders on four: one game at a time.
play threads 2 1 -engine "${tavrin[@]}" proto=uci option.Threads=4 \
  -engine name=glaurung cmd=glaurung proto=uci option.Threads=1 -each tc=10+0.1 ponder -games 2
castled_in uci

# The engine's warnings, each with the number of processes that wrote it,
# are shown, not judged.
cat "$out"/runs/*/stderr 2>/dev/null | sort | uniq -c | head -10 | sed 's/^/     engine standard error: /'
echo "     wall time $(($(date +%s) - start)) s"
[ "$failures" = 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures > 0))
