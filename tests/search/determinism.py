#!/usr/bin/env python3
"""Runs the search bench in fresh processes and compares what it found.

usage: determinism.py FEN_FILE DEPTH BENCH [BENCH ...]

The first bench program runs twice; every further one (another build tree)
runs once.  Depth, score, nodes and principal variation of every position
and the total node count must agree; times and speeds are ignored.
"""
import re
import subprocess
import sys


def figures(bench, fen_file, depth):
    out = subprocess.run([bench, "search", "--depth", depth, fen_file],
                         capture_output=True, text=True, check=True).stdout
    lines = [re.sub(r" (time|nps) [0-9.]+", "", line) for line in out.splitlines()]
    if not lines or not lines[-1].startswith("total nodes"):
        sys.exit(f"{bench}: no totals line in its output")
    return lines


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    fen_file, depth, benches = sys.argv[1], sys.argv[2], sys.argv[3:]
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
    if failed:
        sys.exit(1)
    print("\n".join(reference))


if __name__ == "__main__":
    main()
