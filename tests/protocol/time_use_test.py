#!/usr/bin/env python3
"""The time-use report on two small games: an increment with moves from the
opening file and a time loss, and a control of two moves in a second from a
position with Black to move, reached twice as the move from the opening file
counts toward it, with a move that has no comment."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import time_use  # noqa: E402

GAMES = '''[Event "?"]
[White "A"]
[Black "B"]
[Result "1-0"]
[TimeControl "10+0.1"]

1. e4 {book} e5 {book} 2. Nf3 {+0.25/8 0.50s} Nc6 {-0.10/9 0.25s}
3. Bb5 {+0.31/9 1.2s} a6 {-0.2/7 0.75s} 4. Ba4 {+M3/12 0.3s, Black loses on time} 1-0

[Event "?"]
[White "B"]
[Black "A"]
[Result "*"]
[FEN "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"]
[TimeControl "2/1"]

1... e5 {book} 2. Nf3 Nc6 {0.00/5 0.6s}
3. Bb5 {0.00/5 0.4s} a6 {0.00/5 0.5s} *
'''


def main():
    with tempfile.NamedTemporaryFile('w', suffix='.pgn', delete=False) as f:
        f.write(GAMES)
    try:
        table = time_use.report([f.name], per_game=True)
    finally:
        os.unlink(f.name)
    rounded = {name: [tuple(round(v, 3) if isinstance(v, float) else v for v in row) for row in rows]
               for name, rows in table.items()}
    expected = {
        # used, budget, left, lost on time
        'A': [(2.0, 10.3, 8.3, False), (1.1, 2.0, 0.9, False)],
        'B': [(1.0, 10.2, 9.2, True), (0.4, 1.0, 0.6, False)],
    }
    if rounded != expected:
        print(f'FAIL time use {rounded}')
        return 1
    print('all passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
