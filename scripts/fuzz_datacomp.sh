#!/usr/bin/env bash
# Fuzzes the compressed-table reader and decoder for a bounded time with a
# fixed seed, in a clang tree with libFuzzer, ASan and UBSan (build-fuzz).
# The seeds are small files packed by the Release tree's datacomp_pack.
# usage: scripts/fuzz_datacomp.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=ON -DTAVRIN_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target datacomp_fuzz >/dev/null
cmake --build build -j "$(nproc)" --target datacomp_pack >/dev/null

corpus=build-fuzz/datacomp_corpus
rm -rf "$corpus" && mkdir -p "$corpus"
python3 - "$corpus" <<'PY'
import random, sys
random.seed(2)
d = sys.argv[1]
open(d + "/small.in", "wb").write(bytes(random.randrange(8) for _ in range(3000)))
open(d + "/text.in", "wb").write(b"".join(b"%d," % (i % 37) for i in range(1500)))
PY
build/datacomp_pack "$corpus/small.in" "$corpus/s1.emd" --block-log2 9
build/datacomp_pack "$corpus/text.in" "$corpus/s2.emd" --block-log2 10 --deep
build/datacomp_pack "$corpus/text.in" "$corpus/s3.emd" --block-log2 8 --literals
rm "$corpus"/*.in
build-fuzz/datacomp_fuzz -seed=1 -max_total_time="$seconds" -max_len=8192 "$corpus" 2>&1 | tail -3
