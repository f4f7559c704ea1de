#!/usr/bin/env bash
# One-thread speed through UCI: each position of a FEN file searched for a fixed
# time; prints the nodes per second of the last "info ... nps" line per position
# and their median.
#
#   bench/uci_nps.sh <engine> [FEN file] [movetime ms] [threads]
#
# Measure on a quiet machine (under an exclusive hold of the measuring lock when
# the machine is shared) and compare binaries in alternating runs.
set -euo pipefail

engine=$(realpath "$1")
fens=${2:-$(dirname "$0")/uci_five.fen}
movetime=${3:-3000}
threads=${4:-1}

# A copy of the engine with its bitbases in a directory of its own: it writes
# its learning files there and finds no book or tables beside it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$engine" "$work/tavrin"
cp "$(dirname "$engine")/kpk-w.bit" "$(dirname "$engine")/kpk-b.bit" "$work/"
engine=$work/tavrin

rates=()
n=0
while IFS= read -r fen; do
    [[ -z "$fen" || "$fen" == \#* ]] && continue
    n=$((n + 1))
    out=$(cd "$work" && {
        printf 'uci\nsetoption name Threads value %s\nsetoption name Hash value 64\nisready\n' "$threads"
        printf 'position fen %s\ngo movetime %s\n' "$fen" "$movetime"
        # Leave the search its time, then a margin for the last lines.
        sleep "$(awk -v t="$movetime" 'BEGIN { printf "%.2f", t / 1000 + 0.5 }')"
        printf 'quit\n'
    } | "$engine" 2>/dev/null)
    nps=$(grep -o ' nps [0-9]*' <<<"$out" | tail -1 | awk '{ print $2 }')
    nps=${nps:-0}
    rates+=("$nps")
    printf 'position %d nps %s\n' "$n" "$nps"
done <"$fens"

median=$(printf '%s\n' "${rates[@]}" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }')
printf 'median nps %s\n' "$median"
