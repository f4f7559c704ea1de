#!/usr/bin/env python3
"""Writes tests/board/data/golden_playouts.txt: random games with an
independent engine as the oracle of every position reached.

Each game starts from one of a few positions (the start, castling both ways,
en-passant chances, promotions of every kind) and plays legal moves chosen
with a fixed seed.  After every move the file holds what the oracle says of
the position: placement, side to move, castling rights and whether the side
to move is in check.

Format:
    game <placement> <side> <castling> <en passant>
    <move> <placement> <side> <castling> <in check: 1 or 0>
    ...

Usage: tools/gen_golden_playouts.py [output]   (installs stockfish when missing)
"""

import os
import random
import shutil
import subprocess
import sys

ORACLE = "/usr/games/stockfish"
SEED = 20261220

# (start FEN, games, plies per game)
OPENINGS = [
    ("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", 140, 70),
    ("r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R w KQkq -", 50, 40),
    ("4k3/pppppppp/8/1P1P1P1P/p1p1p1p1/8/PPPPPPPP/4K3 w - -", 50, 40),
    ("r3k2r/PP4PP/8/8/8/8/pp4pp/R3K2R w KQkq -", 60, 30),
]


class Oracle:
    def __init__(self):
        self.proc = subprocess.Popen([ORACLE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.send("uci")
        self.wait_for("uciok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait_for(self, prefix):
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("oracle ended")
            line = line.strip()
            lines.append(line)
            if line.startswith(prefix):
                return lines

    def legal_moves(self, fen):
        self.send(f"position fen {fen}")
        self.send("go perft 1")
        lines = self.wait_for("Nodes searched")
        return sorted(l.split(":")[0] for l in lines if ":" in l and not l.startswith("Nodes"))

    def after(self, fen, move):
        self.send(f"position fen {fen} moves {move}")
        self.send("d")
        lines = self.wait_for("Checkers:")
        fen_line = next(l for l in lines if l.startswith("Fen:"))
        fields = fen_line.split()[1:5]
        in_check = lines[-1].split(":", 1)[1].strip() != ""
        return " ".join(fields), in_check

    def close(self):
        self.send("quit")
        self.proc.wait()


def ensure_oracle():
    if os.path.exists(ORACLE):
        return
    if shutil.which("apt-get") is None:
        sys.exit("stockfish is missing and apt-get is not available")
    subprocess.run(["apt-get", "install", "-y", "stockfish"], check=True)


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "tests", "board", "data", "golden_playouts.txt")
    ensure_oracle()
    rng = random.Random(SEED)
    oracle = Oracle()
    out = []
    for start, games, plies in OPENINGS:
        for _ in range(games):
            fen = start + " 0 1"
            out.append("game " + start)
            for _ in range(plies):
                moves = oracle.legal_moves(fen)
                if not moves:
                    break
                move = rng.choice(moves)
                position, in_check = oracle.after(fen, move)
                placement, side, castling, _ = position.split()
                out.append(f"{move} {placement} {side} {castling} {int(in_check)}")
                fen = position + " 0 1"
    oracle.close()
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
