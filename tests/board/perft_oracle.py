#!/usr/bin/env python3
"""Compares the perft program against an independent move generator.

Seeded random games are played from a set of start positions; for every
position reached, `perft FEN 3 --divide` must give exactly the same root moves
and per-move counts as the reference engine's `go perft 3`.
"""
import os
import random
import subprocess
import sys

START_POSITIONS = [
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1",
]


class Oracle:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def divide(self, fen, moves, depth):
        self.send("position fen " + fen + (" moves " + " ".join(moves) if moves else ""))
        self.send("go perft %d" % depth)
        counts = {}
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("reference engine ended unexpectedly")
            line = line.strip()
            if line.startswith("Nodes searched"):
                return counts
            if ": " in line:
                move, n = line.split(": ", 1)
                counts[move] = int(n)

    def fen(self, fen, moves):
        self.send("position fen " + fen + (" moves " + " ".join(moves) if moves else ""))
        self.send("d")
        result = None
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("reference engine ended unexpectedly")
            if line.startswith("Fen: "):
                result = line[5:].strip()
            if line.startswith("Checkers:"):
                return result

    def close(self):
        self.send("quit")
        self.proc.wait()


def our_divide(perft, fen, depth):
    run = subprocess.run([perft, fen, str(depth), "--divide"], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("perft failed on %s: %s" % (fen, run.stderr.strip()))
    counts = {}
    for line in run.stdout.splitlines():
        if ": " in line:
            move, n = line.split(": ", 1)
            counts[move] = int(n)
    return counts


def random_positions(oracle, rng, per_start):
    positions = []
    for start in START_POSITIONS:
        positions.append(start)
        for _ in range(per_start - 1):
            moves = []
            for _ in range(rng.randint(1, 12)):
                legal = sorted(oracle.divide(start, moves, 1))
                if not legal:
                    break
                moves.append(rng.choice(legal))
            positions.append(oracle.fen(start, moves))
    return positions


def main():
    if len(sys.argv) < 2:
        print("usage: perft_oracle.py PERFT [REFERENCE] [POSITIONS_PER_START] [SEED]")
        return 2
    perft = sys.argv[1]
    reference = sys.argv[2] if len(sys.argv) > 2 else "/usr/games/stockfish"
    per_start = int(sys.argv[3]) if len(sys.argv) > 3 else 25
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 20261220
    if not os.access(reference, os.X_OK):
        print("reference engine %s is missing: install the Debian package 'stockfish'" % reference)
        return 1
    if not os.access(perft, os.X_OK):
        print("perft program %s is missing" % perft)
        return 1

    oracle = Oracle(reference)
    rng = random.Random(seed)
    failures = 0
    positions = random_positions(oracle, rng, per_start)
    for fen in positions:
        expected = oracle.divide(fen, [], 3)
        got = our_divide(perft, fen, 3)
        if got == expected:
            continue
        failures += 1
        print("MISMATCH at %s" % fen)
        for move in sorted(set(expected) | set(got)):
            e, g = expected.get(move), got.get(move)
            if e != g:
                print("  %s: expected %s, perft gave %s" % (move, e, g))
    oracle.close()
    print("%d positions compared, %d mismatches" % (len(positions), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
