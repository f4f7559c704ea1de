#!/usr/bin/env bash
# The "test" and "eval" commands fed from a file, in a fixture directory that
# holds the engine, its bitbases and the EPD files.
# Usage: testsuite_transcripts.sh <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
set -u
engine=$1
files=$2
data=$(cd "$(dirname "$0")/data" && pwd)
failures=0
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

fixture() {
  rm -rf "$dir/engine"
  mkdir "$dir/engine"
  cp "$engine" "$dir/engine/tavrin"
  cp "$files/kpk-w.bit" "$files/kpk-b.bit" "$data/mates.epd" "$data/mate1.epd" "$data/easy5.epd" "$dir/engine/"
  # An empty learning file, so that making one adds nothing to standard error.
  printf '\n' >"$dir/engine/position.bin"
  truncate -s 524300 "$dir/engine/position.bin"
}

# run INPUT: stdout without the banner in $dir/out, stderr in $dir/err.
run() {
  printf '%s' "$1" >"$dir/in"
  (cd "$dir/engine" && ./tavrin <"$dir/in" >"$dir/raw" 2>"$dir/err")
  tail -n +2 "$dir/raw" >"$dir/out"
}

report() {
  if [ "$2" = yes ]; then
    echo "ok   $1"
  else
    echo "FAIL $1"
    echo "  stdout:"; sed 's/^/  | /' "$dir/out" | head -60
    echo "  stderr:"; sed 's/^/  | /' "$dir/err" | head -10
    failures=$((failures + 1))
  fi
}

result_line=$'^result:\t\\S+\t\\d+ seconds\\.\tscore: *[+-](\\d+\\.\\d\\d|Mate\\d+)\t\\d+ nodes\\.\t\\+\\+ correct$'
header='         0      1      2      3      4      5      6      7      8      9      '
# The fixture holds no book: the engine says so first.
bad_records='Warning: could not open book file
error in EPD record : Bad EPD record: FEN board description missing or invalid
error in EPD record : Missing end quote in EPD record
illegal or invalid solution move(s) for EPD record "trailing.blank"
illegal or invalid solution move(s) for EPD record "illegal"
no solution move(s) for EPD record "no.bm"'

# The whole report of mates.epd: five good records, each solved.
check_mates() {
  local name=$1 ok=yes
  run $'xboard\ntest mates.epd 1\nquit\n'
  local want_ids='"mate1.w" bm Ra8#
"mate1.b" bm Ra1#
"mate2.rooks" bm Ra7 Rb7
"mate2.king" bm Kc7
"avoid" am Kf1'
  [ "$(grep '^"' "$dir/out")" = "$want_ids" ] || ok=no
  [ "$(grep -cP "$result_line" "$dir/out")" = 5 ] || ok=no
  # Each record line is followed by its result line and a principal variation.
  [ "$(grep -A2 '^"' "$dir/out" | grep -cvP '^("|result:|--$)')" = 5 ] || ok=no
  local summary
  summary=$(sed -n '/^solution times:$/,$p' "$dir/out")
  [ "$(sed -n 1p <<<"$summary")" = "solution times:" ] || ok=no
  [ "$(sed -n 2p <<<"$summary")" = "$header" ] || ok=no
  [ "$(sed -n 3p <<<"$summary")" = "" ] || ok=no
  grep -Pq '^   0 \|       ( *\d+\.\d\d ){5}$' <<<"$(sed -n 4p <<<"$summary")" || ok=no
  [ "$(sed -n 5,6p <<<"$summary")" = $'\ncorrect : 5/5' ] || ok=no
  [ "$(sed -n 7,9p <<<"$summary" | grep -c '^avg\. ')" = 3 ] || ok=no
  [ "$(sed -n 10,11p <<<"$summary")" = $'test complete\nquit' ] && ok=no  # no "quit" after a test
  [ "$(sed -n '$p' <<<"$summary")" = "test complete" ] || ok=no
  [ "$(grep -B1 '^solution times:$' "$dir/out" | head -1)" = "" ] || ok=no
  [ "$(cat "$dir/err")" = "$bad_records" ] || ok=no
  report "$name" $ok
}

fixture
check_mates "mates.epd"
fixture
sed -i 's/$/\r/' "$dir/engine/mates.epd"
check_mates "mates.epd with CR LF line ends"

# A report file and two solutions a record: the second search excludes the
# mate and is wrong.
fixture
run $'xboard\ntest mate1.epd 1 -N 2 rep.txt\nquit\n'
ok=yes
[ "$(cat "$dir/out")" = "test complete" ] || ok=no
rep=$dir/engine/rep.txt
[ "$(grep -cP "$result_line" "$rep")" = 2 ] || ok=no
[ "$(grep -cP '^result\(2\):\t.*\t\*\* error$' "$rep")" = 2 ] || ok=no
grep -qx 'correct : 2/4' "$rep" || ok=no
report "report file, two searches a record" $ok

# A report file that cannot be made: said on standard error, and the report
# stays on standard output.
fixture
run $'xboard\ntest mate1.epd 1 no/such/dir/rep.txt\nquit\n'
ok=yes
grep -q '^cannot create no/such/dir/rep.txt: ' "$dir/err" || ok=no
grep -qx 'correct : 2/2' "$dir/out" || ok=no
[ "$(tail -n 1 "$dir/out")" = "test complete" ] || ok=no
report "report file that cannot be made" $ok

# Refused arguments: nothing runs and no file is made.
for line in "test" "test m.epd" "test m.epd x" "test m.epd 0" "test m.epd 1 -n 2" "test m.epd 1 --verbose" \
  "test m.epd 1 -x" "test m.epd 1 -N 12" "test m.epd 1 out.txt -v"; do
  fixture
  touch "$dir/engine/m.epd"
  before=$(ls "$dir/engine")
  run $'xboard\n'"$line"$'\nquit\n'
  ok=yes
  [ "$(cat "$dir/out")" = $'invalid command\nquit' ] || ok=no
  [ "$(ls "$dir/engine" | grep -vx tavrin.log)" = "$before" ] || ok=no
  report "refused: $line" $ok
done

# An unreadable file: the message, no summary, and the command still ends.
fixture
printf '6k1/5ppp/8/8/8/8/8/R5K1 w - - bm Ra8; id "%0600d";\n' 0 >"$dir/engine/long.epd"
for file in missing.epd long.epd; do
  run $'xboard\ntest '"$file"$' 1\nquit\n'
  [ "$(cat "$dir/out")" = $'File not found, or bad format.\ntest complete\nquit' ] && ok=yes || ok=no
  report "unreadable: $file" $ok
done

fixture
: >"$dir/engine/empty.epd"
run $'xboard\ntest empty.epd 1\nquit\n'
[ "$(cat "$dir/out")" = $'\nsolution times:\n'"$header"$'\n\n\ncorrect : 0/0\ntest complete\nquit' ] && ok=yes || ok=no
report "empty file" $ok

# The book setting comes back after the run (the engine lists the book's
# moves), and the test run leaves out the final "quit".
fixture
printf 'e4 | count=6\nd4 | count=2\n' >"$dir/lines.txt"
"$files/make_book" --lines "$dir/lines.txt" -o "$dir/engine/book.bin" >/dev/null || echo "make_book failed"
run $'xboard\ntest mate1.epd 1\nbk\nquit\n'
ok=yes
[ "$(sed -n '/^test complete$/,$p' "$dir/out" | grep -c $'^\t[de]4 [0-9]')" = 2 ] || ok=no
[ "$(tail -n 1 "$dir/out")" != quit ] || ok=no
report "bk after a test" $ok

# UCI play after a test: the info lines and the settings are back.
fixture
run $'uci\ntest mate1.epd 1\nucinewgame\nposition startpos\ngo depth 3\nquit\n'
after=$(sed -n '/^test complete$/,$p' "$dir/out")
ok=yes
grep -q '^info depth ' <<<"$after" || ok=no
[ "$(grep -c '^bestmove ' <<<"$after")" = 1 ] || ok=no
report "UCI search after a test" $ok

# Suites fed through a pipe.  easy5.epd: five Win At Chess positions that
# stockfish solves in a second; the first is a mate that ends early, the
# other four use their whole second.
# piped COMMAND: the engine's standard input is COMMAND's output; the seconds
# it took in $dir/secs and its exit code in $dir/rc.
piped() {
  local start end
  start=$(date +%s.%N)
  (cd "$dir/engine" && eval "$1" | ./tavrin >"$dir/raw" 2>"$dir/err"; echo "${PIPESTATUS[1]}" >"$dir/rc")
  end=$(date +%s.%N)
  tail -n +2 "$dir/raw" >"$dir/out"
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >"$dir/secs"
}
correct_count() { sed -n 's/^correct : \([0-9]*\)\/\([0-9]*\)$/\1 \2/p' "$dir/out"; }

fixture
start=$(date +%s.%N)
run $'test easy5.epd 1\n'
file_secs=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
file_right=$(grep -c $'\t++ correct$' "$dir/out")
piped "printf 'test easy5.epd 1\\n'"
ok=yes
read -r right total <<<"$(correct_count)"
[ "$total" = 5 ] && [ "$right" -ge 4 ] && [ "$file_right" -ge 4 ] || ok=no
grep -q stopped "$dir/out" && ok=no
[ "$(tail -n 1 "$dir/out")" = "test complete" ] || ok=no
[ "$(cat "$dir/rc")" = 0 ] || ok=no
# Each position has its time: the four without an early solution take a
# second each, and the run is as long as from a file.
awk -v p="$(cat "$dir/secs")" -v f="$file_secs" 'BEGIN { exit !(p > 3.8 && p > f - 0.5) }' || ok=no
report "suite through a pipe that closes: $right/$total in $(cat "$dir/secs") s, from a file $file_secs s" $ok

# A script of "test" and "quit" sent at once: the whole suite, then the end.
printf 'test easy5.epd 1\nquit\n' >"$dir/engine/cmds.txt"
piped "cat cmds.txt"
ok=yes
read -r right total <<<"$(correct_count)"
[ "$total" = 5 ] && [ "$right" -ge 4 ] || ok=no
[ "$(grep -c '^result:' "$dir/out")" = 5 ] || ok=no
grep -q stopped "$dir/out" && ok=no
[ "$(tail -n 1 "$dir/out")" = "test complete" ] || ok=no
[ "$(cat "$dir/rc")" = 0 ] || ok=no
report "cat of a script with test and quit runs the suite" $ok

# A quit during the run: the searches that ended count, the one it cut
# short does not, and the engine ends after the report.
stopped_run_ok() {
  local ok=yes n
  n=$(sed -n 's/^test stopped after \([0-9]*\) of 5 positions$/\1/p' "$dir/out")
  [ -n "$n" ] && [ "$n" -ge 1 ] && [ "$n" -le 4 ] || ok=no
  read -r right total <<<"$(correct_count)"
  [ "$total" = "$n" ] && [ "$(grep -c '^result:' "$dir/out")" = "$n" ] || ok=no
  [ "$(tail -n 2 "$dir/out" | head -n 1)" = "test stopped after $n of 5 positions" ] || ok=no
  [ "$(tail -n 1 "$dir/out")" = "test complete" ] || ok=no
  [ "$(cat "$dir/rc")" = 0 ] || ok=no
  echo $ok
}
piped "{ printf 'test easy5.epd 2\\n'; sleep 3; printf 'quit\\n'; }"
ok=$(stopped_run_ok)
awk -v p="$(cat "$dir/secs")" 'BEGIN { exit !(p < 4.5) }' || ok=no
report "quit during a run: $(grep stopped "$dir/out")" $ok

# Under UCI "isready" is answered while the suite runs.
piped "{ printf 'uci\\ntest easy5.epd 2\\n'; sleep 3; printf 'isready\\n'; sleep 0.5; printf 'quit\\n'; }"
ok=$(stopped_run_ok)
# After the first record and before the summary.
[ "$(grep -e '^readyok$' -e '^"WAC' -e '^solution times:$' "$dir/out" | sed -n '1p;$p' | cut -c1-4)" = \
  $'"WAC\nsolu' ] || ok=no
[ "$(sed -n '/^"WAC/,/^solution times:$/p' "$dir/out" | grep -c '^readyok$')" = 1 ] || ok=no
report "UCI: isready answered during a run, then quit" $ok

# A person at a terminal types quit during the run.
python3 - "$dir/engine" >"$dir/out" <<'PYTHON'
import os, pty, select, sys, time
os.chdir(sys.argv[1])
pid, fd = pty.fork()
if pid == 0:
    os.execv('./tavrin', ['./tavrin'])
out = b''
def read_for(seconds):
    global out
    end = time.time() + seconds
    while time.time() < end:
        if select.select([fd], [], [], 0.05)[0]:
            try:
                data = os.read(fd, 4096)
            except OSError:
                return
            if not data:
                return
            out += data
read_for(0.5)
os.write(fd, b'test easy5.epd 2\n')
read_for(3)
os.write(fd, b'quit\n')
read_for(5)
status = os.waitpid(pid, 0)[1]
sys.stdout.write(out.decode(errors='replace').replace('\r', ''))
with open('rc', 'w') as f:
    f.write(str(os.waitstatus_to_exitcode(status)) + '\n')
PYTHON
cp "$dir/engine/rc" "$dir/rc"
ok=$(stopped_run_ok)
report "terminal: quit typed during a run" $ok

# "eval": the static knowledge of a position from a file.
fixture
echo '8/8/3k4/8/8/3K4/8/8 w - - 0 1' >"$dir/engine/kk.fen"
echo '6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1' >"$dir/engine/mate1w.fen"
run $'xboard\neval kk.fen\nquit\n'
[ "$(sed -n 1p "$dir/out")" = "position evaluates to draw (statically)" ] &&
  grep -q '^score = ' <<<"$(sed -n 2p "$dir/out")" && ok=yes || ok=no
report "eval of bare kings" $ok
run $'xboard\neval missing.fen\neval\nquit\n'
[ "$(cat "$dir/out")" = $'File not found, or bad format.\nFile not found, or bad format.\nquit' ] && ok=yes || ok=no
report "eval without a position" $ok
run $'xboard\nprotover 2\neval   mate1w.fen\nsd 2\ngo\nquit\n'
ok=yes
[ "$(grep -A1 '^score = ' "$dir/out" | sed -n 2p)" = "move a1a8" ] || ok=no
report "eval sets the game board" $ok

[ "$failures" = 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures != 0))
