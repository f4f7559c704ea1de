#!/usr/bin/env python3
"""UCI "go ponder" in a book position: the engine holds its answer until the
"ponderhit", then gives a book move.

Usage: book_ponder.py <fixture directory holding tavrin, the bitbases and book.bin>
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "protocol"))
from timed import Failure  # noqa: E402
from uci_timed import UciEngine  # noqa: E402


def main():
    engine = UciEngine(sys.argv[1])
    try:
        engine.line("position startpos")
        engine.go("go ponder wtime 60000 btime 60000")
        engine.quiet(1.0, "an answer while pondering")
        engine.line("ponderhit")
        _, text, _ = engine.expect(r"^bestmove ", 5.0, "the move after the ponder hit")
        if text.split()[1] not in ("e2e4", "d2d4"):
            raise Failure("not a book move: %r" % text)
        engine.line("quit")
        engine.wait_exit(10)
    except Failure as failure:
        print("FAIL %s" % failure)
        return 1
    finally:
        engine.kill()
    return 0


if __name__ == "__main__":
    sys.exit(main())
