#!/usr/bin/env python3
"""What a careless interface or a hostile user sends, and the sound answer:
impossible positions from edit mode, stale en-passant squares, FEN rows that do
not add up, line ends, input that closes during a search, numbers out of
range, over-long lines, lines queued during searches.  Every wait has a
time-out, so a hang is a failure, not a stuck test.

Usage: hostile_input.py <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit> [name filter]
"""
import os
import subprocess
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engine_pipe import EnginePipe, Hang  # noqa: E402

ENGINE, FILES = sys.argv[1], sys.argv[2]
ONLY = sys.argv[3] if len(sys.argv) > 3 else ''
HERE = os.path.dirname(os.path.abspath(__file__))
XBOARD = ['xboard', 'protover 2']
failures = []
cases = []


def case(fn):
    cases.append(fn)
    return fn


def legal(start, moves, candidate):
    """chess.js decides whether a coordinate move is legal where the line leads."""
    return subprocess.run(['node', os.path.join(HERE, 'uci_legal.mjs'), start, *moves, '--', candidate],
                          stderr=subprocess.DEVNULL).returncode == 0


class Check(Exception):
    pass


def expect(ok, why):
    if not ok:
        raise Check(why)


def run_case(fn):
    engine = None

    def start(*args, **kw):
        nonlocal engine
        engine = EnginePipe(ENGINE, FILES, *args, **kw)
        engine.wait_for('^Tavrin ')
        return engine

    try:
        fn(start)
        print(f'ok   {fn.__doc__}')
    except (Check, Hang, AssertionError) as e:
        print(f'FAIL {fn.__doc__}: {e}')
        if engine is not None:
            for line in [x for x in engine.lines if not x.startswith('info currmove')][-30:]:
                print('  | ' + line)
            err = engine.stderr() if not engine.err_file.closed or os.path.exists(engine.err_path) else ''
            if err:
                print('  stderr: ' + err[:600])
        failures.append(fn.__doc__)
    except Exception:
        traceback.print_exc()
        failures.append(fn.__doc__)
    finally:
        if engine is not None:
            if engine.proc.poll() is None:
                engine.finish(5)
            engine.cleanup()


def plays_legal_move(e, start, depth=4):
    """xboard: the engine's move at a fixed depth is legal from start (a FEN or startpos)."""
    e.send(f'sd {depth}', 'go')
    move = e.wait_for('^move ', 60).split()[1]
    expect(legal(start, [], move), f'{move} is not legal in {start}')


def ends_cleanly(engine, timeout=20):
    status = engine.finish(timeout)
    expect(status == 0, f'exit status {status}')
    err = engine.stderr()
    expect('Sanitizer' not in err and 'runtime error' not in err, 'sanitizer report: ' + err[:300])


@case
def analyze_while_analysing(start):
    """analyze while analysing changes nothing; exit ends the analysis"""
    e = start()
    e.send(*XBOARD, 'new', 'post', 'analyze', 'analyze', 'ping 1')
    e.wait_for('^pong 1$')
    e.send('exit', 'ping 2')
    e.wait_for('^pong 2$')
    for n in range(3, 40):
        e.send(f'ping {n}')  # each line once nested the analysis one level deeper
    e.wait_for('^pong 39$')
    e.send('quit')
    ends_cleanly(e)
    expect(e.lines[-1] == 'quit', 'no quit')


@case
def edit_with_the_side_not_to_move_in_check(start):
    """edit: the side not to move in check is refused, the board stays"""
    e = start()
    e.send(*XBOARD, 'new', 'edit', '#', 'Ke1', 'Re2', 'c', 'Ke8', 'Pa7', '.')
    e.wait_for('^tellusererror Illegal position$')
    plays_legal_move(e, 'startpos')
    e.send('quit')
    ends_cleanly(e)


@case
def edit_with_two_kings(start):
    """edit: two kings of one side are refused; the engine answers at once"""
    e = start()
    e.send(*XBOARD, 'new', 'edit', '#', 'Qg8', 'Kf5', 'Qd1', 'c', 'Pf7', 'Qg6', 'Kc3', 'Kg3', 'Pg2', 'Bb1', '.')
    e.wait_for('^tellusererror Illegal position$')
    plays_legal_move(e, 'startpos')
    e.send('ping 3')
    e.wait_for('^pong 3$')
    e.send('quit')
    ends_cleanly(e)

    e = start()
    e.send('edit', '#', 'Ke1', '.')
    e.wait_for('^Illegal position$')
    e.send('quit')
    ends_cleanly(e)


@case
def edit_clears_the_en_passant_square(start):
    """edit: no en-passant capture survives from the game before"""
    e = start()
    e.send(*XBOARD, 'new', 'force', 'e4', 'a6', 'e5', 'd5', 'edit', '#', 'Ka1', 'Pe5', 'c', 'Kh8', '.',
           'usermove e5d6')
    e.wait_for('^Illegal move: e5d6$')
    plays_legal_move(e, '7k/8/8/4P3/8/8/8/K7 w - - 0 1', 3)
    e.send('quit')
    ends_cleanly(e)


@case
def fen_rows_must_add_up(start):
    """FEN rows of other than eight squares are refused; runs of blanks are not"""
    e = start()
    e.send('uci')
    for fen in ('9/8/8/8/4k3/8/8/4K3 w - - 0 1', '4k3/8/8/4K3 w - - 0 1',
                'rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1'):
        e.send('position fen ' + fen, 'isready')
        e.wait_for('^info string illegal position$')
        e.wait_for('^readyok$')
    e.send('quit')
    ends_cleanly(e)

    e = start()
    e.send(*XBOARD, 'new', 'force', 'setboard 7k/8/8/8/8/8/8/K6R  b   -  -  0 1', 'ping 1')
    e.wait_for('^pong 1$')
    expect(not any('Illegal position' in x for x in e.lines), 'setboard refused the doubled blanks')
    plays_legal_move(e, '7k/8/8/8/8/8/8/K6R b - - 0 1', 2)
    e.send('quit')
    ends_cleanly(e)


@case
def a_lone_cr_ends_a_line(start):
    """a lone CR ends a line like LF"""
    e = start()
    e.send(b'uci\risready\r', b'position startpos moves e2e4\r\ngo depth 2\r')
    e.wait_for('^uciok$')
    e.wait_for('^readyok$')
    move = e.wait_for('^bestmove ', 60).split()[1]
    expect(legal('startpos', ['e2e4'], move), f'{move} is not legal after e2e4')
    e.send(b'quit\r')
    ends_cleanly(e)


@case
def end_of_input_during_a_search(start):
    """end of input during a search, ponder or analysis quits at once"""
    uci = ['uci', 'position startpos']
    for lines, bestmove in ((uci + ['go infinite'], True), (uci + ['go ponder'], True),
                            (uci + ['go depth 40'], True), (XBOARD + ['new', 'post', 'analyze'], False),
                            (XBOARD + ['new', 'post', 'sd 40', 'go'], False)):
        e = start()
        e.send(*lines)
        e.wait_for(r'^(info depth|\s*\d+\s+-?\d+\s+\d+\s+\d+)', 30)  # the search is under way
        status = e.finish(10)
        expect(status == 0, f'{lines[-1]}: exit status {status} after the input closed')
        if bestmove:
            expect(any(x.startswith('bestmove ') for x in e.lines), f'{lines[-1]}: no bestmove')
        expect(e.lines[-1] == 'quit', f'{lines[-1]}: the engine did not quit as after "quit"')


@case
def an_overlong_line_is_dropped_whole(start):
    """a line longer than the reader's limit is dropped whole, never run in part"""
    e = start()
    e.send('name ' + 'x' * 16378 + 'quit', 'ping 1')
    e.wait_for('^Error \\(line too long\\): dropped$')
    e.wait_for('^pong 1$')
    e.send('uci', 'position startpos', 'go infinite', 'x' * 20000 + 'stop', 'isready')
    e.wait_for('^info string line too long, dropped$', 30)
    e.wait_for('^readyok$')
    expect(not any(x.startswith('bestmove') for x in e.lines), 'the dropped line stopped the search')
    e.send('stop')
    e.wait_for('^bestmove ')
    e.send('quit')
    ends_cleanly(e)


def main():
    if not os.path.isdir(os.path.join(HERE, 'node_modules', 'chess.js')):
        print('FAIL chess.js is not installed (tools/run-tests installs it)')
        return 1
    for fn in cases:
        if ONLY in fn.__name__:
            run_case(fn)
    if failures:
        print(f'{len(failures)} failed')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
