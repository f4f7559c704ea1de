#!/usr/bin/env bash
# Transcripts of the engine fed from a file: the lines it writes after its
# banner, its standard error and its exit status.
# Usage: transcripts.sh <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
set -u
engine=$1
files=$2
data=$(cd "$(dirname "$0")/data" && pwd)
failures=0
# The fixtures hold no book: the first "protover" or "new" says so.
nobook='Warning: could not open book file'
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

# The engine finds its data files beside itself, so each run uses a copy in
# a fixture directory of its own.
fixture() {
  rm -rf "$dir/engine"
  mkdir "$dir/engine"
  cp "$engine" "$dir/engine/tavrin"
  cp "$files/kpk-w.bit" "$files/kpk-b.bit" "$dir/engine/"
  # An empty learning file (version byte 10), so that making one adds no
  # message to standard error.
  printf '\n' >"$dir/engine/position.bin"
  truncate -s 524300 "$dir/engine/position.bin"
}

# run ARGS...: feeds $dir/in; stdout without the banner in $dir/out, the
# banner in $dir/banner, stderr in $dir/err, status in $status.
run() {
  (cd "$dir/engine" && ./tavrin "$@" <"$dir/in" >"$dir/raw" 2>"$dir/err")
  status=$?
  head -n 1 "$dir/raw" >"$dir/banner"
  tail -n +2 "$dir/raw" >"$dir/out"
}

report() {
  local name=$1 ok=$2
  if [ "$ok" = yes ]; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    echo "  status $status; stdout:"; sed 's/^/  | /' "$dir/out" | head -40
    echo "  stderr:"; sed 's/^/  | /' "$dir/err" | head -10
    failures=$((failures + 1))
  fi
}

# expect NAME STATUS STDOUT STDERR INPUT [ARGS...]: exact stdout and stderr.
expect() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4 input=$5
  shift 5
  fixture
  printf '%s' "$input" >"$dir/in"
  run "$@"
  local ok=yes
  [ "$status" = "$want_status" ] || ok=no
  [ "$(cat "$dir/out")" = "$want_out" ] || ok=no
  [ "$(cat "$dir/err")" = "$want_err" ] || ok=no
  report "$name" $ok
}

# expect_lines NAME INPUT REGEX... [-- ARGS...]: stdout holds lines matching
# the patterns in this order (other lines may come between), status 0.
expect_lines() {
  local name=$1 input=$2
  shift 2
  local patterns=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do patterns+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  fixture
  printf '%s' "$input" >"$dir/in"
  run "$@"
  local ok=yes line=1 total
  total=$(wc -l <"$dir/out")
  [ "$status" = 0 ] || ok=no
  for p in "${patterns[@]}"; do
    while [ "$line" -le "$total" ] && ! sed -n "${line}p" "$dir/out" | grep -Eq -- "$p"; do line=$((line + 1)); done
    if [ "$line" -gt "$total" ]; then ok=no; echo "  missing: $p"; break; fi
    line=$((line + 1))
  done
  report "$name" $ok
}

features() {
  printf 'feature name=1 setboard=1 san=1 usermove=1 ping=1 ics=1 playother=0 analyze=1 myname="Tavrin 10.3 QX (%s)"\nfeature done=0\nfeature done=1' "$1"
}

expect "quit" 0 "quit" "" $'quit\n'
grep -q '^Tavrin 10\.3 QX (SMP build) ' "$dir/banner" || { echo "FAIL banner: $(cat "$dir/banner")"; failures=$((failures + 1)); }
expect "end of input" 0 "quit" "" $'ping 1'
expect "help" 0 "$(cat "$data/help.txt")"$'\nquit' "" $'help\nquit\n'
expect "protover, four threads" 0 "$(features "4 cpus")"$'\nquit' "$nobook" $'protover 2\nquit\n' -c 4
expect "protover, one thread" 0 "$(features "1 cpu")"$'\nquit' "$nobook" $'protover 2\nquit\n' -c 1
expect "protover, threads capped" 0 "$(features "16 cpus")"$'\nquit' "$nobook" $'protover 2\nquit\n' -c 40
for arg in 0 x; do
  expect "-c $arg" 255 "" "-c parameter must be >=1" $'quit\n' -c "$arg"
done
expect "-c last" 255 "" "-c parameter must be >=1" $'quit\n' -c
expect "-H last" 0 "quit" "" $'quit\n' -H
expect "unknown switch" 0 "quit" "Warning: unknown option: icsx" $'quit\n' -icsx
expect "missing position file" 255 $'loading missing.fen\nfile not found: missing.fen' "" $'quit\n' missing.fen
fixture
printf '4k3/8/8/8/8/8/8/4K2R w K - 0 1\n' >"$dir/engine/pos.fen"
printf 'force\nO-O\nquit\n' >"$dir/in"
run pos.fen -t
[ "$(cat "$dir/out")" = $'loading pos.fen\n1. O-O\nquit' ] && report "position file" yes || report "position file" no
fixture
printf 'not a position\n' >"$dir/engine/bad.fen"
printf 'force\ne2e4\nquit\n' >"$dir/in"
run bad.fen
[ "$(cat "$dir/out")" = $'loading bad.fen\nillegal position in bad.fen\n1. e2e4\nquit' ] && report "bad position file" yes ||
  report "bad position file" no

# The settings file beside the program, and the switches after it.
fixture
printf 'search.ncpus=40\nbook.random =1\n' >"$dir/engine/tavrin.rc"
printf 'protover 2\nquit\n' >"$dir/in"
run
[ "$(cat "$dir/out")" = "$(features "16 cpus")"$'\nquit' ] &&
  [ "$(cat "$dir/err")" = $'warning: value 40 for option search.ncpus out of range, using 16
warning: unrecognized option name: book.random 
'"$nobook" ] &&
  report "settings file" yes ||
  report "settings file" no
run -c 2
[ "$(head -n 1 "$dir/out")" = "$(features "2 cpus" | head -n 1)" ] && report "switch over settings file" yes ||
  report "switch over settings file" no
expect "ics greeting" 0 $'kib Hello from Tavrin 10.3 QX\nquit' "$nobook" $'new\nquit\n' -ics

fixture
rm "$dir/engine/kpk-w.bit"
printf 'quit\n' >"$dir/in"
run
[ "$status" = 255 ] && [ "$(cat "$dir/err")" = "Error: can't start chess engine, missing bitbase files" ] &&
  report "bitbase missing" yes || report "bitbase missing" no

expect "ping" 0 $'pong 17\npong \npong 3\nquit' "" $'ping 17\nping\nping 3\r\nquit\n'
expect "unfinished line" 0 "quit" "" $'ping 1'
expect "over-long line dropped whole" 0 $'Error (line too long): dropped\npong 2\nquit' "" "ping 1$(head -c 20000 /dev/zero | tr '\0' x)quit"$'\nping 2\nquit\n'
expect "bk" 0 $'\tNo book moves for this position.\n\nquit' "" $'bk\nquit\n'
expect "resign" 0 $'(debug) setting log result\n(debug) set log result\nquit' "" $'resign\nquit\n'
expect "legality gate" 0 $'1. e2e5\nIllegal move: e2e5\n1. z9z9\nIllegal move: z9z9\nIllegal move: 0000\n1. e2e4\n1. Nf6\nquit' "$nobook" \
  $'new\nforce\ne2e5\nusermove z9z9\nusermove 0000\ne2e4\nNf6\nquit\n'
expect "move numbers" 0 $'1. e4\n1. Nf6\n2. d4\nquit' "" $'force\n1. e4\n1... Nf6\nusermove 2. d4\nxyz\nquit\n'
expect "refused position, xboard" 0 "$(features "1 cpu")"$'\ntellusererror Illegal position\n1. e2e4\nIllegal move: e2e4\nquit' "$nobook" \
  $'protover 2\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\ne2e4\ngo\nquit\n'
expect "refused position, console" 0 $'Illegal position\nquit' "" $'setboard 8/8/8/8/8/8/8/8 w - - 0 1\ngo\nquit\n'
expect "refused then accepted" 0 $'Illegal position\n1. Kd2\nquit' "" \
  $'force\nsetboard 4k3/8/8/8/8/8/8/4K2k w - -\nsetboard 4k3/8/8/8/8/8/8/4K3 w - -\nKd2\nquit\n'

# Games the engine plays: its move, the end of the game, the resignation
# held back against a short clock.
setup=$'protover 2\nnew\neasy\nforce\n'
end_of_game() {
  local name=$1 fen=$2
  shift 2
  expect_lines "$name" "${setup}setboard $fen"$'\nsd 3\ngo\nquit\n' '^feature done=1$' "$@" '^quit$'
}
end_of_game "mate by the engine" "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1" '^move a1a8$' '^1-0 \{White mates\}$'
# Castling is the only mate: the engine sends it as the king's move.
end_of_game "mate by castling" "8/8/8/8/8/3P1k1P/3P3P/2N1K2R w K - 0 1" '^move e1g1$' '^1-0 \{White mates\}$'
end_of_game "mate by long castling" "r3k1n1/1p3p2/1p1K1p2/8/8/8/8/8 b q - 0 1" '^move e8c8$' '^0-1 \{Black mates\}$'
end_of_game "engine mated" "7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1" '^\(debug\) warning : move is null$' '^0-1 \{Black mates\}$'
end_of_game "engine stalemated" "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1" '^\(debug\) warning : move is null$' \
  '^1/2-1/2 \{Stalemate\}$'
end_of_game "insufficient material" "4k3/8/8/8/8/8/8/2B1K3 w - -" '^\(debug\) warning : move is null$' \
  '^1/2-1/2 \{Insufficient material\}$'
expect_lines "repetition" $'new\neasy\nforce\ng1f3\ng8f6\nf3g1\nf6g8\ng1f3\ng8f6\nf3g1\nf6g8\ngo\nquit\n' \
  '^\(debug\) warning : move is null$' '^1/2-1/2 \{Repetition\}$' '^quit$'
resign_input() {
  printf '%ssetboard 3qk3/8/8/8/8/8/8/4K3 w - - 0 1\nwhite\nlevel 0 5 0\nsd 3\notim %s\ngo\nquit\n' "$setup" "$1"
}
expect_lines "resignation held back" "$(resign_input 1999)" '^move ' '^quit$'
if grep -q 'resigns' "$dir/out"; then report "no resignation at 1999" no; fi
expect_lines "resignation" "$(resign_input 2000)" '^move ' '^0-1 \{White resigns\}$' '^quit$'
expect_lines "console reply" $'new\neasy\nsd 2\ne2e4\nquit\n' '^1\. e2e4$' '^1\. \.\.\. ([a-h][1-8]){2}[qrbn]?$' '^quit$'
expect_lines "thinking lines" $'protover 2\nnew\neasy\npost\nsd 3\nusermove Nf3\nquit\n' '^1\. Nf3$' \
  '^[ 0-9][0-9]  [ 0-9-]{6} [ 0-9]{6} [ 0-9]{8,} ' '^move ([a-h][1-8]){2}[qrbn]?$' '^quit$'
time_target() {
  expect_lines "time target $2" "$1"$'\nquit\n' "^\\(debug\\) entering search, time_target = $2\$" -- -t
}
time_target $'st 2\ngo' 200
time_target $'level 40 0:30 0\ntime 3000\notim 3000\ngo' 56
# Ten seconds and a second a move, 10 s on both clocks (base B = 1000 and
# increment C = 100 centiseconds): a tenth of the base left is 100 percent,
# nothing beyond it; the share of the clock 1000 / 40 + (1000 - B / 2) / 50
# = 35, then 90 c = 90 and 3 c h / 5 = 60: 185.
time_target $'level 0 0:10 1\ntime 1000\notim 1000\ngo' 185
# The control cutechess-cli sends for 10 s and 0.1 s a move: the same share
# of 35, then 90 c = 9 and 3 c h / 5 = 3 * 0.1 * 100 / 5 = 6: 50; the clocks
# are level, so no adjustment for the opponent's time.
expect_lines "ten seconds and a tenth" $'level 0 0:10 0.1\ntime 1000\notim 1000\ngo\nquit\n' \
  '^\(debug\) zero inc time = 35$' '^\(debug\) time after inc adj = 50$' \
  '^\(debug\) entering search, time_target = 50$' -- -t

# The games file after "result" and at the end of input; "new" keeps the
# opponent's name.
fixture
printf 'new\nforce\nname Opp "Q" \\x\nics -\nlevel 40 0:30 2\ne4\ne5\nresult 1-0 {x} y\nnew\nforce\nd4\n' >"$dir/in"
run
game=$(sed 's/\[Date "[0-9.]*"\]/[Date "D"]/' "$dir/engine/games.pgn")
want='[Event "?"]
[Site "?"]
[Date "D"]
[Round "?"]
[White "Opp \"Q\" \\x"]
[Black "Tavrin 10.3 QX"]
[Result "1-0"]
[ECO "C20"]
[TimeControl "30+2"]

1. e4 e5 1-0
[Event "?"]
[Site "?"]
[Date "D"]
[Round "?"]
[White "Opp \"Q\" \\x"]
[Black "Tavrin 10.3 QX"]
[Result "*"]
[ECO "A40"]
[TimeControl "30+2"]

1. d4 *'
[ "$game" = "$want" ] && report "games file" yes || { report "games file" no; echo "$game"; }

# The opening's code follows the Result tag: the last known position of a
# game counts; a game from a set-up position gets an empty code.
fixture
printf '%s\n' new force d4 Nf6 c4 e6 Nc3 Bb4 Qc2 O-O a3 Bxc3+ Qxc3 b6 Bg5 Bb7 f3 h6 Bh4 d5 'result 1/2-1/2' \
  new force 'setboard r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R1BQ1RK1 w - - 0 9' a3 'result 1-0' >"$dir/in"
run
eco=$(grep -A1 '^\[Result ' "$dir/engine/games.pgn")
want='[Result "1/2-1/2"]
[ECO "E32"]
--
[Result "1-0"]
[ECO ""]'
[ "$eco" = "$want" ] && report "opening code" yes || { report "opening code" no; echo "$eco"; }

# The log of a console game: the opponent's move, then the engine's.
fixture
printf 'easy\nsd 2\ne4\nquit\n' >"$dir/in"
run
log_ok=yes
[ "$(sed -n 1p "$dir/engine/tavrin.log")" = "" ] || log_ok=no
[ "$(sed -n 2p "$dir/engine/tavrin.log")" = "Tavrin version 10.3 QX game log" ] || log_ok=no
[ "$(sed -n 3p "$dir/engine/tavrin.log")" = $'   move          time     depth\tnodes\tvalue\tpredicted' ] || log_ok=no
sed -n 4p "$dir/engine/tavrin.log" | grep -Eq '^1\. e4 {10}$' || log_ok=no
sed -n 5p "$dir/engine/tavrin.log" | grep -Pq '^1\. \S+ *\t\d\d:\d\d:\d\d    \d+\t\d+\t *[+-]\d+\.\d\d(\t.+)?$' || log_ok=no
report "game log" $log_ok

# Edit mode, the take-back and the hint, fed from a file.
expect "edit mode" 0 $'1. O-O\nIllegal move: O-O\n1. O-O-O\nquit' "$nobook" \
  $'new\nforce\nedit\n#\nKe1\nRa1\nc\nKe8\n.\nusermove O-O\nusermove O-O-O\nquit\n'
expect "remove" 0 $'1. e2e4\n1. e7e5\n1. e7e5\nIllegal move: e7e5\n1. e2e4\nquit' "$nobook" \
  $'new\nforce\ne2e4\ne7e5\nremove\nusermove e7e5\nusermove e2e4\nquit\n'
expect_lines "hint" $'protover 2\nnew\neasy\npost\nsd 3\nusermove e2e4\nhint\nquit\n' '^move ' '^Hint: ' '^quit$'
expected=$(grep -E '^[ 0-9][0-9]  [ 0-9-]{6} ' "$dir/out" | tail -n 1 | awk '{print $6}')
[ -n "$expected" ] && [ "$(grep '^Hint: ' "$dir/out")" = "Hint: $expected" ] && report "hint is the expected reply" yes ||
  report "hint is the expected reply" no

exit $((failures > 0))
