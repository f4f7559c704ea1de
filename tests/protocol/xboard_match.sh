#!/usr/bin/env bash
# Short matches under xboard against other engines: xboard must end cleanly,
# the engine must lose no game on time, by an illegal move, a false claim or
# by dying, answer every ping, save the same games as xboard, and keep to its
# time per move.  With --ponder both engines think on the other's time, and
# the engine, tracing, must answer a ponder hit at least once within 0.1 s.
# Usage: xboard_match.sh [--ponder] <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
set -u
ponder=no
if [ "${1:-}" = "--ponder" ]; then
  ponder=yes
  shift
fi
engine=$1
files=$2
here=$(cd "$(dirname "$0")" && pwd)
export PATH="$PATH:/usr/games"
for tool in xboard xvfb-run fairymax phalanx polyglot toga2 node pgn-extract; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is not installed (tools/run-tests installs it)"; exit 1; }
done
[ -d "$here/node_modules/chess.js" ] || { echo "FAIL chess.js is not installed (tools/run-tests installs it)"; exit 1; }
# XBOARD_MATCH_DIR keeps the records of the matches for a look afterwards.
dir=${XBOARD_MATCH_DIR:-}
if [ -z "$dir" ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
else
  mkdir -p "$dir" && dir=$(cd "$dir" && pwd)
fi
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# Fairy-Max stops moving once it has been sent "computer", which it does
# not know; it plays here without that line.
cat >"$dir/fairymax-filter" <<'WRAP'
#!/bin/sh
grep --line-buffered -v '^computer$' | exec fairymax
WRAP
chmod +x "$dir/fairymax-filter"

# play NAME CONTROL EXPECTED-TIMECONTROL XBOARD-ARGS...
play() {
  local name=$1 control=$2 timecontrol=$3
  shift 3
  local work="$dir/$name"
  mkdir -p "$work"
  cp "$engine" "$work/tavrin"
  cp "$files/kpk-w.bit" "$files/kpk-b.bit" "$work/"
  local pondering=-xponder command=./tavrin
  [ "$ponder" = yes ] && pondering=-ponder command="./tavrin -t"
  # xboard reads the options it saved on its last exit from the user's
  # settings file: it must not save them, and every match sets the draw
  # adjudication itself.  Polyglot writes its log into the working directory.
  # xboard sends "quit" a millisecond after the last "result", with a
  # termination signal straight after it: without a pause of a second (the
  # delay is in milliseconds) the engine can die before it has saved the game.
  (cd "$work" && timeout 300 xvfb-run -a xboard -noGUI -saveSettingsOnExit false $pondering -autoCallFlag true \
    -popupExitMessage false -delayBeforeQuit 1000 -delayAfterQuit 1 -debug -nameOfDebugFile "$work/debug" \
    -fcp "$command" -fd "$work" -sgf "$work/xboard.pgn" $control "$@" >"$work/xboard.out" 2>&1)
  local status=$?
  local score
  score=$(grep -o 'final score .*' "$work/xboard.out")
  echo "     $name: ${score:-no score}"
  [ "$status" = 0 ] || fail "$name: xboard exit status $status"

  # Games the engine lost other than over the board.
  node -e '
    const fs = require("fs");
    const text = fs.existsSync(process.argv[1]) ? fs.readFileSync(process.argv[1], "utf8") : "";
    for (const game of text.split(/(?=^\[Event )/m).filter((g) => g.trim())) {
      const tag = (n) => (new RegExp(`^\\[${n} "(.*)"\\]$`, "m").exec(game) || [])[1];
      const white = /Tavrin/.test(tag("White"));
      const lost = tag("Result") === (white ? "0-1" : "1-0");
      const why = (/\{([^}]*)\}\s*(1-0|0-1|1\/2-1\/2|\*)\s*$/.exec(game) || [])[1] || "";
      if (lost && /time|illegal|false|dies|died|crash|disconnect|exit/i.test(why)) console.log(why);
    }' "$work/xboard.pgn" >"$work/bad"
  [ -f "$work/xboard.pgn" ] || fail "$name: xboard saved no game"
  [ -s "$work/bad" ] && fail "$name: games lost: $(tr '\n' ';' <"$work/bad")"

  # xboard stops reading once the last game is over: the ping it sends then
  # goes unanswered in its record.
  local pings pongs last_end
  last_end=$(grep -n '>first : result' "$work/debug" | tail -n 1 | cut -d: -f1)
  pings=$(head -n "${last_end:-0}" "$work/debug" | grep -o '>first : ping [0-9]*' | awk '{print $NF}' | sort -n |
    tr '\n' ' ')
  pongs=$(grep -o '<first : pong [0-9]*' "$work/debug" | awk '{print $NF}' | sort -n | tr '\n' ' ')
  [ "$pings" = "$pongs" ] || fail "$name: pings [$pings] pongs [$pongs]"

  local games
  games=$(grep -c '^\[Event ' "$work/games.pgn" 2>/dev/null || echo 0)
  pgn-extract -r -l"$work/extract.log" "$work/games.pgn" >/dev/null 2>&1
  grep -Eq "^$games games? matched out of $games\.\$" "$work/extract.log" &&
    ! grep -Eq 'Line number|Failed|Missing|Unknown' "$work/extract.log" || fail "$name: pgn-extract on games.pgn"
  if node "$here/pgn_games.mjs" compare "$work/games.pgn" "$work/xboard.pgn" >"$work/compare"; then
    grep -v "TimeControl \"$timecontrol\"" "$work/compare" | grep -q . && fail "$name: $(cat "$work/compare")"
    grep -q 'Site "?"' "$work/compare" || fail "$name: a Site tag"
    grep -Eq 'Tavrin 10.3 QX" Black "[^?]|White "[^?][^"]*" Black "Tavrin' "$work/compare" || fail "$name: no opponent name"
  else
    fail "$name: games.pgn against xboard's games: $(cat "$work/compare")"
  fi

  # Think times: from the move sent to the engine (or "go") to its reply.
  awk '/>first : (usermove|go$)/ {start = $1} /<first : move / && start != "" {print $1 - start; start = ""}' \
    "$work/debug" | sort -n >"$work/times"
  local count median maximum
  count=$(wc -l <"$work/times")
  median=$(awk -v n="$count" 'NR == int((n + 1) / 2)' "$work/times")
  maximum=$(tail -n 1 "$work/times")
  echo "     $name: $count engine moves, think time median ${median:-?} ms, maximum ${maximum:-?} ms"
  think_median=${median:-0}
  [ "$name" = phalanx ] || think_median=

  # Castling, sent as the king's move, shows as O-O in both records.
  local saved shown
  saved=$(grep -o 'O-O' "$work/games.pgn" 2>/dev/null | wc -l)
  shown=$(grep -o 'O-O' "$work/xboard.pgn" 2>/dev/null | wc -l)
  [ "$saved" = "$shown" ] || fail "$name: $saved castlings in the engine's games, $shown in xboard's"
}

only=${XBOARD_MATCHES:-fairymax phalanx toga2}
match() {
  case " $only " in *" $1 "*) play "$@" ;; esac
}

match fairymax "-tc 0:10 -inc 0" "10+0" -scp "$dir/fairymax-filter" -mg 2 -adjudicateDrawMoves 0
if [ "$ponder" = yes ]; then
  # From each opponent move to the engine's reply, with whether the engine
  # said it had pondered on that move.
  awk '/>first : usermove/ {start = $1; hit = 0}
       /<first : \(debug\) (ponder ok|pondering complete already)/ {hit = 1}
       /<first : move / && start != "" {print $1 - start, hit; start = ""}' "$dir/fairymax/debug" >"$dir/replies"
  hits=$(awk '$2 == 1' "$dir/replies" | wc -l)
  fast=$(awk '$2 == 1 && $1 <= 100' "$dir/replies" | wc -l)
  echo "     fairymax: $hits ponder hits, $fast of them answered within 0.1 s"
  [ "$fast" -ge 1 ] || fail "fairymax: no ponder hit answered within 0.1 s"
  exit $((failures > 0))
fi
think_median=
# A fixed time per move is saved with the level in force, five minutes a game
# by default.
match phalanx "-st 0:01" "300+0" -scp phalanx -mg 1 -adjudicateDrawMoves 30
if [ -n "$think_median" ] && { [ "$think_median" -lt 500 ] || [ "$think_median" -gt 1500 ]; }; then
  fail "phalanx: median think time $think_median ms at one second a move"
fi
# toga2 speaks UCI: xboard runs it through polyglot.
match toga2 "-tc 0:10 -inc 1" "10+1" -scp toga2 -sUCI -mg 1 -adjudicateDrawMoves 30

exit $((failures > 0))
