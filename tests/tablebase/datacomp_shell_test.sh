#!/bin/sh
# From the shell: files packed with datacomp_pack come back byte for byte
# through datacomp_cat, and a damaged file is refused with a message.
# usage: datacomp_shell_test.sh DATACOMP_PACK DATACOMP_CAT WORK_DIR
set -u
pack=$1 cat=$2 dir=$3
mkdir -p "$dir" || exit 1
cd "$dir" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 - <<'PY' || exit 1
import random
random.seed(1)
open("random", "wb").write(bytes(random.randrange(256) for _ in range(3 * 8192 + 5)))
open("zeros", "wb").write(bytes(8193))
open("one", "wb").write(b"x")
text = b"".join(b"%d %d\n" % (i, i * i % 1000) for i in range(100000))
open("text", "wb").write(text[:1 << 20])
PY

for f in random zeros one text; do
  for opts in "" "--block-log2 10" "--deep" "--literals" "--store"; do
    # shellcheck disable=SC2086
    if ! "$pack" "$f" "$f.emd" $opts; then fail "pack $f $opts"; continue; fi
    "$cat" "$f.emd" | cmp -s - "$f" || fail "round trip $f $opts"
  done
done

"$pack" text text.emd --stats > stats.txt || fail "pack --stats"
grep -q "^stored blocks 0$" stats.txt || fail "stats: stored blocks"
grep -q "^longest code [0-9]" stats.txt || fail "stats: longest code"

# One byte of the header changed: the header CRC refuses it.
python3 -c "
b = bytearray(open('text.emd', 'rb').read()); b[90] ^= 1; open('broken.emd', 'wb').write(b)"
if "$cat" broken.emd > /dev/null 2> err.txt; then fail "a broken file was decoded"; fi
grep -q "file broken" err.txt || fail "no 'file broken' message: $(cat err.txt)"

: > empty
if "$pack" empty empty.emd 2> /dev/null; then fail "an empty input was packed"; fi
if "$pack" text text.emd --block-log2 17 2> /dev/null; then fail "--block-log2 17 was taken"; fi

[ "$failures" -eq 0 ] && echo "all round trips agree"
exit "$failures"
