#!/usr/bin/env bash
# Matches under UCI with pondering on: the engine behind polyglot in xboard,
# against toga2 and then glaurung, 10 seconds a game.  No game may be lost on
# time, by an illegal move or by an engine that died; the engine's polyglot
# log must show ponder searches, ponder hits and stops, and exactly one
# bestmove for each go.  (cutechess_match.sh plays the same protocols under
# cutechess-cli.)
# Usage: uci_match.sh <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
set -u
engine=$1
files=$2
export PATH="$PATH:/usr/games"
for tool in xvfb-run xboard polyglot toga2 glaurung; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/run-tests installs it)"; exit 1; }
done

# UCI_MATCH_DIR keeps the records of the matches for a look afterwards.
dir=${UCI_MATCH_DIR:-}
if [ -z "$dir" ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
fi
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Each engine in a directory of its own, where its polyglot writes its log;
# xboard keeps its settings file in the match's directory, not the user's.
mkdir -p "$dir/tavrin" "$dir/opponent" "$dir/home"
cp "$engine" "$dir/tavrin/tavrin"
cp "$files/kpk-w.bit" "$files/kpk-b.bit" "$dir/tavrin/"

# match NAME OPPONENT: two games; the xboard output and the games in $dir.
match() {
  local name=$1 opponent=$2
  rm -f "$dir/tavrin/polyglot.log" "$dir/opponent/polyglot.log" "$dir/games.pgn"
  HOME="$dir/home" timeout 600 xvfb-run -a xboard -noGUI -saveSettingsOnExit false -popupExitMessage false \
    -autoCallFlag true -fcp "$dir/tavrin/tavrin" -fd "$dir/tavrin" -fUCI \
    -scp "$opponent" -sd "$dir/opponent" -sUCI \
    -ponder -tc 0:10 -inc 0 -mg 2 -sgf "$dir/games.pgn" \
    -adapterCommand 'polyglot -noini -log true -lf "%fd/polyglot.log" -ec "%fcp" -ed "%fd"' \
    >"$dir/xboard.out" 2>&1
  local status=$?
  [ "$status" = 0 ] || fail "$name: xboard exit status $status"
  local score
  score=$(grep -ao 'final score .*' "$dir/xboard.out")
  echo "     $name: $(grep -c '^\[Event ' "$dir/games.pgn" 2>/dev/null) games, $score (wins-losses-draws of Tavrin)"
  [ "$(grep -c '^\[Result ' "$dir/games.pgn" 2>/dev/null)" = 2 ] || fail "$name: not two finished games"
  if grep -Eiq '\{[^}]*(time|illegal|died|crash|exited|disconnect|forfeit)[^}]*\} *(1-0|0-1|1/2-1/2)' \
    "$dir/games.pgn"; then
    fail "$name: a game lost by a fault:"
    grep -Eio '\{[^}]*\} *(1-0|0-1|1/2-1/2)$' "$dir/games.pgn" | sed 's/^/     /'
  fi
  local log="$dir/tavrin/polyglot.log" gos answers
  gos=$(grep -c 'Adapter->Engine: go ' "$log")
  answers=$(grep -c 'Engine->Adapter: bestmove ' "$log")
  if [ "$gos" -gt 0 ] && [ "$gos" = "$answers" ]; then
    echo "ok   $name: one bestmove for each of $gos go lines"
  else
    fail "$name: $answers bestmove lines for $gos go lines"
  fi
  cat "$log" >>"$dir/all.log"
  cp "$log" "$dir/polyglot-$opponent.log"
  cp "$dir/games.pgn" "$dir/games-$opponent.pgn" 2>/dev/null
}

match "against toga2" toga2
match "against glaurung" glaurung
for what in 'Adapter->Engine: go .*ponder' 'Adapter->Engine: ponderhit$' 'Adapter->Engine: stop$'; do
  if grep -Eq "$what" "$dir/all.log"; then
    echo "ok   the engine's log shows '${what#Adapter->Engine: }'"
  else
    fail "no '${what#Adapter->Engine: }' in the engine's logs"
  fi
done

[ "$failures" = 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures > 0))
