#!/usr/bin/env python3
"""Transcripts of the engine under UCI, fed from a file: identification and
options, info lines, MultiPV and the move it answers with, the position line's
gate and refused FENs, drawn roots, null moves, clock targets, a fixed move
time and the result it ends on, and quitting.

Usage: uci_transcripts.py <tavrin executable> <directory holding kpk-w.bit and kpk-b.bit>
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from uci_report import final_report_problem, parse

ENGINE, FILES = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
BESTMOVE = re.compile(r'^bestmove ([a-h][1-8]){2}[qrbn]?( ponder ([a-h][1-8]){2}[qrbn]?)?$')
INFO_SHAPES = [
    re.compile(r'^info( multipv \d+)? depth \d+ score (cp|mate) -?\d+ time \d+ nodes \d+( nps \d+)?( tbhits \d+)?'
               r' hashfull \d+( pv .*)?$'),
    re.compile(r'^info score (cp|mate) -?\d+ lowerbound$'),
    re.compile(r'^info( nps \d+)? nodes \d+ hashfull \d+$'),
    re.compile(r'^info currmove \S+ currmovenumber \d+.*$'),
]
ID_BLOCK = """id name Tavrin 10.3 QX (SMP)
id author Tavrin developers
option name Hash type spin default 8 min 4 max 1000
option name Ponder type check default false
option name NalimovPath type string
option name NalimovCache type spin default 1 min 1 max 32
option name MultiPV type spin default 1 min 1 max 10
option name OwnBook type check default true
option name Threads type spin default {threads} min 1 max 16
uciok""".splitlines()

failures = []


class Run:
    """One run of the engine in a fixture directory of its own, as a user
    would start it beside its data files."""

    def __init__(self, lines, *args):
        self.dir = tempfile.mkdtemp()
        shutil.copy(ENGINE, os.path.join(self.dir, 'tavrin'))
        for name in ('kpk-w.bit', 'kpk-b.bit'):
            shutil.copy(os.path.join(FILES, name), self.dir)
        with open(os.path.join(self.dir, 'in'), 'w') as f:
            f.write(''.join(line + '\n' for line in lines))
        start = time.monotonic()
        with open(os.path.join(self.dir, 'in')) as stdin:
            done = subprocess.run(['./tavrin', *args], cwd=self.dir, stdin=stdin, capture_output=True, text=True,
                                  timeout=120)
        self.seconds = time.monotonic() - start
        self.status = done.returncode
        self.lines = done.stdout.splitlines()[1:]  # after the banner
        self.err = done.stderr
        self.games_file = os.path.exists(os.path.join(self.dir, 'games.pgn'))
        shutil.rmtree(self.dir)

    def bestmoves(self):
        return [line for line in self.lines if line.startswith('bestmove')]

    def move(self):
        """The one move the engine answered."""
        moves = self.bestmoves()
        return moves[0].split()[1] if len(moves) == 1 else None


def check(name, ok, run=None, why=''):
    if ok:
        print(f'ok   {name}')
        return
    print(f'FAIL {name} {why}')
    if run is not None:
        print(f'  status {run.status}; stdout:')
        for line in [line for line in run.lines if not line.startswith('info currmove')][-40:]:
            print('  | ' + line)
        if run.err:
            print('  stderr: ' + run.err[:400])
    failures.append(name)


def one_good_bestmove(run):
    moves = run.bestmoves()
    return len(moves) == 1 and BESTMOVE.match(moves[0]) is not None and run.status == 0


def legal(start, moves, candidate):
    """chess.js decides whether the engine's move is legal where the line leads."""
    return subprocess.run(['node', os.path.join(HERE, 'uci_legal.mjs'), start, *moves, '--', candidate]).returncode == 0


def chess_js(script):
    """The value a chess.js script prints, run beside the tests' node_modules."""
    done = subprocess.run(['node', '--input-type=module', '-e', "import { Chess } from 'chess.js';\n" + script],
                          cwd=HERE, capture_output=True, text=True)
    return done.stdout.strip()


def threefold(moves):
    play = ''.join(f"g.move({{from: '{m[:2]}', to: '{m[2:4]}'}});" for m in moves)
    return chess_js(f'const g = new Chess(); {play} console.log(g.isThreefoldRepetition());') == 'true'


def info_depths(run):
    return [p[0] for p in map(parse, run.lines) if p]


def multipv_lines(run, number):
    """(depth, score text, pv) of every "multipv" line with that number."""
    found = []
    for line in run.lines:
        m = re.match(r'^info multipv (\d+) depth (\d+) score (\S+ -?\d+) .*?(?: pv (.*?))?\s*$', line)
        if m and int(m.group(1)) == number:
            found.append((int(m.group(2)), m.group(3), (m.group(4) or '').split()))
    return found


def in_order(lines, patterns):
    """The lines hold a match of each pattern in turn (other lines between)."""
    at = 0
    for pattern in patterns:
        while at < len(lines) and not re.search(pattern, lines[at]):
            at += 1
        if at == len(lines):
            return False
        at += 1
    return True


def multipv_groups(lines):
    """The runs of "multipv" lines, each from a line 1 on, as lists of
    (number, depth)."""
    groups, group = [], []
    for line in lines:
        m = re.match(r'^info multipv (\d+) depth (\d+) ', line)
        if m and m.group(1) == '1' and group:
            groups.append(group)
            group = []
        if m:
            group.append((int(m.group(1)), int(m.group(2))))
        elif group:
            groups.append(group)
            group = []
    if group:
        groups.append(group)
    return groups


def main():
    for tool in ('node',):
        if shutil.which(tool) is None:
            print(f'FAIL {tool} is not installed (tools/run-tests installs it)')
            return 1
    if not os.path.isdir(os.path.join(HERE, 'node_modules', 'chess.js')):
        print('FAIL chess.js is not installed (tools/run-tests installs it)')
        return 1

    run = Run(['uci'], '-c', '2')
    want = [line.format(threads=2) for line in ID_BLOCK] + ['quit']
    check('uci identifies the engine and its options', run.lines == want and run.status == 0, run)

    run = Run(['uci', 'setoption name Threads value 40', 'uci'])
    want = [line.format(threads=1) for line in ID_BLOCK] + [line.format(threads=16) for line in ID_BLOCK] + ['quit']
    check('Threads is brought into its bounds', run.lines == want, run)

    run = Run(['uci', 'isready'])
    check('isready', run.lines[-2:] == ['readyok', 'quit'], run)

    run = Run(['uci', 'position startpos moves e2e4 e7e5', 'go depth 4'])
    infos = [line for line in run.lines if line.startswith('info')]
    shapes = all(any(shape.match(line) for shape in INFO_SHAPES) for line in infos)
    fills = [int(m.group(1)) for m in (re.search(r' hashfull (\d+)', line) for line in infos) if m]
    check('info lines and one bestmove', one_good_bestmove(run) and infos and shapes and max(fills) <= 1000, run)
    check('the move of go depth 4 is legal', run.move() and legal('startpos', ['e2e4', 'e7e5'], run.move()), run)

    # Lines of iterations that take no measurable time are not written, so
    # the search goes deep enough for some to take time.
    for count, depth in ((3, 7), (20, 6)):
        run = Run(['uci', f'setoption name MultiPV value {count}', 'position startpos', f'go depth {depth}'])
        lines = min(count, 10)
        groups = multipv_groups(run.lines)
        whole = all([n for n, _ in g] == list(range(1, lines + 1)) and len({d for _, d in g}) == 1 for g in groups)
        check(f'MultiPV {count}: every depth gives lines 1 to {lines} together',
              one_good_bestmove(run) and groups and whole, run)

    # Several lines answer with the first: a line that loses the queen is
    # never played.
    run = Run(['uci', 'setoption name MultiPV value 2', 'position fen 4k3/8/8/3q4/8/8/3R4/4K3 w - - 0 1',
               'go depth 7'])
    last7 = [parse(line) for line in run.lines if line.startswith('info depth 7 ')]
    check('MultiPV 2: bestmove d2d5, and the last depth 7 line is its line',
          one_good_bestmove(run) and run.move() == 'd2d5' and last7 and last7[-1][3].split()[:1] == ['d2d5'], run)
    run = Run(['uci', 'setoption name MultiPV value 3', 'position startpos moves e2e4', 'go depth 7'])
    first = multipv_lines(run, 1)
    last = parse([line for line in run.lines if line.startswith('info depth')][-1])
    answer = run.bestmoves()[-1].split() if run.bestmoves() else []
    check('MultiPV 3: bestmove, ponder move and the last info line are those of the last line 1',
          one_good_bestmove(run) and first and first[-1][0] == 7 and answer[1] == first[-1][2][0]
          and answer[3:4] == first[-1][2][1:2] and last and last[3].split() == first[-1][2]
          and multipv_lines(run, 3)[-1][2][:1] != answer[1:2], run)

    moves = ['e2e4', 'e7e5']
    run = Run(['uci', 'position startpos moves e2e4 e7e5 0000 d2d4', 'go depth 2'])
    check('the position line stops at an illegal move',
          'info string illegal move in position command: 0000' in run.lines and one_good_bestmove(run)
          and legal('startpos', moves, run.move()), run)

    run = Run(['uci', 'position startpos moves e2e4', 'position fen 8/8/8/8/8/8/8/8 w - - 0 1', 'go depth 2'])
    check('a refused FEN leaves the position as it was',
          'info string illegal position' in run.lines and one_good_bestmove(run)
          and legal('startpos', ['e2e4'], run.move()), run)

    # A drawn root (repetition, insufficient material, the fifty-move rule)
    # is searched like any other: a UCI interface plays the move it gets.
    repeated = ['g1f3', 'g8f6', 'f3g1', 'f6g8', 'g1f3', 'g8f6', 'f3g1', 'f6g8']
    check('chess.js sees the threefold repetition', threefold(repeated))
    unrepeated = Run(['uci', 'position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 8 5', 'go depth 6'])
    for position, moves, depth in (('startpos', repeated, 6),
                                   ('8/4P1k1/8/8/8/8/8/K7 w - - 0 1', ['e7e8n'], 6),
                                   ('8/8/4k3/8/8/4K3/8/8 w - - 0 1', [], 4),
                                   ('8/8/4k3/8/8/4KN2/8/8 b - - 0 1', [], 4),
                                   ('8/8/4k3/8/8/4K3/4R3/8 w - - 100 90', [], 4)):
        start = 'position startpos' if position == 'startpos' else 'position fen ' + position
        run = Run(['uci', start + (' moves ' + ' '.join(moves) if moves else ''), f'go depth {depth}'])
        check(f'a drawn root is searched: {position} {" ".join(moves)}',
              one_good_bestmove(run) and legal(position, moves, run.move()) and max(info_depths(run) or [0]) == depth
              and not any(line.startswith('info string') for line in run.lines), run)
        if moves == repeated:
            check('the repeated start position answers as the same position by FEN',
                  run.move() and run.move() == unrepeated.move(), run, f'by FEN {unrepeated.bestmoves()}')
    run = Run(['xboard', 'new', 'force', *repeated, 'sd 3', 'go'])
    check('over xboard the repetition is claimed', '1/2-1/2 {Repetition}' in run.lines, run)

    # No bestmove 0000 while a legal move exists.
    run = Run(['uci', 'position startpos', 'go depth -1'])
    check('no null move while a legal move exists: go depth -1',
          one_good_bestmove(run) and legal('startpos', [], run.move())
          and not any(line.startswith('(debug)') for line in run.lines), run)

    run = Run(['uci', 'position fen 7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1', 'go depth 3'])
    check('a mated engine answers the null move', run.bestmoves() == ['bestmove 0000'], run)

    run = Run(['uci', 'position startpos', 'go wtime 60000 btime 60000', 'position startpos',
               'go wtime 60000 btime 60000 movestogo 20', 'position startpos moves e2e4',
               'go wtime 60000 btime 30000 winc 1000 binc 2000', 'position startpos moves e2e4',
               'go wtime 60000 btime 30000'], '-t')
    targets = [int(m.group(1)) for m in (re.match(r'^\(debug\) entering search, time_target = (\d+)$', line)
                                         for line in run.lines) if m]
    check('clock targets: moves to go, the side to move, an increment not kept',
          targets == [150, 287, 275, 75] and len(run.bestmoves()) == 4, run, f'targets {targets}')

    # Ten seconds and 0.1 s a move: the increment counts, 10 + 1000 / 40, and
    # the search takes that long (no extension on a clock below 15 s).
    run = Run(['uci', 'position startpos', 'go wtime 10000 btime 10000 winc 100 binc 100'], '-t')
    times = [int(m.group(1)) for m in (re.match(r'^info depth \d+ .* time (\d+) ', line) for line in run.lines) if m]
    check('go with 0.1 s increments: time_target = 35 and a search of about 0.35 s',
          '(debug) time_target = 35' in run.lines and one_good_bestmove(run) and times
          and 340 <= times[-1] <= 800, run, f'times {times[-3:]}')

    run = Run(['uci', 'position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 moves e7e5',
               'go movetime 500'])
    times = [int(m.group(1)) for m in (re.match(r'^info depth \d+ .* time (\d+) ', line) for line in run.lines) if m]
    check('go movetime 500 thinks about half a second',
          one_good_bestmove(run) and times and 400 <= times[-1] <= 3000
          and legal('rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1', ['e7e5'], run.move()),
          run, f'times {times[-3:]}')

    # A search that the clock stops ends on the result of a completed pass,
    # never on the bound of a pass cut short.
    run = Run(['uci', 'position fen r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R1BQKB1R w KQ - 0 9',
               'go movetime 1000'])
    problem = final_report_problem(run.lines)
    check('go movetime 1000 ends on a completed result', one_good_bestmove(run) and problem is None, run,
          problem or '')

    run = Run(['uci', 'position startpos moves e2e4', 'quit'])
    check('quit: no game saved', run.lines[-1:] == ['quit'] and run.status == 0 and not run.games_file
          and not run.bestmoves(), run)

    print(f'{len(failures)} failed' if failures else 'all passed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
