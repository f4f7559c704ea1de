#!/usr/bin/env python3
"""Checks the perft program's output and its handling of bad arguments."""
import subprocess
import sys

START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"


def run(perft, *args):
    return subprocess.run([perft, *args], capture_output=True, text=True)


def main():
    perft = sys.argv[1]
    failures = []

    for extra in ([], ["--staged"]):
        r = run(perft, START, "3", "--divide", *extra)
        lines = r.stdout.splitlines()
        moves = [l for l in lines if ": " in l]
        total = sum(int(l.split(": ")[1]) for l in moves)
        if r.returncode != 0 or len(moves) != 20 or total != 8902:
            failures.append("divide %s: %d moves, %d nodes" % (extra, len(moves), total))
        if [l.split()[0] for l in lines[-3:]] != ["time", "nps", "nodes"] or lines[-1] != "nodes 8902":
            failures.append("divide %s: closing lines %s" % (extra, lines[-3:]))
        if lines[:2] != ["b1a3: 400", "b1c3: 440"] and not extra:
            failures.append("divide: not in generation order: %s" % lines[:2])

    for args in ([], [START], [START, "x"], [START, "-1"], [START, "3", "--fast"], ["8/8/8/8/8/8/8/8 w - - 0 1", "1"],
                 ["not a position", "1"]):
        r = run(perft, *args)
        if r.returncode == 0 or not r.stderr.strip() or r.stdout:
            failures.append("accepted %s" % args)

    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
