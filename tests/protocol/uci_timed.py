#!/usr/bin/env python3
"""The engine under UCI over pipes, every line it writes stamped with the time
it arrived: "isready", "stop", "ponderhit" and "quit" during its searches,
and the results of searches that end before the interface asks for them.
Every read has a time-out.  Over the whole run the engine answers each "go"
with exactly one "bestmove".

Usage: uci_timed.py [tavrin executable] [directory holding kpk-w.bit and kpk-b.bit]
"""
import sys
import time

from timed import Engine, Failure, Fixture, note, print_latencies
from uci_report import final_report_problem

BESTMOVE = r"^bestmove "


class UciEngine(Engine):
    """An engine that has been told "uci"; counts the "go" lines it is sent."""

    def __init__(self, workdir):
        super().__init__(workdir)
        self.gos = 0
        self.line("uci")
        self.expect(r"^uciok$", 10)
        self.line("isready")
        self.expect(r"^readyok$", 10)

    def go(self, text):
        self.gos += 1
        return self.line(text)

    def quiet(self, seconds, what):
        """Nothing but info lines for the next seconds."""
        for _, text in self.collect(seconds):
            if not text.startswith("info"):
                raise Failure("%s: %r" % (what, text))

    def bestmoves(self):
        return [text for _, text in self.lines if text.startswith("bestmove")]


def stop_answers(e, what):
    sent = e.line("stop")
    stamp, text, _ = e.expect(BESTMOVE, 0.5, what)
    note('"bestmove" after "stop" during a search', stamp - sent)
    return text


def case_isready_and_stop(e):
    for n in range(5):
        e.line("position startpos")
        e.go("go infinite")
        since = len(e.lines)
        time.sleep(1.0)
        sent = e.line("isready")
        stamp, _, _ = e.expect(r"^readyok$", 0.5)
        note('"readyok" after "isready" during a search', stamp - sent)
        if any(text.startswith("bestmove") for _, text in e.lines[since:e.next]):
            raise Failure("a bestmove before the stop")
        stop_answers(e, "the move of go infinite")
        if n == 0:
            e.quiet(2.0, "after the bestmove")


def case_mate_held_until_stop(e):
    e.line("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1")
    e.go("go infinite")
    e.quiet(2.0, "a search without end answered before the stop")
    text = stop_answers(e, "the held mate")
    if text.split()[1] != "a1a8":
        raise Failure("the mate is a1a8, not %r" % text)


def case_ponderhit(e):
    e.line("position startpos moves e2e4 e7e5 g1f3")
    e.go("go ponder wtime 10000 btime 10000")
    e.quiet(0.5, "an answer while pondering")
    sent = e.line("ponderhit")
    stamp, _, _ = e.expect(BESTMOVE, 1.0, "the move after the ponder hit")
    note('"bestmove" after "ponderhit" (0.3 s target)', stamp - sent)


def case_ponder_stopped(e):
    e.line("position startpos moves e2e4 e7e5 g1f3")
    e.go("go ponder wtime 10000 btime 10000")
    e.quiet(0.5, "an answer while pondering")
    stop_answers(e, "the move of the stopped ponder search")


def case_ponder_ended_by_itself(e):
    e.line("position startpos")
    e.go("go ponder depth 3")
    e.quiet(2.0, "a finished ponder search answered before it was asked")
    e.line("ponderhit")
    e.expect(BESTMOVE, 0.5, "the held move on ponderhit")
    e.line("stop")
    e.quiet(1.0, "a second answer to one go")


def case_stopped_searches_end_on_a_result(e):
    """A search that "stop" or a ponder hit with the time up ends reports the
    last result it completed, not the bound of the pass it cut short."""
    middlegame = "position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 9"
    for go, ask, closing in (("go infinite", "stop", 2), ("go ponder wtime 2000 btime 2000", "ponderhit", 1)):
        e.line(middlegame)
        since = e.next
        e.go(go)
        e.quiet(1.5, "an answer before %r" % ask)
        e.line(ask)
        e.expect(BESTMOVE, 1.0, "the move after %r" % ask)
        problem = final_report_problem([text for _, text in e.lines[since:e.next]], closing)
        if problem:
            raise Failure("%s, then %s: %s" % (go, ask, problem))


def case_quit_during_search(e):
    e.line("position startpos moves d2d4")
    e.go("go infinite")
    time.sleep(0.5)
    sent = e.line("quit")
    e.expect(BESTMOVE, 1.0, "the move before quitting")
    e.expect(r"^quit$", 1.0)
    status = e.wait_exit(1.0)
    if status != 0:
        raise Failure("exit status %d" % status)
    if time.monotonic() - sent > 1.0:
        raise Failure("the engine took %.2f s to end" % (time.monotonic() - sent))


CASES = [case_isready_and_stop, case_mate_held_until_stop, case_ponderhit, case_ponder_stopped,
         case_ponder_ended_by_itself, case_stopped_searches_end_on_a_result, case_quit_during_search]


def main():
    failures = 0
    fx = Fixture()
    e = UciEngine(fx.dir)
    try:
        for case in CASES:
            try:
                case(e)
                print("ok   " + case.__name__)
            except Failure as failure:
                failures += 1
                print("FAIL %s: %s" % (case.__name__, failure))
                break
        answers = len(e.bestmoves())
        if answers == e.gos:
            print("ok   one bestmove for each of %d go lines" % e.gos)
        else:
            failures += 1
            print("FAIL %d bestmove lines for %d go lines" % (answers, e.gos))
    finally:
        e.kill()
        fx.remove()
    print_latencies()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
