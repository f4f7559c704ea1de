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

    def start(*args, rc_text=None):
        nonlocal engine
        if engine is not None:
            engine.cleanup()
        engine = EnginePipe(ENGINE, FILES, args, rc_text=rc_text)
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


def quits(engine):
    engine.send('quit')
    ends_cleanly(engine)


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
    quits(e)
    expect(e.lines[-1] == 'quit', 'no quit')


@case
def edit_with_the_side_not_to_move_in_check(start):
    """edit: the side not to move in check is refused, the board stays"""
    e = start()
    e.send(*XBOARD, 'new', 'edit', '#', 'Ke1', 'Re2', 'c', 'Ke8', 'Pa7', '.')
    e.wait_for('^tellusererror Illegal position$')
    plays_legal_move(e, 'startpos')
    quits(e)


@case
def edit_with_two_kings(start):
    """edit: two kings of one side are refused; the engine answers at once"""
    e = start()
    e.send(*XBOARD, 'new', 'edit', '#', 'Qg8', 'Kf5', 'Qd1', 'c', 'Pf7', 'Qg6', 'Kc3', 'Kg3', 'Pg2', 'Bb1', '.')
    e.wait_for('^tellusererror Illegal position$')
    plays_legal_move(e, 'startpos')
    e.send('ping 3')
    e.wait_for('^pong 3$')
    quits(e)

    e = start()
    e.send('edit', '#', 'Ke1', '.')
    e.wait_for('^Illegal position$')
    quits(e)


@case
def edit_clears_the_en_passant_square(start):
    """edit: no en-passant capture survives from the game before"""
    e = start()
    e.send(*XBOARD, 'new', 'force', 'e4', 'a6', 'e5', 'd5', 'edit', '#', 'Ka1', 'Pe5', 'c', 'Kh8', '.',
           'usermove e5d6')
    e.wait_for('^Illegal move: e5d6$')
    plays_legal_move(e, '7k/8/8/4P3/8/8/8/K7 w - - 0 1', 3)
    quits(e)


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
    quits(e)

    e = start()
    e.send(*XBOARD, 'new', 'force', 'setboard 7k/8/8/8/8/8/8/K6R  b   -  -  0 1', 'ping 1')
    e.wait_for('^pong 1$')
    expect(not any('Illegal position' in x for x in e.lines), 'setboard refused the doubled blanks')
    plays_legal_move(e, '7k/8/8/8/8/8/8/K6R b - - 0 1', 2)
    quits(e)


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

    # A search without end that ended by itself holds its result: the end of
    # input still gets it out.
    e = start('-t')
    e.send('uci', 'position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1', 'go infinite')
    e.wait_for(r'^\(debug\) search done', 30)
    expect(e.finish(10) == 0, 'no exit after the input closed')
    expect(any(x == 'bestmove a1a8' or x.startswith('bestmove a1a8 ') for x in e.lines), 'no held bestmove')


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
    quits(e)


@case
def numbers_out_of_range(start):
    """numbers out of range are clamped: no overflow, searches still end"""
    e = start()
    e.send(*XBOARD, 'new', 'level 40 99999999 0', 'level 2147483647 5 0', 'rating -2147483648 5',
           'rating 0 2000000000', 'time 9000000000000000000', 'otim -5', 'st 0.5', 'go')
    e.wait_for('^move ', 60)
    quits(e)

    e = start()
    e.send('uci', 'position startpos', 'go wtime 9000000000000000000 btime 1000 movestogo 5', 'isready')
    e.wait_for('^readyok$')
    e.send('stop')
    move = e.wait_for('^bestmove ', 30).split()[1]
    expect(legal('startpos', [], move), f'{move} is not legal')
    quits(e)

    e = start('-H', '2000000')
    quits(e)
    expect('out of range, using 1000000' in e.stderr(), 'no warning for -H 2000000: ' + e.stderr())


@case
def settings_out_of_range(start):
    """settings-file values out of range: one warning each, and the search ends"""
    rc = ('learning.score_learning.threshold=2147483647\nsearch.null_depth_reduction=-1000\n'
          'search.checks_in_qsearch=1000\n')
    e = start(rc_text=rc)
    e.send('uci', 'position startpos', 'go depth 5')
    move = e.wait_for('^bestmove ', 60).split()[1]
    expect(legal('startpos', [], move), f'{move} is not legal')
    e.send('isready')
    e.wait_for('^readyok$')
    quits(e)
    warnings = [x for x in e.stderr().splitlines() if 'out of range' in x]
    expect(len(warnings) == 3, 'warnings: ' + e.stderr())

    e = start(rc_text='search.null_depth_reduction=2147483647\n')
    e.send('uci', 'position startpos', 'go depth 5')
    e.wait_for('^bestmove ', 60)
    quits(e)


@case
def the_log_never_overwrites_data_files(start):
    """the game log refuses the engine's own data files"""
    for name in ('kpk-w.bit', 'tavrin.rc'):
        e = start(rc_text=f'log.pathName={name}\n')
        size = os.path.getsize(os.path.join(e.dir, name))
        e.send('xboard', 'new', 'ping 1')
        e.wait_for('^pong 1$')
        quits(e)
        expect(os.path.getsize(os.path.join(e.dir, name)) == size, f'{name} changed')
        expect('is a data file of the engine' in e.stderr(), 'no warning: ' + e.stderr())
        expect(e.file_exists('tavrin.log'), 'the log did not go to its default')


@case
def uci_go_during_a_search(start):
    """UCI: a go during a search stops it first; each go gets its bestmove"""
    e = start()
    e.send('uci', 'position startpos', 'go infinite', 'go infinite', 'stop', 'isready')
    e.wait_for('^readyok$')
    expect(e.wait_count('bestmove', 2) == 2, 'two go lines, not two bestmove lines')
    e.send('ping 1')  # no search runs on: the ping is answered at once
    e.wait_for('^pong 1$')
    quits(e)


@case
def uci_held_result_survives_a_position(start):
    """UCI: an infinite search that ended by itself answers at stop, also after a new position"""
    e = start('-t')  # the trace says when the search is done
    e.send('uci', 'position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1', 'go infinite')
    e.wait_for(r'^\(debug\) search done', 30)
    e.send('position startpos', 'isready')
    e.wait_for('^readyok$')
    e.send('stop')
    line = e.wait_for('^bestmove ', 10)
    expect(line.split()[1] == 'a1a8', f'{line}: not the mate of the search')
    e.send('go depth 2')
    move = e.wait_for('^bestmove ', 30).split()[1]
    expect(legal('startpos', [], move), f'{move}: the new position was not searched')
    quits(e)


@case
def uci_edit_keeps_isready_answered(start):
    """UCI: isready is answered while a queued edit reads its lines"""
    e = start()
    e.send('uci', 'position startpos', 'go infinite', 'edit', 'stop')
    e.wait_for('^bestmove ', 10)
    e.send('isready')
    e.wait_for('^readyok$')
    e.send('.', 'isready')
    e.wait_for('^readyok$')
    quits(e)

    # The lines queued behind the edit are its own: the position they set is searched.
    e = start()
    e.send('uci', 'position startpos', 'go infinite', 'edit', '#', 'Ke1', 'c', 'Ke8', '.', 'stop', 'isready')
    e.wait_for('^bestmove ', 10)
    e.wait_for('^readyok$')
    e.send('go depth 1')
    move = e.wait_for('^bestmove ', 30).split()[1]
    # The engine's own move b1c3 is on the board, so Black is to move.
    expect(legal('4k3/8/8/8/8/8/8/4K3 b - - 0 1', [], move), f'{move}: not a move of the edited position')
    quits(e)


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
