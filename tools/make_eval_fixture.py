#!/usr/bin/env python3
"""Builds the evaluation test fixture: positions from fixed-seed random legal
playouts (start position and endgame seeds) plus hand-picked positions for the
special terms.  Legal moves come from Debian's stockfish (`go perft 1`).

Output: one position per line, either a FEN or "FEN moves m1 m2 ..." when the
line has to be replayed to reach a castled king (FEN cannot say "castled").

Usage: tools/make_eval_fixture.py > tests/eval/data/eval_positions.txt
"""
import random
import subprocess
import sys

STOCKFISH = "/usr/games/stockfish"
START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"


class Oracle:
    def __init__(self):
        self.p = subprocess.Popen([STOCKFISH], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("uci")
        self.wait("uciok")

    def send(self, line):
        self.p.stdin.write(line + "\n")

    def wait(self, prefix):
        lines = []
        while True:
            line = self.p.stdout.readline()
            if not line:
                sys.exit("stockfish ended unexpectedly")
            line = line.rstrip("\n")
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def legal_moves(self, fen):
        self.send("position fen " + fen)
        self.send("go perft 1")
        lines = self.wait("Nodes searched")
        return sorted(l.split(":")[0] for l in lines if ":" in l and not l.startswith("Nodes"))

    def after(self, fen, move):
        self.send("position fen %s moves %s" % (fen, move))
        self.send("d")
        for line in self.wait("Checkers"):
            if line.startswith("Fen: "):
                return line[5:]
        sys.exit("no FEN from stockfish")


def piece_at(fen, square):
    rows = fen.split()[0].split("/")
    file, rank = ord(square[0]) - ord("a"), int(square[1])
    col = 0
    for ch in rows[8 - rank]:
        if ch.isdigit():
            col += int(ch)
        else:
            if col == file:
                return ch
            col += 1
    return None


def is_castle(fen, move):
    return move[:2] in ("e1", "e8") and move[2:4] in ("g1", "c1", "g8", "c8") \
        and piece_at(fen, move[:2]) in ("K", "k")


def playout(oracle, rng, root, plies, every, skip=0):
    """Random legal game from root; yields every `every`-th position after `skip` plies."""
    fen, moves, castled = root, [], False
    for ply in range(plies):
        legal = oracle.legal_moves(fen)
        if not legal:
            return
        move = rng.choice(legal)
        castled = castled or is_castle(fen, move)
        moves.append(move)
        fen = oracle.after(fen, move)
        if ply + 1 > skip and (ply + 1) % every == 0:
            yield (root + " moves " + " ".join(moves)) if castled else fen


# Endgame seeds: each is played out a few times with different seeds.
ENDGAME_SEEDS = [
    # rook endings
    "4k3/pp3ppp/8/3r4/8/8/PP3PPP/3R2K1 w - - 0 1",
    "6k1/5ppp/8/8/R7/8/5PPP/r5K1 b - - 0 1",
    # minor-piece endings
    "4k3/pp2bppp/8/8/8/8/PP2NPPP/4K3 w - - 0 1",
    "2b3k1/p4ppp/8/8/8/8/P3BPPP/6K1 b - - 0 1",
    # queen endings
    "6k1/5ppp/8/8/8/8/q4PPP/3Q2K1 w - - 0 1",
    # pawn endings and races
    "8/pp3k2/8/8/8/8/5KPP/8 w - - 0 1",
    "8/k7/8/p7/7P/8/7K/8 w - - 0 1",
    "8/8/1k6/7p/P7/8/6K1/8 b - - 0 1",
    "8/5kp1/8/8/8/8/1PK5/8 w - - 0 1",
    # mating material
    "8/8/8/4k3/8/8/8/2BNK3 w - - 0 1",
    "8/8/8/3k4/8/8/8/3QK3 b - - 0 1",
    "8/8/4k3/8/8/8/4P3/4K3 w - - 0 1",
    "3k4/8/8/8/8/8/3p4/3K4 b - - 0 1",
    # transition: queens and rooks still on
    "r2q2k1/pp3ppp/8/8/8/8/PP3PPP/R2Q2K1 w - - 0 1",
    "2rr2k1/pb3ppp/8/8/8/8/PB3PPP/2RR2K1 b - - 0 1",
    "1r1q2k1/p4ppp/2n5/8/8/2N5/P4PPP/1R1Q2K1 w - - 0 1",
    "3rr1k1/pp1b1ppp/8/8/3P4/8/PP1B1PPP/3RR1K1 b - - 0 1",
    "4rrk1/1p3ppp/p1n5/8/8/P1N5/1P3PPP/4RRK1 w - - 0 1",
]

# Hand-picked positions for the special terms of the evaluation.
HAND_PICKED = [
    # trapped bishops: b6 defended / undefended, and the h-side
    "4k3/2p5/1p6/B7/8/8/5PPP/6K1 w - - 0 1",
    "r3k3/B1p5/1p6/8/8/8/5PPP/6K1 b - - 0 1",
    "r3k3/B7/1p6/8/8/8/5PPP/6K1 w - - 0 1",
    "4k2r/5p1B/6p1/8/8/8/PP6/1K6 w - - 0 1",
    "1k6/pp6/8/8/8/1P6/b1P5/4K2R b - - 0 1",
    "1k6/5ppp/8/8/8/6P1/5P1b/R3K3 w - - 0 1",
    # outside passed pawns
    "8/5kpp/8/P7/8/8/5KPP/8 w - - 0 1",
    "8/p4kpp/8/8/8/8/5KPP/3r4 b - - 0 1",
    "8/p4k1p/8/7P/P7/8/5K2/8 w - - 0 1",
    # castling states (rights in FEN; castled kings by replaying)
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1",
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R b Kq - 0 1",
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R w Qk - 0 1",
    "r3k2r/pppq1ppp/2n1bn2/3pp3/3PP3/2N1BN2/PPPQ1PPP/R3K2R b - - 0 1",
    START + " moves e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1 g8f6",
    START + " moves d2d4 d7d5 b1c3 b8c6 c1f4 c8f5 d1d2 d8d7 e1c1 e8c8",
    START + " moves e2e4 e7e5 g1f3 g8f6 f1e2 f8e7 e1g1 e8g8 d2d4",
    START + " moves d2d4 g8f6 c1g5 e7e6 b1c3 f8e7 d1d3 e8g8 e1c1",
    # rooks on the a- and h-files beside a d- or e-file king, open rook files
    "3k4/1pp2pp1/8/8/8/8/1PP2PP1/R3K2R w - - 0 1",
    "r3k2r/1pp2pp1/8/8/8/8/1PP2PP1/4K3 b - - 0 1",
    "3k4/2pp1pp1/8/8/8/8/2PP1PP1/R2QK2R w - - 0 1",
    "4k3/1p3pp1/8/8/8/8/1P3PP1/R2K3R b - - 0 1",
    # rooks on their first rank, level with the enemy king, and queens beside it
    "R3k3/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1",
    "4k2R/ppp5/8/8/8/8/PPP5/1K6 b - - 0 1",
    "R2k4/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1",
    "8/5ppp/8/8/8/8/5PPP/R2k2K1 b - - 0 1",
    "3qk3/pp3ppp/8/8/8/8/PP3PPP/3QK2R w K - 0 1",
    # the seventh rank
    "6k1/pR3ppp/8/8/8/8/5PPP/6K1 w - - 0 1",
    "4k3/1R6/8/8/8/8/r7/4K3 b - - 0 1",
    "6k1/5ppp/8/8/8/8/PPr5/1K6 w - - 0 1",
    # knights on outposts, bishop pairs, bad bishops, closed centre
    "r1bq1rk1/pp3ppp/2n5/3pN3/3P4/2P5/PP3PPP/R2QKB1R w KQ - 0 1",
    "4k3/8/8/1p1p1p1p/1P1P1P1P/8/3B4/4K3 w - - 0 1",
    "r1bqkb1r/pp3ppp/2n1pn2/2ppP3/3P4/2P2N2/PP3PPP/RNBQKB1R w KQkq - 0 1",
    # blockaded passers, rooks behind and beside passers
    "4k3/8/3n4/3P4/8/8/8/3RK3 w - - 0 1",
    "3rk3/8/8/8/3p4/3B4/8/4K3 b - - 0 1",
    "4k3/8/8/R2P4/8/8/8/4K3 w - - 0 1",
    "4k3/8/3P4/8/8/8/8/3RK2R w K - 0 1",
    # pawn races and pawn-only endings with several passers
    "8/6k1/8/p7/7P/8/1K6/8 w - - 0 1",
    "8/6k1/8/p7/7P/8/1K6/8 b - - 0 1",
    "8/1k6/8/8/p6P/8/8/6K1 b - - 0 1",
    "8/pp4k1/8/8/8/8/5KPP/8 b - - 0 1",
    "8/8/8/1k6/8/8/4P3/4K3 w - - 0 1",
    # king cover and storms
    "r1bq1rk1/ppp2ppp/2n2n2/3pp3/4P1PP/2NP1P2/PPPQ4/2KR1BNR b - - 0 1",
    "rnbq1rk1/ppp2p1p/3p1np1/4p3/4P1P1/2NP1P2/PPP4P/R1BQKBNR w KQ - 0 1",
]


def main():
    oracle = Oracle()
    out = []
    for game in range(12):
        rng = random.Random(1000 + game)
        out.extend(playout(oracle, rng, START, 70, 7))
    for i, seed in enumerate(ENDGAME_SEEDS):
        for game in range(2):
            rng = random.Random(5000 + 10 * i + game)
            out.extend(playout(oracle, rng, seed, 24, 6))
    out.extend(HAND_PICKED)
    seen = set()
    for line in out:
        if line not in seen:
            seen.add(line)
            print(line)


if __name__ == "__main__":
    main()
