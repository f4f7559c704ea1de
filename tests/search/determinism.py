#!/usr/bin/env python3
"""Runs the search bench in fresh processes and compares what it found.

usage: determinism.py FEN_FILE DEPTH BENCH [BENCH ...]
       determinism.py --signature FILE FEN_FILE BENCH [BENCH ...]

The first bench program runs twice; every further one (another build tree)
runs once.  Depth, score, nodes and principal variation of every position
and the total node count must agree; times and speeds are ignored.  With
--signature the benches search to their own fixed depth and the total node
count must also be the number in FILE (bench/signature.txt).
"""
import re
import subprocess
import sys


def figures(bench, fen_file, depth):
    command = [bench, "search"] + (["--depth", depth] if depth else []) + [fen_file]
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    lines = [re.sub(r" (time|nps) [0-9.]+", "", line) for line in out.splitlines()]
    if not lines or not lines[-1].startswith("total nodes"):
        sys.exit(f"{bench}: no totals line in its output")
    return lines


def read_signature(path):
    with open(path) as f:
        words = f.read().split()
    if len(words) != 1 or not words[0].isdigit():
        sys.exit(f"{path}: not a single node count")
    return int(words[0])


def main():
    args = sys.argv[1:]
    signature = None
    if args[:1] == ["--signature"] and len(args) >= 4:
        signature, args = read_signature(args[1]), args[2:]
        fen_file, depth, benches = args[0], None, args[1:]
    elif len(args) >= 3:
        fen_file, depth, benches = args[0], args[1], args[2:]
    else:
        sys.exit(__doc__)
    reference = figures(benches[0], fen_file, depth)
    runs = [(benches[0], figures(benches[0], fen_file, depth))]
    runs += [(b, figures(b, fen_file, depth)) for b in benches[1:]]
    failed = False
    for bench, lines in runs:
        if lines != reference:
            failed = True
            print(f"{bench} differs from the first run of {benches[0]}:")
            for a, b in zip(reference, lines):
                if a != b:
                    print(f"  first: {a}\n  this:  {b}")
    if signature is not None:
        total = int(reference[-1].split()[2])
        if total != signature:
            failed = True
            print(f"total nodes {total}, the signature is {signature}: a change that alters the search "
                  "updates bench/signature.txt and says so")
    if failed:
        sys.exit(1)
    print("\n".join(reference))


if __name__ == "__main__":
    main()
